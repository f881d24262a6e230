/*
 * Looks for broken rules in a game state and describes what it finds as texts. One entry point
 * judges a single state: ranges, list order, unused slots and whether stored offers agree with
 * their supplies. The other compares an earlier state with a later one and asks whether goods,
 * orders, transports and money changed in ways that can be explained, with the days between them
 * deciding which rules apply. Both return a vector that is empty when nothing was found, and
 * neither changes a state.
 */
#include "support/invariants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "state/goods.h"
#include "state/money.h"
#include "state/supplier_offers.h"

namespace {

// Appends a text for each failed check to a vector owned by the caller, which must outlive this
// object. A failure does not stop the checks after it, so one run can report several problems.
class Check {
  public:
    explicit Check(std::vector<std::string>& out) : out_(out) {}

    // Names are built only for a violation: the checks run after every key.
    template <class Name>
    void that(bool holds, const Name& what) {
        if (!holds) out_.push_back(text(what));
    }
    template <class Name>
    void finite(double v, const Name& name) {
        // Catches NaN as well as both infinities. A plain range test would let NaN through,
        // because its comparisons with both limits are false.
        if (!std::isfinite(v))
            out_.push_back(text(name) + " ist keine endliche Zahl (" + std::to_string(v) + ")");
    }
    // Both limits are allowed values. The wide parameter type takes the state's 8-bit and 16-bit
    // fields without loss, so a count that wrapped to a negative number shows up as such in the
    // message.
    template <class Name>
    void within(long long v, long long lo, long long hi, const Name& name) {
        if (v < lo || v > hi)
            out_.push_back(text(name) + " = " + std::to_string(v) + " außerhalb " +
                           std::to_string(lo) + ".." + std::to_string(hi));
    }
    // Records occupy slots 1 to count, and the slots above must equal a default record. With a
    // count of 3, a leftover in slot 4 is reported, which points to a removal that did not clear
    // its last slot or an insertion that did not raise the count. Only the first such slot is
    // named, so one slip does not flood the report.
    template <class T, int N>
    void list(const Tab<T, N>& table, int count, const std::string& name) {
        within(count, 0, N, [&] { return name + "Count"; });
        for (int i = count + 1; i <= N; ++i)
            if (!(table[i] == T{})) {
                out_.push_back(name + ": Platz " + std::to_string(i) + " über der Anzahl belegt");
                return;
            }
    }

