// Plays the recorded games of tests/replays through the game's screens and
// writes each recording with the outcome its replay must reach:
//   make_replays <folder>
// Run it (tools/make-replays) only when a change alters the course of a game on
// purpose, and say why in the commit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "purchasing/purchase_rules.h"
#include "replay/replay.h"
#include "sales/sales_rules.h"
#include "state/calendar.h"
#include "state/game_state.h"
#include "state/goods.h"
#include "state/supplier_offers.h"
#include "support/played_game.h"

namespace {

using Step = PlayedGame::Step;
using playedSteps::daysUntil;
using playedSteps::messagesOff;
using playedSteps::nextDay;
using playedSteps::once;

constexpr int kStahl = 1, kElektronik = 2;
constexpr int kWaschmaschinen = 1;

Step founding(const std::string& name) {
    return once([name](PlayedGame& p) { p.line(name); });
}

// AN10 (rent) or AN30 (buy) one kind at one location.
Step acquire(const std::string& code, int kind, int location, int quantityOrProduct) {
    return once([=](PlayedGame& p) {
        p.direct(code);
        p.choose(kind);
        p.choose(location);
        if (kind == kProductionBuilding)
            p.choose(quantityOrProduct);
        else if (kind != kSalesOffice)
            p.line(std::to_string(quantityOrProduct));
        p.escape();
    });
}

// PE10, EI23, PR10: location, factory, a number.
Step factoryFigure(const std::string& code, int location, int factory, int figure) {
    return once([=](PlayedGame& p) {
        p.direct(code);
        p.choose(location);
        p.choose(factory);
        p.line(std::to_string(figure));
    });
}

// EI21 (raw materials) or EI22 (trade goods): the item, its supplier's location,
// the quantity, J on the form.
// As much as the supplier and the office allow, up to `quantity`.
Step order(const std::string& code, int item, int location, int quantity) {
    return once([=](PlayedGame& p) {
        const GoodsClass kind = code == "ei21" ? GoodsClass::RawMaterial : GoodsClass::TradeGood;
        const int64_t allowed =
            std::min<int64_t>({quantity, supplierOffer(p.state(), kind, location, item).supply,
                               officeOrderLimit(p.state(), location)});
        p.direct(code);
        p.choose(item);
        p.choose(location);
        p.line(std::to_string(allowed));
        p.key('J');
        p.escape();
    });
}

// VE40: every price; VE50: short terms; VE30: advertising in Frankfurt.
Step salesConditions() {
    return once([](PlayedGame& p) {
        p.direct("ve40");
        for (int g = 1; g <= kGoods; ++g) {
            p.enter();
            p.line(std::to_string(static_cast<int>(marketAveragePrice(p.state(), g))));
        }
        p.escape();
    });
}

Step paymentTerms() {
    return once([](PlayedGame& p) {
        p.direct("ve50");
        p.line("10");
        p.line("2");
        p.line("3");
    });
}

Step advertising() {
    return once([](PlayedGame& p) {
        p.direct("ve30");
        p.ext(Key::Down);
        p.enter();
        p.line("50000");
        p.escape();
    });
}

// The days go on; each inquiry that came is answered at once with delivery
// tomorrow, and once a week the supplier invoices are paid through FI12.
// The days go on; every inquiry that came is answered, one at a time, with
// delivery tomorrow; once a week the supplier invoices are paid through FI12
// as far as the capital goes with room to spare.
Step tradeUntil(int day) {
    return [day, answered = 0](PlayedGame& p) mutable {
        const GameState& s = p.state();
        // Only what the stores hold is offered: the first inquiry the stock covers.
        int wanted = 0;
        for (int i = answered + 1; i <= s.inquiryCount && wanted == 0; ++i) {
            const SaleableItem item = saleableItem(s.inquiries[i].goods);
            if (s.inquiries[i].location == kFrankfurt &&
                s.inquiries[i].quantity <= stockOf(s, item.cls, kFrankfurt, item.item))
                wanted = i;
        }
        if (wanted > 0) {
            answered = wanted;
            p.direct("ve10");
            p.down(wanted - 1);
            p.enter();
            p.key('n');
            p.line("1");
            p.key(Key::Space);
            if (s.inquiryCount > 1) p.escape();
            return false;
        }
        answered = 0;
        if (std::getenv("MAKE_REPLAYS_VERBOSE") && dateOfDay(s.dayNumber).day == 1)
            std::fprintf(stderr,
                         "%s stock %d stahl %d elek %d orders %d recv %d pay %d cap %.0f raworders "
                         "%d trade1 %d trade2 %d revenue %d\n",
                         dateText(s.dayNumber).c_str(), s.productStock[kFrankfurt][1],
                         s.rawStock[kFrankfurt][1], s.rawStock[kFrankfurt][2], s.customerOrderCount,
                         s.receivableCount, s.payableCount, s.capital, s.rawOrderCount,
                         s.tradeStock[kFrankfurt][1], s.tradeStock[kFrankfurt][2],
                         static_cast<int>(s.salesRevenue));
        if (s.payableCount > 0 && s.dayNumber % 7 == 0) {
            double owed = 0;
            int payable = 0;
            while (payable < s.payableCount &&
                   owed + s.payables[payable + 1].amount < s.capital * 0.8)
                owed += s.payables[++payable].amount;
            if (payable > 0) {
                p.direct("fi12");
                for (int i = 0; i < payable; ++i) p.enter();
                if (payable < s.payableCount) p.escape();
            }
        }
        nextDay(p);
        return s.dayNumber + 1 >= day;
    };
}

// A washing-machine factory in Frankfurt, rented, staffed, equipped and fed;
// trade goods bought into a rented store; the customers' inquiries answered
// from the stock; the supplier invoices paid.
std::vector<Step> foundBuyProduceSellPay() {
    return {
        founding("Waschkraft"),
        messagesOff(),
        acquire("an10", kPurchasingOffice, kFrankfurt, 1),
        acquire("an10", kSalesOffice, kFrankfurt, 1),
        acquire("an10", kRawMaterialStore, kFrankfurt, 1),
        acquire("an10", kTradeGoodsStore, kFrankfurt, 8),
        acquire("an10", kProductionBuilding, kFrankfurt, kWaschmaschinen),
        acquire("an30", kFinishedGoodsStore, kFrankfurt, 1),
        factoryFigure("pe10", kFrankfurt, 1, 5),
        factoryFigure("ei23", kFrankfurt, 1, 5),
        order("ei21", kStahl, kFrankfurt, 500),
        order("ei21", kElektronik, kFrankfurt, 250),
        factoryFigure("pr10", kFrankfurt, 1, 50),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 2, kFrankfurt, 1000),
        order("ei22", 2, kFrankfurt, 1000),
        order("ei22", 2, kFrankfurt, 1000),
        salesConditions(),
        paymentTerms(),
        advertising(),
        tradeUntil(dayNumberOfDate({1, 7, 1993})),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 1, kFrankfurt, 1000),
        order("ei22", 1, kFrankfurt, 1000),
        tradeUntil(dayNumberOfDate({2, 1, 1995})),
    };
}

