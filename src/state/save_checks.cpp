/*
 * Holds a game state to the rules of the field list in two ways: by moving stray values back into
 * range, or by refusing the state with a German message that names the first bad field. Both run
 * as visitors through visitState or through the visit function of a single record. Clamp changes
 * values in place, while Check leaves the state alone and stops at the first breach by an
 * exception. Conditions that tie several fields together are left to checkRelations, which counts
 * on the single-field checks having passed.
 */
#include <cmath>
#include <string>
#include <type_traits>

#include "state/calendar.h"
#include "state/domains.h"
#include "state/goods.h"
#include "state/save_document.h"
#include "state/save_internal.h"

using namespace saveFields;

namespace {

// Moves each value into its rule's range; texts are left as they are.
class Clamp {
  public:
    // Both bounds are inclusive: under the rule 1..31 a 40 becomes 31 and a 0 becomes 1. The
    // bounds must fit T, or the cast back would change them.
    template <class T>
    requires std::is_integral_v<T>
    void field(const char*, T& value, const IntRule& rule) {
        const int64_t v = value;
        value = static_cast<T>(v < rule.lo ? rule.lo : v > rule.hi ? rule.hi : v);
    }
    // NaN compares false with both bounds and stays as it is; Check is what reports it.
    void field(const char*, double& value, const RealRule& rule) {
        if (value < rule.lo) value = rule.lo;
        if (value > rule.hi) value = rule.hi;
    }
    void field(const char*, ScreenText&, const TextRule&) {}
    // An element that is itself a table comes back to this overload, so tables of several
    // dimensions are clamped down to their single values.
    template <class T, int N, class Rule>
    void field(const char* name, Tab<T, N>& table, const Rule& rule) {
        for (int i = 1; i <= N; ++i) field(name, table[i], rule);
    }

    // Records are kept within where they are made or changed, not every day.
    template <class Record, int N, class Visit>
    void list(const char*, const char*, Tab<Record, N>&, const int16_t&, Visit) {}
};

// The reader's rules applied to a state in memory, with the reader's messages; the
// path of a field is only spelt out when it is wrong.
class Check {
  public:
    Check() = default;
    // Keeps a pointer to the parent, which must outlive this object; in list() the record's Check
    // lives for one pass of the loop.
    Check(const Check* parent, const char* list, int index)
        : parent_(parent), list_(list), index_(index) {}

    template <class T, class Rule>
    void field(const char* name, const T& value, const Rule& rule) {
        check(value, rule, [&] { return pathOf(name); });
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, const Tab<Record, N>& table,
              const int16_t& count, Visit visitRecord) {
        // The record layout is the writer's own; the count and the values can go wrong.
        field(countName, count, IntRule{0, N});
        // A count outside 0..N has already thrown, so table[i] stays inside the table. Slots above
        // the count are not looked at.
        for (int i = 1; i <= count; ++i) {
            Check record(this, name, i);
            visitRecord(record, table[i]);
        }
    }

  private:
    // Builds the path from the outermost list inwards: the root gives "", the third transport
    // "transports[3].", and pathOf("item") then "transports[3].item".
    std::string prefix() const {
        if (!parent_) return "";
        return parent_->prefix() + list_ + "[" + std::to_string(index_) + "].";
    }
    std::string pathOf(const char* name) const { return prefix() + name; }

    template <class T, class Path>
    requires std::is_integral_v<T>
    static void check(T value, const IntRule& rule, Path path) {
        if (value < rule.lo || value > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + std::to_string(value) + " außerhalb " +
                 rangeText(rule));
    }
    template <class Path>
    static void check(double value, const RealRule& rule, Path path) {
        // Must come before the range test: NaN would pass both comparisons below.
        if (!std::isfinite(value)) fail("Beschädigtes Feld " + path() + ": keine Zahl");
        if (value < rule.lo || value > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + numberText(value) + " außerhalb " +
                 rangeText(rule));
    }
    template <class Path>
    static void check(const ScreenText& value, const TextRule& rule, Path path) {
        if (static_cast<int>(value.size()) > rule.maxLength)
            fail("Beschädigtes Feld " + path() + ": Text zu lang (" + std::to_string(value.size()) +
                 " statt höchstens " + std::to_string(rule.maxLength) + " Zeichen)");
        // The cast matters where char is signed: codes from 128 up would be negative and fall
        // below kFirstTextCode.
        for (char c : value)
            if (static_cast<uint8_t>(c) < kFirstTextCode)
                fail("Beschädigtes Feld " + path() + ": unzulässiges Zeichen im Text");
    }
    // Each level adds its index to the path, so a bad value in a nested table is reported as, say,
    // distanceKm[2][5].
    template <class T, int N, class Rule, class Path>
    static void check(const Tab<T, N>& table, const Rule& rule, Path path) {
        for (int i = 1; i <= N; ++i)
            check(table[i], rule, [&] { return path() + "[" + std::to_string(i) + "]"; });
    }

    const Check* parent_ = nullptr;
    const char* list_ = "";
    int index_ = 0;
};

}  // namespace