  private:
    static std::string text(const char* name) { return name; }
    static std::string text(const std::string& name) { return name; }
    // Literals and strings take the two overloads above, which win over this template. A lambda
    // lands here and is called only now, so its string work is skipped while the check holds.
    template <class F>
    static std::string text(const F& makeName) {
        return makeName();
    }
    std::vector<std::string>& out_;
};

std::string at(const char* name, int a) {
    return std::string(name) + "[" + std::to_string(a) + "]";
}
std::string at(const char* name, int a, int b) {
    return at(name, a) + "[" + std::to_string(b) + "]";
}

// Delivery days are 8-bit: a supply so large that the formula gives more waits 127 days.
int fieldDays(int days) {
    // With 60 base days and a raw supply of 30000 the formula gives 180 days, and the field is
    // expected to hold 127.
    return days > 127 ? 127 : days;
}

void checkLocations(const GameState& s, Check& c) {
    for (int l = 1; l <= kLocations; ++l) {
        for (int k = 1; k <= kFacilityKinds; ++k) {
            // 127 is the top of a signed 8-bit count; one step past it would wrap to a negative
            // value and fail here.
            c.within(s.ownedFacilities[l][k], 0, 127, [&] { return at("ownedFacilities", l, k); });
            c.within(s.rentedFacilities[l][k], 0, 127,
                     [&] { return at("rentedFacilities", l, k); });
        }
        for (int f = 1; f <= kFactorySlots; ++f) {
            // Workers, machines and output must be non-negative in unused slots too, but a valid
            // product is demanded only where a factory stands.
            const bool used = f <= factoryCount(s, l);
            c.within(s.factoryWorkers[l][f], 0, INT16_MAX,
                     [&] { return at("factoryWorkers", l, f); });
            c.within(s.factoryMachines[l][f], 0, INT16_MAX,
                     [&] { return at("factoryMachines", l, f); });
            c.within(s.factoryDailyOutput[l][f], 0, INT16_MAX,
                     [&] { return at("factoryDailyOutput", l, f); });
            if (used)
                c.within(s.factoryProduct[l][f], 1, kProducts,
                         [&] { return at("factoryProduct", l, f); });
        }
        // The loop above stops at the last slot and cannot notice surplus buildings, so the count
        // itself is checked here.
        c.within(factoryCount(s, l), 0, kFactorySlots,
                 [&] { return at("production buildings", l); });
        for (int m = 1; m <= kRawMaterials; ++m) {
            // The limit applies to each item by itself, not to the sum over the store. Because it
            // follows from the facilities held now, giving up a store while its goods stay on the
            // books is reported as well.
            c.within(s.rawStock[l][m], 0, storeCapacity(s, l, kRawMaterialStore),
                     [&] { return at("rawStock", l, m); });
            // The offer formula divides by the supply, so even a supplier who is sold out must
            // keep 1.
            c.that(s.supplierRawSupply[l][m] >= 1,
                   [&] { return at("supplierRawSupply", l, m) + " < 1"; });
            const Offer o =
                rawOffer(s.supplierRawSupply[l][m], s.rawPriceBase[m], s.rawDeliveryBase[m]);
            // Exact comparison works because the stored price should come from the same function
            // with the same inputs. A mismatch means that a supply or a base value changed without
            // recomputeSupplierOffers being run afterwards.
            c.that(s.supplierRawPrice[l][m] == o.price,
                   [&] { return at("supplierRawPrice", l, m) + " passt nicht zum Angebot"; });
            c.that(s.supplierRawDays[l][m] == fieldDays(o.days),
                   [&] { return at("supplierRawDays", l, m) + " passt nicht zum Angebot"; });
        }
        // Trade goods follow the same pattern as raw materials, but with their own formula and
        // base tables.
        for (int k = 1; k <= kTradeGoods; ++k) {
            c.within(s.tradeStock[l][k], 0, storeCapacity(s, l, kTradeGoodsStore),
                     [&] { return at("tradeStock", l, k); });
            c.that(s.supplierTradeSupply[l][k] >= 1,
                   [&] { return at("supplierTradeSupply", l, k) + " < 1"; });
            const Offer o = tradeOffer(s.supplierTradeSupply[l][k], s.tradePriceBase[k],
                                       s.tradeDeliveryBase[k]);
            c.that(s.supplierTradePrice[l][k] == o.price,
                   [&] { return at("supplierTradePrice", l, k) + " passt nicht zum Angebot"; });
            c.that(s.supplierTradeDays[l][k] == fieldDays(o.days),
                   [&] { return at("supplierTradeDays", l, k) + " passt nicht zum Angebot"; });
        }
        for (int p = 1; p <= kProducts; ++p)
            c.within(s.productStock[l][p], 0, storeCapacity(s, l, kFinishedGoodsStore),
                     [&] { return at("productStock", l, p); });
        c.finite(s.exchangeRate[l], [&] { return at("exchangeRate", l); });
        // Infinity would pass this test, so finiteness is asked for separately. A rate of zero has
        // to be excluded because amounts are converted between ECU and local currency with it.
        c.that(s.exchangeRate[l] > 0, [&] { return at("exchangeRate", l) + " <= 0"; });
        c.finite(s.currencyHolding[l], [&] { return at("currencyHolding", l); });
        c.finite(s.advertisingBudget[l], [&] { return at("advertisingBudget", l); });
    }
}

// Day numbers count from 1, so a record left at day 0 is reported.
bool dayOk(DayNumber d) {
    return d >= 1 && d <= kLastDayNumber;
}

void checkLists(const GameState& s, Check& c) {
    c.list(s.rawOrders, s.rawOrderCount, "rawOrder");
    c.list(s.tradeOrders, s.tradeOrderCount, "tradeOrder");
    c.list(s.transports, s.transportCount, "transport");
    c.list(s.inquiries, s.inquiryCount, "inquiry");
    c.list(s.customerOrders, s.customerOrderCount, "customerOrder");
    c.list(s.payables, s.payableCount, "payable");
    c.list(s.receivables, s.receivableCount, "receivable");
    // A count above the capacity has already been reported by the list check; the second bound
    // keeps this loop inside the table in that case.
    for (int i = 1; i <= s.rawOrderCount && i <= kRawOrderCapacity; ++i) {
        const PurchaseOrder& o = s.rawOrders[i];
        c.that(o.item >= 1 && o.item <= kRawMaterials && o.location >= 1 &&
                   o.location <= kLocations && o.quantity > 0 && dayOk(o.deliveryDay),
               [&] { return at("rawOrders", i) + " außerhalb der Wertebereiche"; });
        // Neighbours are compared, which proves the order of the whole list. Equal days are
        // allowed, so orders due on the same day may stand in either order.
        if (i > 1)
            c.that(s.rawOrders[i - 1].deliveryDay <= o.deliveryDay,
                   [&] { return at("rawOrders", i) + " nicht nach Liefertag sortiert"; });
    }
    for (int i = 1; i <= s.tradeOrderCount && i <= kTradeOrderCapacity; ++i) {
        const PurchaseOrder& o = s.tradeOrders[i];
        c.that(o.item >= 1 && o.item <= kTradeGoods && o.location >= 1 &&
                   o.location <= kLocations && o.quantity > 0 && dayOk(o.deliveryDay),
               [&] { return at("tradeOrders", i) + " außerhalb der Wertebereiche"; });
        if (i > 1)
            c.that(s.tradeOrders[i - 1].deliveryDay <= o.deliveryDay,
                   [&] { return at("tradeOrders", i) + " nicht nach Liefertag sortiert"; });
    }
    for (int i = 1; i <= s.transportCount && i <= kTransportCapacity; ++i) {
        const Transport& t = s.transports[i];
        // The item limit depends on the kind of goods: raw materials have their own range, and the
        // other kinds are held to the number of trade goods. A quantity of 0 passes here, unlike
        // in the order lists.
        const int items = t.goodsKind == kTransportRaw ? kRawMaterials : kTradeGoods;
        c.that(t.destination >= 1 && t.destination <= kLocations && t.goodsKind >= 1 &&
                   t.goodsKind <= 3 && t.item >= 1 && t.item <= items && t.quantity >= 0 &&
                   dayOk(t.arrivalDay),
               [&] { return at("transports", i) + " außerhalb der Wertebereiche"; });
    }
    for (int i = 1; i <= s.inquiryCount && i <= kInquiryCapacity; ++i) {
        const CustomerInquiry& q = s.inquiries[i];
        c.that(q.location >= 1 && q.location <= kLocations && q.goods >= 1 && q.goods <= kGoods &&
                   q.quantity > 0,
               [&] { return at("inquiries", i) + " außerhalb der Wertebereiche"; });
    }
    for (int i = 1; i <= s.customerOrderCount && i <= kCustomerOrderCapacity; ++i) {
        const CustomerOrder& o = s.customerOrders[i];
        c.that(o.location >= 1 && o.location <= kLocations && o.goods >= 1 && o.goods <= kGoods &&
                   o.customer >= 1 && o.customer <= kCustomerTowns && o.quantity > 0 &&
                   dayOk(o.dueDay) && std::isfinite(o.unitPrice),
               [&] { return at("customerOrders", i) + " außerhalb der Wertebereiche"; });
    }
    for (int i = 1; i <= s.payableCount && i <= kPayableCapacity; ++i) {
        const Payable& p = s.payables[i];
        c.that(p.kind >= 1 && p.kind <= 5 && p.currency >= 1 && p.currency <= kLocations &&
                   dayOk(p.invoiceDay) && dayOk(p.dueDay) && dayOk(p.skontoDay) &&
                   std::isfinite(p.amount) && std::isfinite(p.skontoPercent),
               [&] { return at("payables", i) + " außerhalb der Wertebereiche"; });
        // Kept apart from the range check so that the text names the cause. Both days may be
        // equal, as with an invoice due on day 1 whose Skonto also ends on day 1.
        c.that(p.skontoDay <= p.dueDay,
               [&] { return at("payables", i) + ": Skontotag nach dem Fälligkeitstag"; });
    }
    for (int i = 1; i <= s.receivableCount && i <= kReceivableCapacity; ++i) {
        const Receivable& r = s.receivables[i];
        c.that(r.currency >= 1 && r.currency <= kLocations && dayOk(r.invoiceDay) &&
                   dayOk(r.dueDay) && dayOk(r.skontoDay) && std::isfinite(r.amount) &&
                   std::isfinite(r.skontoPercent),
               [&] { return at("receivables", i) + " außerhalb der Wertebereiche"; });
        c.that(r.skontoDay <= r.dueDay,
               [&] { return at("receivables", i) + ": Skontotag nach dem Fälligkeitstag"; });
    }
    c.within(s.crisisCount, 0, kCrisisSlots, "crisisCount");
}

}  // namespace

