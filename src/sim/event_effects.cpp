/*
 * Turns a random number a day into news events and applies them to the game state. drawDailyEvents
 * draws the number and starts the events whose values it matches; they make further draws of their
 * own, change the state and tell their texts through News. Three of them share the list of crisis
 * areas: one adds to it, one removes from it, and the arms check reads it to find forbidden
 * customer orders. All draws come from one generator, so adding, dropping or reordering a draw
 * changes what later draws decide.
 */
#include "sim/event_effects.h"

#include "sim/daily_market.h"
#include "state/domains.h"
#include "state/format.h"
#include "state/goods.h"
#include "state/money.h"
#include "text/screen_text.h"

namespace {

// The theft and the fire draw the class they hit as its goods kind 1..3.
GoodsClass drawGoodsClass(Rng& rng) {
    // random(n) yields 0 to n - 1, so the + 1 here and elsewhere in the file turns it into an
    // index for lists that start at 1.
    return goodsClassOfKind(static_cast<uint8_t>(rng.random(3) + 1));
}

const ScreenText& townName(const GameState& s, int location, int town) {
    return s.customerCityName[location][town];
}

// sign is +1 for a rise and -1 for a fall. Each company gets its own draw of 1 to 10 percent, so
// the prices move together in direction but not in size: a price of 80 with sign -1 and d = 5
// becomes 80 * 95 / 100 = 76.
void multiplyEveryShare(GameState& s, Rng& rng, int sign) {
    for (int c = 1; c <= kListedCompanies; ++c) {
        const int d = rng.random(10) + 1;
        s.sharePrice[c] = s.sharePrice[c] * (100 + sign * d) / 100;
    }
}

// Closes the gap at slot k by moving the later areas down one, which keeps the used slots
// contiguous from 1. With three areas and k = 1, slots 2 and 3 move to 1 and 2, slot 3 is zeroed
// and the count becomes 2. k must lie in 1..crisisCount.
void removeCrisisArea(GameState& s, int k) {
    for (int i = k; i < s.crisisCount; ++i) {
        s.crisisLocation[i] = s.crisisLocation[i + 1];
        s.crisisCity[i] = s.crisisCity[i + 1];
    }
    // The last used slot still holds a copy of the area that moved down, so it is cleared before
    // the count drops.
    s.crisisLocation[s.crisisCount] = 0;
    s.crisisCity[s.crisisCount] = 0;
    --s.crisisCount;
}

bool between(int r, int low, int high) {
    return r >= low && r <= high;
}

}  // namespace

// Looks only at slots 1 to crisisCount, so it relies on the list having no gaps.
bool isCrisisArea(const GameState& s, int location, int town) {
    for (int k = 1; k <= s.crisisCount; ++k)
        if (s.crisisLocation[k] == location && s.crisisCity[k] == town) return true;
    return false;
}

void crashStockMarket(GameState& s, Rng& rng, News& news) {
    multiplyEveryShare(s, rng, -1);
    news.tellBuilt([&] { return "Baisse an der Frankfurter Börse!!!"_cp; });
}

void boomStockMarket(GameState& s, Rng& rng, News& news) {
    multiplyEveryShare(s, rng, +1);
    news.tellBuilt([&] { return "Hausse an der Frankfurter Börse!!!"_cp; });
}

void reportCompanyNews(GameState& s, Rng& rng, News& news) {
    static const char* const kGood[] = {" eröffnet ein neuen Standort!!!",
                                        " erhält einen Großauftrag!!!",
                                        " stellt neue Mitarbeiter ein!!!"};
    static const char* const kBad[] = {" plant die Schließung eines Werkes!!!",
                                       " wird bestreikt!!!", " plant Massenentlassungen!!!"};
    // Direction, company, text and size are all drawn before anything is applied, so good and bad
    // news use up the same four numbers.
    const int direction = rng.random(2) + 1;
    const int c = rng.random(kListedCompanies) + 1;
    const int kind = rng.random(3) + 1;
    const int d = rng.random(10) + 1;
    double& price = s.sharePrice[c];
    if (direction == 1) {
        price = price * (100 + d) / 100;
    } else {
        // Bad news lowers the price, and like every fall of the market not below the floor.
        price = price * (100 - d) / 100;
        applyShareFloor(price);
    }
    // The listed companies start with one supplier per location; the numbers above kLocations are
    // competitors.
    const ScreenText label = c <= kLocations ? "Lieferant"_cp : "Konkurrent"_cp;
    const char* tail = direction == 1 ? kGood[kind - 1] : kBad[kind - 1];
    news.tellBuilt(
        [&] { return "Ihr "_cp + label + " "_cp + s.listedCompanyName[c] + cp437(tail); });
}