namespace saveFields {

// Run this after the field checks: it passes calMonth to daysInMonth and uses the counts as loop
// bounds without testing them again.
void checkRelations(const GameState& s) {
    // The field rule allows 1..31 in every month; 30 February gets through there and is caught
    // here.
    if (s.calDay > daysInMonth(s.calMonth, s.calYear))
        fail("Beschädigtes Feld calDay: kein Tag des Monats " + std::to_string(s.calMonth));

    for (int i = 1; i <= kLocations; ++i) {
        if (s.distanceKm[i][i] != 0)
            fail("Beschädigtes Feld distanceKm[" + std::to_string(i) + "][" + std::to_string(i) +
                 "]: nicht 0");
        // j stays below i, so each pair of locations is compared once.
        for (int j = 1; j < i; ++j)
            if (s.distanceKm[i][j] != s.distanceKm[j][i])
                fail("Beschädigtes Feld distanceKm[" + std::to_string(i) + "][" +
                     std::to_string(j) + "]: nicht symmetrisch");
    }
    // The field rule lets exchangeRatePrev go down to 0; that remains allowed at the ECU
    // locations, where no rate is needed.
    for (int l = 1; l <= kLocations; ++l) {
        // The financial report divides by the rate of the last closing.
        if (!isEcuLocation(l) && s.exchangeRatePrev[l] < kLowestExchangeRate)
            fail("Beschädigtes Feld exchangeRatePrev[" + std::to_string(l) + "]: Wert " +
                 numberText(s.exchangeRatePrev[l]) + " außerhalb " +
                 rangeText(RealRule{kLowestExchangeRate, kHighestExchangeRate}));
        if (isEcuLocation(l) && s.exchangeRate[l] != 1.0)
            fail("Beschädigtes Feld exchangeRate[" + std::to_string(l) + "]: nicht 1");
        if (factoryCount(s, l) > kFactorySlots)
            fail("Beschädigtes Feld rentedFacilities[" + std::to_string(l) +
                 "][6]: mehr als 4 Fertigungsgebäude");
    }

    // Equal delivery days are in order: 5, 5, 7 passes, while 5, 7, 6 fails at entry 3.
    // insertPurchaseOrder keeps this order and the day step relies on it.
    auto checkSorted = [](const auto& orders, int count, const char* name) {
        for (int i = 2; i <= count; ++i)
            if (orders[i].deliveryDay < orders[i - 1].deliveryDay)
                fail(std::string("Beschädigtes Feld ") + name + "[" + std::to_string(i) +
                     "]: nicht nach deliveryDay sortiert");
    };
    checkSorted(s.rawOrders, s.rawOrderCount, "rawOrders");
    checkSorted(s.tradeOrders, s.tradeOrderCount, "tradeOrders");

    for (int i = 1; i <= s.transportCount; ++i) {
        const Transport& t = s.transports[i];
        // goodsKind is already known to be one of the three kinds, so the last branch means
        // products.
        const int items = t.goodsKind == kTransportRaw     ? kRawMaterials
                          : t.goodsKind == kTransportTrade ? kTradeGoods
                                                           : kProducts;
        if (t.item > items)
            fail("Beschädigtes Feld transports[" + std::to_string(i) + "].item: Wert " +
                 std::to_string(t.item) + " außerhalb 1.." + std::to_string(items));
    }

    // Slots in use need a real location and town. With a count of 2, a 0 in slot 2 is refused, but
    // a 0 in slot 3 is fine.
    for (int i = 1; i <= s.crisisCount; ++i) {
        if (s.crisisLocation[i] < 1)
            fail("Beschädigtes Feld crisisLocation[" + std::to_string(i) +
                 "]: Wert 0 außerhalb 1..8");
        if (s.crisisCity[i] < 1)
            fail("Beschädigtes Feld crisisCity[" + std::to_string(i) + "]: Wert 0 außerhalb 1..4");
    }
}

}  // namespace saveFields

// Leaves the lists and the relations between fields untouched, so a clamped state can still be
// refused by stateRefusal.
void keepWithinDomains(GameState& state) {
    Clamp c;
    visitState(c, state);
}

// Any class other than raw materials gets the item range of trade goods; products have no order
// book.
void keepWithinDomains(PurchaseOrder& order, GoodsClass cls) {
    Clamp c;
    visitPurchaseOrder(c, order, cls == GoodsClass::RawMaterial ? kRawMaterials : kTradeGoods);
}
// The item is held to 1..kRawMaterials whatever the goods kind; the tighter limit for trade goods
// and products is tested in checkRelations.
void keepWithinDomains(Transport& transport) {
    Clamp c;
    visitTransport(c, transport);
}
void keepWithinDomains(CustomerInquiry& inquiry) {
    Clamp c;
    visitInquiry(c, inquiry);
}
void keepWithinDomains(CustomerOrder& order) {
    Clamp c;
    visitCustomerOrder(c, order);
}
void keepWithinDomains(Payable& payable) {
    Clamp c;
    visitPayable(c, payable);
}
void keepWithinDomains(Receivable& receivable) {
    Clamp c;
    visitReceivable(c, receivable);
}

// Catches LoadFailure and nothing else, and returns the message of the first breach; later ones
// show up once that one is gone.
std::optional<std::string> stateRefusal(const GameState& state) {
    try {
        Check c;
        visitState(c, state);
        checkRelations(state);
    } catch (const LoadFailure& f) {
        return f.message;
    }
    return std::nullopt;
}