// The state is expected to be at rest: in the middle of an update, offers may lag behind supplies
// or a count behind its list, and that would be reported.
std::vector<std::string> invariantViolations(const GameState& s) {
    std::vector<std::string> out;
    Check c(out);
    c.within(s.dayNumber, 1, kLastDayNumber, "dayNumber");
    checkLocations(s, c);
    checkLists(s, c);
    for (int g = 1; g <= kGoods; ++g)
        c.finite(s.salesPrice[g], [&] { return at("salesPrice", g); });
    for (int k = 1; k <= kListedCompanies; ++k) {
        c.finite(s.sharePrice[k], [&] { return at("sharePrice", k); });
        c.within(s.sharesHeld[k], 0, INT16_MAX, [&] { return at("sharesHeld", k); });
    }
    c.within(s.companyImage, -128, 127, "companyImage");
    c.that(s.bankCredit >= 0, "bankCredit < 0");
    // These values are asked only to be finite, since several of them, such as capital, may be
    // negative. Pairing name and value lets one loop check them; a new amount in the state is not
    // covered until it is added here.
    const std::pair<const char*, double> money[] = {
        {"capital", s.capital},
        {"bankCredit", s.bankCredit},
        {"creditLimit", s.creditLimit},
        {"vatAccount", s.vatAccount},
        {"vatRate", s.vatRate},
        {"creditInterestRate", s.creditInterestRate},
        {"depositInterestRate", s.depositInterestRate},
        {"skontoRate", s.skontoRate},
        {"wageLevel", s.wageLevel},
        {"shareIndex", s.shareIndex},
        {"inflationRate", s.inflationRate},
        {"monthDepositInterest", s.monthDepositInterest},
        {"salesRevenue", s.salesRevenue},
        {"subsidyIncome", s.subsidyIncome},
        {"monthRentExpense", s.monthRentExpense},
        {"monthCreditInterest", s.monthCreditInterest},
        {"monthLateInterest", s.monthLateInterest},
        {"rawMaterialExpenses", s.rawMaterialExpenses},
        {"tradeGoodsExpenses", s.tradeGoodsExpenses},
        {"penaltyExpenses", s.penaltyExpenses},
        {"monthAdvertisingExpense", s.monthAdvertisingExpense},
        {"monthWageCost", s.monthWageCost},
        {"monthOtherPersonnelCost", s.monthOtherPersonnelCost},
        {"monthTransportCost", s.monthTransportCost},
        {"marketInfoCosts", s.marketInfoCosts},
        {"monthInsuranceCost", s.monthInsuranceCost},
        {"monthSpaceCost", s.monthSpaceCost},
        {"monthExpenses", s.monthExpenses},
        {"monthCancellationCost", s.monthCancellationCost},
        {"donationsMonth", s.donationsMonth},
        {"monthOrderValue", s.monthOrderValue},
    };
    for (const auto& [name, value] : money) c.finite(value, name);
    return out;
}

