/*
 * Applies the rules of one simulated day to the game state: VAT settlement, running costs,
 * arriving goods, production, deliveries and customer payments. The day step calls them so that
 * goods received or produced today can still serve today's customer orders. Arrivals and finished
 * products share storeArrivingGoods, which enforces store capacity. Orders turn into payables or
 * receivables, and a full invoice list leaves an order open for a later day. The record lists
 * count from 1, and their loops delete entries while walking them.
 */
#include "sim/day_rules.h"

#include <algorithm>
#include <cstdint>

#include "state/calendar.h"
#include "state/domains.h"
#include "state/format.h"
#include "state/goods.h"
#include "state/money.h"
#include "text/screen_text.h"

namespace {

ScreenText count(int64_t value) {
    return intText(value);
}

// Goods and money must not vanish when an invoice list is full: the business waits
// for a later day, and the player is told once a day why.
ScreenText receiptWaitsText() {
    return "Wareneingang verschoben: zu viele offene Rechnungen!!!"_cp;
}
ScreenText deliveryWaitsText() {
    return "Auslieferung verschoben: zu viele offene Rechnungen!!!"_cp;
}

}  // namespace

// The capacity limits the stock of this one item, not the sum of all items in the store. With
// capacity 1000, stock 900 and 250 arriving, the stock becomes 1000 and the second message names
// 150 lost units. That loss is told even when `announce` is false.
void storeArrivingGoods(GameState& s, GoodsClass cls, int location, int item, int quantity,
                        bool announce, News& out) {
    const int64_t capacity = storeCapacity(s, location, storeKindOf(cls));
    int32_t& stock = stockOf(s, cls, location, item);
    const ScreenText& name = itemName(s, cls, item);
    const ScreenText& place = s.locationName[location];
    if (announce)
        out.tellBuilt([&] {
            return "Wareneingang von "_cp + count(quantity) + " x "_cp + name + " in "_cp + place;
        });
    // Added in 64 bits so that a large stock plus a large delivery cannot overflow before the
    // comparison.
    const int64_t total = int64_t{stock} + quantity;
    if (total <= capacity) {
        stock = static_cast<int32_t>(total);
        return;
    }
    stock = static_cast<int32_t>(capacity);
    out.tellBuilt([&] {
        return count(total - capacity) + " x "_cp + name + " können in "_cp + place +
               ", nicht eingelagert werden!!!"_cp;
    });
}

// A positive account is owed and lowers the capital; a negative one is a refund, and subtracting
// it raises the capital.
void settleVat(GameState& s, News& out) {
    if (s.calDay != 10 || s.vatAccount == 0) return;
    s.capital -= s.vatAccount;
    if (s.vatAccount > 0) {
        out.tellBuilt([&] { return ecuText(s.vatAccount, 0) + " an das Finanzamt überwiesen"_cp; });
    } else {
        out.tellBuilt([&] { return ecuText(-s.vatAccount, 0) + " vom Finanzamt erhalten"_cp; });
    }
    // Cleared last, because the messages above still read the amount.
    s.vatAccount = 0;
}

void accrueDailyCosts(GameState& s) {
    // Rates are yearly percentages over a 360-day year, hence 100 * 360 = 36000. A credit of
    // 360000 at 10 percent adds 100 for the day.
    s.monthCreditInterest += s.bankCredit * s.creditInterestRate / 36000;
    s.monthDepositInterest += s.capital * s.depositInterestRate / 36000;
    for (int l = 1; l <= kLocations; ++l) s.monthAdvertisingExpense += s.advertisingBudget[l] / 30;
}

void receivePurchaseOrders(GameState& s, GoodsClass cls, News& out) {
    const bool raw = cls == GoodsClass::RawMaterial;
    auto& orders = raw ? s.rawOrders : s.tradeOrders;
    int16_t& orderTotal = raw ? s.rawOrderCount : s.tradeOrderCount;
    bool waited = false;
    // The list is sorted by day: today's orders and any left waiting are at its front.
    int i = 1;
    // The index stays at 1: removing a handled order brings the next one to the front. The first
    // order with a later day ends the loop.
    while (i <= orderTotal && orders[i].deliveryDay <= s.dayNumber) {
        // With no room for its invoice the order waits for a later day, and so does
        // every order due behind it: nothing here makes room. A company with a full
        // invoice list meets this every day, so no invoice is made to be thrown away.
        if (!hasRoom(s.payables, s.payableCount)) {
            waited = true;
            break;
        }
        const PurchaseOrder o = orders[i];
        // The room check above ensures that this invoice fits, so goods are not stored without
        // being billed.
        appendRecord(s.payables, s.payableCount,
                     supplierInvoice(s, raw ? kPayableRawMaterials : kPayableTradeGoods, o.location,
                                     o.invoiceTotalLocal, 3.0));
        storeArrivingGoods(s, cls, o.location, o.item, o.quantity, true, out);
        removeRecord(orders, orderTotal, i);
    }
    if (waited) out.tellBuilt([&] { return receiptWaitsText(); });
}

void accrueLateInterest(GameState& s) {
    for (int i = 1; i <= s.payableCount; ++i) {
        const Payable& p = s.payables[i];
        // The due day itself is still free of interest. The rate is three points above the credit
        // rate: 36000 overdue at a credit rate of 9 percent costs 36000 * 12 / 100 / 360 = 12 a
        // day, in the invoice's currency before conversion.
        if (p.dueDay < s.dayNumber)
            s.monthLateInterest +=
                toEcu(s, p.currency, p.amount * (s.creditInterestRate + 3.0) / 100 / 360);
    }
}