std::vector<Step> tenYearsOfTimeShift() {
    return {
        founding("Zeitreise"),
        messagesOff(),
        acquire("an10", kPurchasingOffice, kLondon, 1),
        acquire("an10", kRawMaterialStore, kLondon, 1),
        order("ei21", kStahl, kLondon, 300),
        once([](PlayedGame& p) {
            p.direct("so10");
            p.line("02012003");
        }),
        // The month's report pages all the way.
        [](PlayedGame& p) {
            p.key(Key::Space);
            return p.state().dayNumber >= dayNumberOfDate({2, 1, 2003});
        },
        daysUntil(dayNumberOfDate({5, 1, 2003})),
    };
}

std::vector<Step> saveLoadAndCloseTheTerminal() {
    return {
        founding("Sicher KG"),
        messagesOff(),
        daysUntil(6),
        once([](PlayedGame& p) {
            p.direct("sy30");
            p.enter();          // the first row
            p.key(Key::Space);  // "gespeichert"
        }),
        daysUntil(40),
        once([](PlayedGame& p) {
            p.direct("sy20");
            p.ext(Key::Home);  // slot 1, not the newer autosave
            p.enter();
            p.key('J');  // the running game is replaced
        }),
        daysUntil(12),
    };
}

// The handbook's first month (docs/handbuch.md): printers bought in Frankfurt on
// the first day, sold to the first inquiry the four stores can serve, the
// supplier invoices paid with skonto once the customer has paid, and the
// closing of January. Its figures are printed in the handbook.
std::vector<Step> handbookFirstMonth() {
    constexpr int kDrucker = 2, kDruckerGoods = kProducts + kDrucker, kStores = 4;
    const auto rent = [](int kind, int count) {
        return once([=](PlayedGame& p) {
            p.direct("an10");
            p.choose(kind);
            p.choose(kFrankfurt);
            if (kind != kSalesOffice) p.line(std::to_string(count));
            p.escape();
        });
    };
    const auto buyPrinters = once([](PlayedGame& p) {
        for (int lot = 0; lot < kStores; ++lot) {
            p.direct("ei22");
            p.choose(kDrucker);
            p.choose(kFrankfurt);
            p.line("1000");
            p.key('J');
            p.escape();
        }
    });
    // Whole ECU just below what customers still accept, after the purchase moved the
    // market; payment within two days, no skonto; 200000 ECU advertising.
    const auto conditions = once([](PlayedGame& p) {
        const double accepted = 1.1 * marketAveragePrice(p.state(), kDruckerGoods);
        p.direct("ve40");
        p.down(kDruckerGoods - 1);
        p.enter();
        p.line(std::to_string(static_cast<int>(accepted)));
        p.escape();
        p.direct("ve50");
        p.line("2");
        p.line("0");
        p.line("0");
        p.direct("ve30");
        p.ext(Key::Down);
        p.enter();
        p.line("200000");
        p.escape();
    });
    // Days on to the closing; the first printer inquiry the stores cover is offered
    // for delivery the day the last lot arrives, and once the customer has paid,
    // every supplier invoice is paid.
    const auto month = [sold = false](PlayedGame& p) mutable {
        const GameState& s = p.state();
        int ready = 0;
        for (int i = 1; i <= s.tradeOrderCount; ++i)
            ready = std::max<int>(ready, s.tradeOrders[i].deliveryDay);
        for (int i = 1; i <= s.inquiryCount && !sold; ++i) {
            const CustomerInquiry& q = s.inquiries[i];
            const int days = std::max(1, ready - s.dayNumber);
            if (q.location == kFrankfurt && q.goods == kDruckerGoods &&
                q.quantity <= kStores * 1000 &&
                days <= marketAverageDeliveryDays(s, kDruckerGoods)) {
                sold = true;
                p.direct("ve10");
                p.down(i - 1);
                p.enter();
                p.key('n');
                p.line(std::to_string(days));
                p.key(Key::Space);
                if (s.inquiryCount > 1) p.escape();
                return false;
            }
        }
        double owed = 0;
        for (int i = 1; i <= s.payableCount; ++i) owed += s.payables[i].amount;
        if (sold && s.customerOrderCount == 0 && s.receivableCount == 0 && s.payableCount > 0 &&
            owed <= s.capital) {
            p.direct("fi12");
            for (int i = 0; i < s.payableCount; ++i) p.enter();
            return false;
        }
        nextDay(p);
        return s.dayNumber + 1 >= dayNumberOfDate({1, 2, 1993});
    };
    return {
        founding("Druckhaus"),
        messagesOff(),
        rent(kPurchasingOffice, 1),
        rent(kSalesOffice, 1),
        rent(kTradeGoodsStore, kStores),
        buyPrinters,
        conditions,
        month,
    };
}