namespace {

// Units of one item of a class: in the stores and under way.
int64_t goodsHeld(const GameState& s, GoodsClass cls, int item) {
    int64_t n = 0;
    for (int l = 1; l <= kLocations; ++l) n += stockOf(s, cls, l, item);
    for (int i = 1; i <= s.transportCount && i <= kTransportCapacity; ++i) {
        const Transport& t = s.transports[i];
        if (t.goodsKind == goodsKindOf(cls) && t.item == item) n += t.quantity;
    }
    return n;
}

const char* className(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return "Rohstoff";
        case GoodsClass::TradeGood:
            return "Handelsware";
        default:
            return "Fertigprodukt";
    }
}

using OrderKey = std::tuple<int, int, int, int, double, double>;

// Takes the orders due strictly after the given day; 0 takes all valid ones, as days start at 1.
// The slot number is left out of the key, because insertions and removals shift it. Price and
// total are part of it, so an altered order looks like one that vanished and another that
// appeared.
std::vector<OrderKey> orderKeys(const GameState& s, GoodsClass kind, DayNumber dueAfter) {
    std::vector<OrderKey> keys;
    for (int i = 1; i <= orderCount(s, kind); ++i) {
        const PurchaseOrder& o = orderAt(s, kind, i);
        if (o.deliveryDay > dueAfter)
            keys.emplace_back(o.deliveryDay, o.item, o.location, o.quantity, o.unitPriceLocal,
                              o.invoiceTotalLocal);
    }
    // The subset test in includes needs both sequences sorted the same way.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Duplicates count: if part holds the same key twice, all must hold it at least twice.
bool includes(const std::vector<OrderKey>& all, const std::vector<OrderKey>& part) {
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// Capital and the foreign currencies held, at one set of exchange rates.
double wealth(const GameState& s, const GameState& rates) {
    double w = s.capital;
    for (int l = 1; l <= kLocations; ++l)
        if (!isEcuLocation(l)) w += toEcu(rates, l, s.currencyHolding[l]);
    return w;
}

// Whether the action gave something for money: credit, a sale, shares or facilities.
bool somethingGivenForMoney(const GameState& before, const GameState& after) {
    if (after.bankCredit > before.bankCredit || after.salesRevenue > before.salesRevenue)
        return true;
    for (int k = 1; k <= kListedCompanies; ++k)
        if (after.sharesHeld[k] < before.sharesHeld[k]) return true;
    for (int l = 1; l <= kLocations; ++l)
        for (int f = 1; f <= kFacilityKinds; ++f)
            if (facilityCount(after, l, f) < facilityCount(before, l, f)) return true;
    return false;
}

// Goods may grow by no more than what was ordered or produced. On days 0 nothing can arrive, so
// growth of even one unit is reported. Losses are judged only on days 0, because overnight goods
// can also go to customers or into production.
void checkGoods(const GameState& before, const GameState& after, int days,
                std::vector<std::string>& out) {
    for (const GoodsClass cls :
         {GoodsClass::RawMaterial, GoodsClass::TradeGood, GoodsClass::Product}) {
        for (int item = 1; item <= itemCount(cls); ++item) {
            const int64_t was = goodsHeld(before, cls, item);
            const int64_t is = goodsHeld(after, cls, item);
            int64_t mayArrive = 0;
            if (days > 0 && cls != GoodsClass::Product) {
                for (int i = 1; i <= orderCount(before, cls); ++i) {
                    const PurchaseOrder& o = orderAt(before, cls, i);
                    // Orders are read from the earlier state, as delivered ones may be gone from
                    // the later one. With 1000 units before and 200 due by the new day, up to 1200
                    // are accepted.
                    if (o.item == item && o.deliveryDay <= after.dayNumber) mayArrive += o.quantity;
                }
            }
            if (days > 0 && cls == GoodsClass::Product)
                for (int l = 1; l <= kLocations; ++l)
                    for (int f = 1; f <= std::min(factoryCount(before, l), kFactorySlots); ++f)
                        if (before.factoryProduct[l][f] == item)
                            mayArrive += int64_t{days} * before.factoryDailyOutput[l][f];
            const std::string name = std::string(className(cls)) + " " + std::to_string(item);
            if (is > was + mayArrive)
                out.push_back(name + ": " + std::to_string(is - was) +
                              " Einheiten mehr, erklärbar sind " + std::to_string(mayArrive));
            // Between days goods leave only through an emergency sale, which books revenue.
            const bool sold =
                cls != GoodsClass::RawMaterial && after.salesRevenue > before.salesRevenue;
            if (days == 0 && is < was && !sold)
                out.push_back(name + ": " + std::to_string(was - is) +
                              " Einheiten verschwunden ohne Verkauf");
        }
    }
}

// On days 0 orders may be added freely but must not disappear unless a cancellation fee was
// booked. Overnight the rule turns round: orders may disappear by delivery, but none may be added.
void checkOrders(const GameState& before, const GameState& after, int days,
                 std::vector<std::string>& out) {
    for (const GoodsClass kind : {GoodsClass::RawMaterial, GoodsClass::TradeGood}) {
        const std::string name = kind == GoodsClass::RawMaterial ? "rawOrders" : "tradeOrders";
        if (days == 0) {
            // Cancelling charges its fee to the month's cancellation costs.
            const bool cancelled = after.monthCancellationCost > before.monthCancellationCost;
            if (!cancelled && !includes(orderKeys(after, kind, 0), orderKeys(before, kind, 0)))
                out.push_back(name + ": eine Bestellung verschwunden ohne Storno");
        } else {
            // Going from day 10 to day 11, an order due on day 11 may be gone, while one due on
            // day 12 must still be there unchanged.
            if (!includes(orderKeys(after, kind, after.dayNumber),
                          orderKeys(before, kind, after.dayNumber)))
                out.push_back(name + ": eine noch nicht fällige Bestellung verschwunden");
            if (!includes(orderKeys(before, kind, 0), orderKeys(after, kind, 0)))
                out.push_back(name + ": eine Bestellung ist über Nacht entstanden");
        }
    }
}

void checkTransports(const GameState& before, const GameState& after, int days,
                     std::vector<std::string>& out) {
    // Each transport still under way is matched by one to the same place and day with no
    // more goods (an accident destroys some).
    std::vector<bool> matched(static_cast<std::size_t>(after.transportCount) + 1, false);
    for (int i = 1; i <= before.transportCount && i <= kTransportCapacity; ++i) {
        const Transport& t = before.transports[i];
        // A transport due by the new day may have been unloaded, so it needs no partner.
        if (days > 0 && t.arrivalDay <= after.dayNumber) continue;
        bool found = false;
        for (int j = 1; j <= after.transportCount && j <= kTransportCapacity && !found; ++j) {
            const Transport& u = after.transports[j];
            // A later transport already paired is skipped, so two identical transports need two
            // partners and the loss of one is noticed.
            if (matched[static_cast<std::size_t>(j)] || u.destination != t.destination ||
                u.goodsKind != t.goodsKind || u.item != t.item || u.arrivalDay != t.arrivalDay)
                continue;
            // Within a day the quantity must be the same; overnight 300 units may shrink to 180
            // but not grow to 301.
            if (days == 0 ? u.quantity != t.quantity : u.quantity > t.quantity) continue;
            matched[static_cast<std::size_t>(j)] = true;
            found = true;
        }
        if (!found) out.push_back(at("transports", i) + ": verschwunden, bevor er ankam");
    }
    // Compares the counts only; the matching above covers the transports that should remain.
    if (days > 0 && after.transportCount > before.transportCount)
        out.push_back("transports: über Nacht ein Transport entstanden");
}

// Looks for unexplained gains and leaves losses alone, since spending is free to lower wealth.
void checkMoney(const GameState& before, const GameState& after, int days,
                std::vector<std::string>& out) {
    const double was = wealth(before, after);
    const double is = wealth(after, after);
    // Allows one cent plus a share that grows with the sums, because rounding errors do too: 50
    // million on each side gives 0.01 + 0.1 = 0.11.
    const double slack = 0.01 + 1e-9 * (std::fabs(was) + std::fabs(is));
    if (days == 0) {
        if (is > was + slack && !somethingGivenForMoney(before, after))
            out.push_back("Geld aus dem Nichts: " + std::to_string(is - was) + " ECU");
        return;
    }
    // One day within the month: the closing, which books the month's costs and interest,
    // is not in it. Income is what the customers paid (counted as revenue), a subsidy,
    // and VAT the tax office paid back.
    const bool closing = after.calMonth != before.calMonth || after.calYear != before.calYear;
    if (days != 1 || closing) return;
    // VAT counts as income only if the earlier account was negative: -300 allows 300 more. The
    // maximum keeps a positive balance from lowering the allowance.
    const double income = (after.salesRevenue - before.salesRevenue) +
                          (after.subsidyIncome - before.subsidyIncome) +
                          std::max(0.0, -before.vatAccount);
    if (is > was + income + slack)
        out.push_back("Geld aus dem Nichts an einem Tag: " + std::to_string(is - was) +
                      " ECU, gebucht sind " + std::to_string(income));
}

}  // namespace

// Before must be a copy taken earlier; passing the same object twice would find no difference. A
// drop in the day number ends the comparison at once, as the checks below expect days to be 0 or
// more.
std::vector<std::string> flowViolations(const GameState& before, const GameState& after) {
    std::vector<std::string> out;
    const int days = after.dayNumber - before.dayNumber;
    if (days < 0) {
        out.push_back("dayNumber ging zurück");
        return out;
    }
    checkGoods(before, after, days, out);
    checkOrders(before, after, days, out);
    checkTransports(before, after, days, out);
    checkMoney(before, after, days, out);
    return out;
}