void endCrisis(GameState& s, Rng& rng, News& news) {
    if (s.crisisCount < 1) return;
    const int k = rng.random(s.crisisCount) + 1;
    // The name is fetched before the removal, because afterwards slot k holds the next area or
    // zeros.
    const ScreenText town = townName(s, s.crisisLocation[k], s.crisisCity[k]);
    removeCrisisArea(s, k);
    news.tellBuilt(
        [&] { return "Die Lage in "_cp + town + " hat sich wieder normalisiert!!!"_cp; });
}

// Only locations 3, 5 and 7 can be hit. Location and town are drawn before the checks, so a town
// already in crisis or a full list ends the event without a second try.
void beginCrisis(GameState& s, Rng& rng, News& news) {
    static constexpr int kCrisisLocations[] = {3, 5, 7};
    const int location = kCrisisLocations[rng.random(3)];
    const int town = rng.random(kCustomerTowns) + 1;
    if (isCrisisArea(s, location, town) || s.crisisCount >= kCrisisSlots) return;
    ++s.crisisCount;
    s.crisisLocation[s.crisisCount] = static_cast<int16_t>(location);
    s.crisisCity[s.crisisCount] = static_cast<int16_t>(town);
    news.tellBuilt([&] {
        return "Aus "_cp + townName(s, location, town) +
               " werden bewaffnete Auseinandersetzungen gemeldet!!!"_cp;
    });
}

// Cancels every open order for arms into a crisis area. Each such order brings its own two
// messages, its own fine and its own loss of image, so two forbidden orders cost 2,000,000.
void checkArmsExports(GameState& s, News& news) {
    int i = 1;
    while (i <= s.customerOrderCount) {
        // A reference into the order list, not a copy: both messages have to be built before
        // removeRecord changes the list.
        const CustomerOrder& o = s.customerOrders[i];
        if (o.goods != kArmsGoods || !isCrisisArea(s, o.location, o.customer)) {
            ++i;
            continue;
        }
        news.tellBuilt([&] {
            return "Sie wollen "_cp + s.goodsName[kArmsGoods] + " nach "_cp +
                   townName(s, o.location, o.customer) + " liefern!!!"_cp;
        });
        news.tellBuilt([&] {
            return "Damit verstoßen Sie gegen das Außenhandelsgesetz! Strafe 1 Mio. ECU!!!"_cp;
        });
        s.capital -= kArmsExportFine;
        // A fine never improves an image, however bad it already is.
        changeCompanyImage(s, -1);
        // i stays where it is, since the following order now takes this slot and has to be checked
        // too; the loop ends through the smaller count.
        removeRecord(s.customerOrders, s.customerOrderCount, i);
    }
}

// Paid only while the bank credit equals its limit and capital is below 9,000,000. The amount runs
// from 500,000 to 500,000 + 10 * 49,999 = 999,990 in steps of 10.
void grantSubsidy(GameState& s, Rng& rng, News& news) {
    if (s.bankCredit != s.creditLimit || s.capital >= 9000000.0) return;
    const double subsidy = 500000.0 + 10.0 * rng.random(50000);
    s.capital += subsidy;
    // Recorded for the income page and the month's income total only; the money is already in
    // capital, and the monthly closing does not book it again.
    s.subsidyIncome += subsidy;
    news.tellBuilt([&] {
        return "Sie erhalten eine Subvention in Höhe von "_cp + ecuText(subsidy, 0) + "!!!"_cp;
    });
}