void receiveTransports(GameState& s, News& out) {
    int i = 1;
    while (i <= s.transportCount) {
        const Transport t = s.transports[i];
        if (t.arrivalDay > s.dayNumber) {
            ++i;
            continue;
        }
        storeArrivingGoods(s, goodsClassOfKind(t.goodsKind), t.destination, t.item, t.quantity,
                           true, out);
        // The index is not advanced here, since another record now holds this place and must be
        // checked too.
        removeRecord(s.transports, s.transportCount, i);
    }
}

void runProduction(GameState& s, News& out) {
    for (int l = 1; l <= kLocations; ++l) {
        // The cap keeps the factory index inside the slots, however many factories the location
        // has.
        const int factories = std::min(factoryCount(s, l), kFactorySlots);
        for (int f = 1; f <= factories; ++f) {
            const int q = s.factoryDailyOutput[l][f];
            const int p = s.factoryProduct[l][f];
            if (q <= 0 || p < 1 || p > kProducts) continue;
            // Product p uses raw materials 2p-1 and 2p, two units of the first and one of the
            // second per unit made. For p = 3 and q = 50 that is 100 of item 5 and 50 of item 6,
            // with at least 5 workers and 5 machines.
            int32_t& first = s.rawStock[l][2 * p - 1];
            int32_t& second = s.rawStock[l][2 * p];
            // A factory makes its full output or nothing. Factories at one location draw on the
            // same raw stock, so lower slots take theirs first.
            if (2 * q > first || q > second || q > 10 * s.factoryWorkers[l][f] ||
                q > 10 * s.factoryMachines[l][f]) {
                out.tellBuilt([&] {
                    return "TÄGLICHE PRODUKTIONSMENGE IN "_cp + s.locationName[l] + " ZU HOCH"_cp;
                });
                continue;
            }
            first -= 2 * q;
            second -= q;
            storeArrivingGoods(s, GoodsClass::Product, l, p, q, false, out);
        }
    }
}

void settleCustomerOrders(GameState& s, News& out) {
    bool waited = false;
    int i = 1;
    while (i <= s.customerOrderCount) {
        const CustomerOrder o = s.customerOrders[i];
        if (o.dueDay > s.dayNumber) {
            ++i;
            continue;
        }
        const int l = o.location;
        const int g = o.goods;
        const SaleableItem goods = saleableItem(g);
        int32_t& stock = stockOf(s, goods.cls, l, goods.item);
        // There is no partial delivery: a short order costs a penalty, leaves the stock alone and
        // is then closed. Orders earlier in the list claim the stock first.
        if (o.quantity > stock) {
            Payable penalty;
            penalty.kind = kPayablePenalty;
            penalty.invoiceDay = s.dayNumber;
            penalty.dueDay = daysAhead(s.dayNumber, 30);
            penalty.skontoDay = s.dayNumber;
            penalty.currency = o.location;
            // Invoiced in the location's currency, like every other record that names it.
            penalty.amount = toLocal(s, l, o.quantity * o.unitPrice / 10);
            penalty.skontoPercent = 0;
            keepWithinDomains(penalty);
            // Booked before the image drops, so a waiting order has changed nothing and can be
            // retried another day. The loop goes on because later orders may need the other
            // invoice list.
            if (!appendRecord(s.payables, s.payableCount, penalty)) {
                waited = true;
                ++i;
                continue;
            }
            changeCompanyImage(s, -1);
            out.tellBuilt(
                [&] { return "Konventionalstrafe wegen Nichterfüllung eines Auftrages!!!"_cp; });
        } else {
            Receivable invoice;
            invoice.invoiceDay = s.dayNumber;
            invoice.dueDay = daysAhead(s.dayNumber, s.paymentTermDays);
            invoice.skontoDay = daysAhead(s.dayNumber, s.skontoDays);
            invoice.currency = o.location;
            invoice.skontoPercent = s.skontoRate;
            // The customer is billed with VAT: 200 units at 50 with 15 percent VAT make 11500 ECU
            // before conversion.
            invoice.amount = toLocal(s, l, o.quantity * o.unitPrice * (100 + s.vatRate) / 100);
            keepWithinDomains(invoice);
            if (!appendRecord(s.receivables, s.receivableCount, invoice)) {
                waited = true;
                ++i;
                continue;
            }
            stock -= o.quantity;
            out.tellBuilt([&] {
                return "Auslieferung von "_cp + count(o.quantity) + " "_cp + s.goodsName[g] +
                       " in "_cp + s.locationName[l] + "!!!"_cp;
            });
        }
        removeRecord(s.customerOrders, s.customerOrderCount, i);
    }
    if (waited) out.tellBuilt([&] { return deliveryWaitsText(); });
}

void settleReceivables(GameState& s, Rng& rng, News& out) {
    int i = 1;
    while (i <= s.receivableCount) {
        const Receivable r = s.receivables[i];
        // Drawn for every open invoice, even when its day makes the number irrelevant, so the
        // list's length affects the later random sequence.
        const int d = rng.random(3) + 1;
        double paid;
        // Skonto is possible on this exact day only; a customer who misses it pays the full amount
        // from the due day on.
        if (s.dayNumber == r.skontoDay && d == 1) {
            paid = r.amount * (100 - r.skontoPercent) / 100;
        } else if (s.dayNumber >= r.dueDay) {
            paid = r.amount;
        } else {
            ++i;
            continue;
        }
        const double paidEcu = toEcu(s, r.currency, paid);
        // The money stays in the invoice's currency, while revenue and VAT are kept in ECU.
        fundsAt(s, r.currency) += paid;
        s.salesRevenue += paidEcu;
        if (isEcuLocation(r.currency)) out.capitalChanged();
        // The VAT share is owed whichever day the customer pays.
        s.vatAccount += paidEcu * s.vatRate / (100 + s.vatRate);
        removeRecord(s.receivables, s.receivableCount, i);
    }
}