// Days on until the game is where `reached` wants it, at most until `lastDay`.
Step daysUntilThe(std::function<bool(const GameState&)> reached, int lastDay) {
    return [reached, lastDay](PlayedGame& p) {
        if (reached(p.state()) || p.state().dayNumber >= lastDay) return true;
        nextDay(p);
        return false;
    };
}

// TR10: a raw material from the London store to another location's.
Step shipFromLondon(int item, int to, int quantity) {
    return once([=](PlayedGame& p) {
        p.direct("tr10");
        p.key(Key::Space);  // the distance table
        p.ext(Key::End);    // to the destination
        for (int l = 1; l < to; ++l) p.enter();
        p.ext(Key::F1);
        p.down(item - 1);
        p.enter();
        p.line(std::to_string(quantity));
    });
}

// Steel and electronics bought in London fill its store and more (what does not
// fit is lost); part of them goes by transport to a washing-machine factory in
// Frankfurt, which produces from them.
std::vector<Step> shipFillAndProduce() {
    return {
        founding("Spedition"),
        messagesOff(),
        acquire("an10", kPurchasingOffice, kLondon, 1),
        acquire("an10", kRawMaterialStore, kLondon, 1),
        acquire("an10", kRawMaterialStore, kFrankfurt, 1),
        acquire("an10", kProductionBuilding, kFrankfurt, kWaschmaschinen),
        acquire("an30", kFinishedGoodsStore, kFrankfurt, 1),
        factoryFigure("pe10", kFrankfurt, 1, 5),
        factoryFigure("ei23", kFrankfurt, 1, 5),
        factoryFigure("pr10", kFrankfurt, 1, 40),
        order("ei21", kStahl, kLondon, 700),
        order("ei21", kStahl, kLondon, 700),
        order("ei21", kElektronik, kLondon, 400),
        // Every order in: the second 700 of steel find only 300 places left.
        daysUntilThe([](const GameState& s) { return s.rawOrderCount == 0; }, 120),
        shipFromLondon(kStahl, kFrankfurt, 600),
        shipFromLondon(kElektronik, kFrankfurt, 300),
        daysUntilThe([](const GameState& s) { return s.productStock[kFrankfurt][1] >= 100; }, 200),
    };
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: make_replays <Ordner>\n";
        return 2;
    }
    const std::string folder = argv[1];
    struct Recorded {
        const char* name;
        uint64_t seed;
        std::vector<Step> steps;
        bool closeAtEnd;
    };
    const std::vector<Recorded> games = {
        {"gruenden_kaufen_produzieren_verkaufen", 1993, foundBuyProduceSellPay(), false},
        {"zehn_jahre_zeitverschiebung", 2003, tenYearsOfTimeShift(), false},
        {"speichern_laden_terminal_weg", 7, saveLoadAndCloseTheTerminal(), true},
        {"handbuch_erster_monat", 1, handbookFirstMonth(), false},
        {"transportieren_lager_voll_produzieren", 1994, shipFillAndProduce(), false},
    };
    int status = 0;
    for (const Recorded& g : games) {
        PlayedGame played(g.seed);
        played.verbose = std::getenv("MAKE_REPLAYS_VERBOSE") != nullptr;
        const std::string recording = played.play(g.steps, g.closeAtEnd);
        const GameState& s = played.state();
        std::cout << g.name << ": " << dateText(s.dayNumber) << ", Kapital " << s.capital
                  << ", Werke " << factoryCount(s, kFrankfurt) << ", Umsatz " << s.salesRevenue
                  << ", offene Rechnungen " << s.payableCount << ", Waschmaschinen "
                  << s.productStock[kFrankfurt][kWaschmaschinen] << ", Aufträge "
                  << s.monthOrderCount << ", Anfragen " << s.inquiryCount << ", Werbung "
                  << s.advertisingBudget[kFrankfurt] << ", Büro "
                  << facilityCount(s, kFrankfurt, kSalesOffice) << ", Preis " << s.salesPrice[1]
                  << ", Ziel " << s.paymentTermDays << "\n";
        const ReplayOutcome outcome = replayRecording(recording);
        if (outcome.status != ReplayOutcome::Status::Finished) {
            std::cerr << g.name << ": " << outcome.message << "\n";
            status = 1;
            continue;
        }
        const std::string base = folder + "/" + g.name;
        // Recordings of format 1 stand for those players sent: they are kept as they are.
        std::ifstream kept(base + ".aufzeichnung");
        std::string header;
        if (std::getline(kept, header) && header.find(" Format 1,") != std::string::npos) {
            std::cout << g.name << ": Format 1, bleibt wie sie ist\n";
            continue;
        }
        if (!writeFile(base + ".aufzeichnung", recording) ||
            !writeFile(base + ".erwartet", outcome.summary)) {
            std::cerr << base << ": nicht geschrieben\n";
            status = 1;
        }
        std::cout << outcome.summary;
    }
    return status;
}