// Class and item are drawn first, then a location that holds enough of that item. Insurance leaves
// the stock untouched, but the theft is still reported with its quantity.
void stealGoods(GameState& s, Rng& rng, News& news) {
    static const char* const kStore[] = {"Diebstahl in Ihrem Rohstofflager ",
                                         "Diebstahl in Ihrem Handelswarenlager ",
                                         "Diebstahl in Ihrem Fertigproduktelager "};
    const GoodsClass t = drawGoodsClass(rng);
    const int item = rng.random(itemCount(t)) + 1;
    // Only a location holding more than 10 units can be robbed; without one there is
    // nothing to take (a large total spread thinly over the locations included).
    bool robbable = false;
    for (int l = 1; l <= kLocations; ++l) robbable = robbable || stockOf(s, t, l, item) > 10;
    if (!robbable) return;
    int location = 0;
    // Draws again until a location qualifies, which gives all qualifying ones the same chance. The
    // robbable test above guarantees that the loop can end.
    do {
        location = rng.random(kLocations) + 1;
    } while (stockOf(s, t, location, item) <= 10);
    // At most 10 units go and the location holds more than 10, so the stock stays above zero.
    const int n = rng.random(10) + 1;
    const bool insured = s.theftInsurance == 1;
    if (!insured) stockOf(s, t, location, item) -= n;
    news.tellBuilt([&] {
        return cp437(kStore[goodsKindOf(t) - 1]) + s.locationName[location] + ": "_cp + intText(n) +
               " "_cp + itemName(s, t, item);
    });
    news.tellBuilt([&] {
        return insured ? "Ihre Versicherung kommt für den Schaden auf!!!"_cp
                       : "Leider haben Sie keine Diebstahlversicherung!!!"_cp;
    });
}

// Needs a location with a store of the drawn class and some goods of that class in it. The
// location is chosen by its store alone, so if that one is empty the event ends without trying
// another.
void burnStore(GameState& s, Rng& rng, News& news) {
    static const char* const kStore[] = {"Lagerbrand in ihrem Rohstofflager ",
                                         "Lagerbrand in ihrem Handelswarenlager ",
                                         "Lagerbrand in ihrem Fertigproduktelager "};
    const GoodsClass t = drawGoodsClass(rng);
    const int storeKind = storeKindOf(t);
    bool anyStore = false;
    for (int l = 1; l <= kLocations; ++l) anyStore = anyStore || facilityCount(s, l, storeKind) > 0;
    if (!anyStore) return;
    int location = 0;
    do {
        location = rng.random(kLocations) + 1;
    } while (facilityCount(s, location, storeKind) < 1);
    bool anyGoods = false;
    for (int i = 1; i <= itemCount(t); ++i) anyGoods = anyGoods || stockOf(s, t, location, i) > 0;
    if (!anyGoods) return;
    news.tellBuilt(
        [&] { return cp437(kStore[goodsKindOf(t) - 1]) + s.locationName[location] + "!!!"_cp; });
    if (s.fireInsurance == 1) {
        news.tellBuilt(
            [&] { return "Ihre Versicherung kommt für den entstandenen Schaden auf!!!"_cp; });
        return;
    }
    news.tellBuilt([&] { return "Leider haben Sie keine Feuerversicherung!!!"_cp; });
    int item = 0;
    // Picks one item that is in stock; anyGoods has shown that there is one, so the loop can end.
    // Only this item is halved, the rest of the store keeps its goods.
    do {
        item = rng.random(itemCount(t)) + 1;
    } while (stockOf(s, t, location, item) <= 0);
    stockOf(s, t, location, item) /= 2;
}

void damageTransport(GameState& s, Rng& rng, News& news) {
    if (s.transportCount < 1) return;
    const int k = rng.random(s.transportCount) + 1;
    // The percentage lost, 1 to 20. It is told to the player even when the insurance then covers
    // the damage and the load stays whole.
    const int p = rng.random(20) + 1;
    Transport& tr = s.transports[k];
    news.tellBuilt([&] {
        return "Transportunfall!!!: "_cp + intText(p) + "% "_cp +
               itemName(s, goodsClassOfKind(tr.goodsKind), tr.item) + " nach "_cp +
               s.locationName[tr.destination] + " sind zerstört!!!"_cp;
    });
    if (s.transportInsurance == 1) {
        news.tellBuilt(
            [&] { return "Ihre Versicherung kommt für den enstandenen Schaden auf!!!"_cp; });
        return;
    }
    news.tellBuilt([&] { return "Leider haben Sie keine Transportversicherung!!!"_cp; });
    // Keeps the surviving share, rounded to whole units: 50 units with p = 15 give 0.5 * 85 =
    // 42.5, which becomes 43.
    tr.quantity = static_cast<int16_t>(roundHalfAway(tr.quantity / 100.0 * (100 - p)));
    keepWithinDomains(tr);
}

// Tax and interest each change on two of the ten values of r2, or regardless of r2 once inflation
// is strong enough. The sign of the inflation rate gives the direction, and a rate of exactly zero
// counts as falling. The wage step ignores r2.
void applyMonthlyEvents(GameState& s, Rng& rng, int r2, News& news) {
    const double i = s.inflationRate;
    if (r2 == 4 || r2 == 8 || i > 4.0 || i <= -4.0) {
        if (i > 0) {
            s.vatRate += 0.5;
            news.tellBuilt(
                [&] { return "Das Parlament beschließt eine Mehrwertssteuererhöhung!!!"_cp; });
        } else {
            s.vatRate -= 0.5;
            news.tellBuilt(
                [&] { return "Das Parlament beschließt eine Mehrwertssteuersenkung!!!"_cp; });
        }
    }
    if (r2 == 3 || r2 == 6 || i >= 4.0 || i <= -4.0) {
        if (i > 0) {
            s.creditInterestRate += 0.5;
            s.depositInterestRate += 0.5;
            news.tellBuilt([&] { return "Leitzinserhöhung durch die Europäische Zentralbank"_cp; });
        } else {
            // Each rate has its own lower bound: credit interest falls only from 6.0 or more and
            // so ends no lower than 5.5, deposit interest only from 3.0 or more and no lower than
            // 2.5. Both tests come first because the message is told only if at least one rate can
            // fall.
            const bool creditCanFall = s.creditInterestRate >= 6.0;
            const bool depositCanFall = s.depositInterestRate >= 3.0;
            if (creditCanFall || depositCanFall)
                news.tellBuilt(
                    [&] { return "Leitzinssenkung durch die Europäische Zentralbank"_cp; });
            if (creditCanFall) s.creditInterestRate -= 0.5;
            if (depositCanFall) s.depositInterestRate -= 0.5;
        }
    }
    // Wages follow inflation only beyond 3 percent either way, by 1 to 3 percent: a level of 3000
    // with m = 2 rises to 3060. Between the bounds no number is drawn.
    if (i > 3.0) {
        const int m = rng.random(3) + 1;
        s.wageLevel = s.wageLevel * (100 + m) / 100;
    } else if (i < -3.0) {
        const int m = rng.random(3) + 1;
        s.wageLevel = s.wageLevel * (100 - m) / 100;
    }
}

void drawDailyEvents(GameState& s, Rng& rng, News& news) {
    // One number from 1 to 100 decides the whole day, so a single value such as 10 has a chance of
    // 1 percent and a range such as 20..29 one of 10 percent. Many values start nothing. 55 lies
    // in the subsidy range and is also a theft value, so both can happen that day, the subsidy
    // first.
    const int r = rng.random(100) + 1;
    if (r == 10) crashStockMarket(s, rng, news);
    if (r == 11) boomStockMarket(s, rng, news);
    if (between(r, 20, 29)) reportCompanyNews(s, rng, news);
    if (between(r, 70, 79)) endCrisis(s, rng, news);
    if (between(r, 80, 89)) beginCrisis(s, rng, news);
    if (between(r, 90, 100)) checkArmsExports(s, news);
    if (between(r, 50, 60)) grantSubsidy(s, rng, news);
    if (r == 12 || r == 55 || r == 69) stealGoods(s, rng, news);
    if (r == 16 || r == 39 || r == 64) burnStore(s, rng, news);
    if (r == 41 || r == 49 || r == 68) damageTransport(s, rng, news);
    // Drawn every day although it is used only on the first of a month, so the date does not
    // decide whether this number is taken from the generator.
    const int r2 = rng.random(10) + 1;
    if (s.calDay == 1) applyMonthlyEvents(s, rng, r2, news);
}
