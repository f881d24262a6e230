// The field list of the save format (state/save_fields.h) against the game
// state: every member of the state is in it, and every field refuses a value
// just outside its domain, naming the field, both when a save is loaded and
// when a state in memory is checked.
#include "state/save_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "state/new_game.h"
#include "state/save_document.h"
#include "text/number_text.h"
#include "text/screen_text.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace saveFields;
using Rule = std::variant<IntRule, RealRule, TextRule>;

// The domain of every field, written down apart from the list: a rule widened
// (or lost) in the list is then caught here. A record's fields are named by the
// first record of their list.
const std::map<std::string, Rule> kDomains = {
    {"dayNumber", IntRule{1, kLastDayNumber}},
    {"calDay", IntRule{1, 31}},
    {"calMonth", IntRule{1, 12}},
    {"calYear", IntRule{1993, 9999}},
    {"mainMenuActive", kFlag},
    {"showMessages", kFlag},
    {"colourDisplay", kFlag},
    {"companyName", TextRule{kCompanyNameLength}},
    {"mainMenuSelection", IntRule{1, 11}},
    {"capital", kMoney},
    {"bankCredit", kMoney},
    {"creditLimit", kMoney},
    {"creditInterestRate", kRate},
    {"depositInterestRate", kRate},
    {"vatRate", kRate},
    {"vatAccount", kMoney},
    {"locationName", TextRule{20}},
    {"facilityKindName", TextRule{30}},
    {"rawMaterialName", TextRule{30}},
    {"goodsName", TextRule{30}},
    {"currencyName", TextRule{30}},
    {"currencySymbol", TextRule{10}},
    {"supplierName", TextRule{30}},
    {"listedCompanyName", TextRule{30}},
    {"customerCityName", TextRule{14}},
    {"distanceKm", nonNegative<int16_t>()},
    {"locationCostFactor", RealRule{kLowestCostFactor, kHighestCostFactor}},
    {"facilityBasePrice", IntRule{1, INT32_MAX}},
    {"rawPriceBase", IntRule{1, INT16_MAX}},
    {"rawDeliveryBase", nonNegative<int16_t>()},
    {"tradePriceBase", IntRule{1, INT16_MAX}},
    {"tradeDeliveryBase", nonNegative<int16_t>()},
    {"ownedFacilities", nonNegative<int8_t>()},
    {"rentedFacilities", nonNegative<int8_t>()},
    {"factoryProduct", IntRule{0, kProducts}},
    {"factoryMachines", nonNegative<int16_t>()},
    {"factoryWorkers", nonNegative<int16_t>()},
    {"factoryDailyOutput", nonNegative<int16_t>()},
    {"machinePrice", kDivisorPrice},
    {"rawStock", nonNegative<int32_t>()},
    {"tradeStock", nonNegative<int32_t>()},
    {"productStock", nonNegative<int32_t>()},
    {"supplierRawSupply", IntRule{1, kSupplyLimit}},
    {"supplierRawPrice", kPrice},
    {"supplierRawDays", nonNegative<int8_t>()},
    {"supplierTradeSupply", IntRule{1, INT16_MAX}},
    {"supplierTradePrice", kPrice},
    {"supplierTradeDays", nonNegative<int8_t>()},
    {"salesPrice", kPrice},
    {"advertisingBudget", RealRule{0, kAdvertisingLimit}},
    {"paymentTermDays", nonNegative<uint8_t>()},
    {"skontoDays", nonNegative<uint8_t>()},
    {"skontoRate", kDiscount},
    {"theftInsurance", kFlag},
    {"fireInsurance", kFlag},
    {"transportInsurance", kFlag},
    {"companyImage", anyValue<int8_t>()},
    {"exchangeRate", kExchangeRate},
    {"exchangeRateMin", kRateBand},
    {"exchangeRateMax", kRateBand},
    {"currencyHolding", kMoney},
    {"sharesHeld", nonNegative<int16_t>()},
    {"sharePrice", kDivisorPrice},
    {"shareIndex", kDivisorPrice},
    {"wageLevel", kDivisorPrice},
    {"monthDepositInterest", kMoney},
    {"salesRevenue", kMoney},
    {"subsidyIncome", kMoney},
    {"monthRentExpense", kMoney},
    {"monthCreditInterest", kMoney},
    {"monthLateInterest", kMoney},
    {"rawMaterialExpenses", kMoney},
    {"tradeGoodsExpenses", kMoney},
    {"penaltyExpenses", kMoney},
    {"monthAdvertisingExpense", kMoney},
    {"monthWageCost", kMoney},
    {"monthOtherPersonnelCost", kMoney},
    {"monthTransportCost", kMoney},
    {"marketInfoCosts", kMoney},
    {"monthInsuranceCost", kMoney},
    {"monthSpaceCost", kMoney},
    {"monthExpenses", kMoney},
    {"monthCancellationCost", kMoney},
    {"donationsMonth", kMoney},
    {"monthIncomeTotal", kMoney},
    {"monthOrderCount", kMonthCount},
    {"monthOrderValue", kMoney},
    {"monthOrderedQty", kMonthCount},
    {"monthDemandQty", kMonthCount},
    {"rawPriceSumPrev", kPriceSumPrev},
    {"tradePriceSumPrev", kPriceSumPrev},
    {"facilityPriceSumPrev", kPriceSumPrev},
    {"machinePriceSumPrev", kPriceSumPrev},
    {"wageLevelPrev", kPriceSumPrev},
    {"exchangeRatePrev", RealRule{0, kHighestExchangeRate}},
    {"inflationRate", RealRule{-kInflationLimit, kInflationLimit}},
    {"rawPriceSumNow", kPriceSumNow},
    {"tradePriceSumNow", kPriceSumNow},
    {"facilityPriceSumNow", kPriceSumNow},
    {"machinePriceSumNow", kPriceSumNow},
    {"wageLevelNow", kPriceSumNow},
    {"crisisCount", IntRule{0, kCrisisSlots}},
    {"crisisLocation", IntRule{0, kLocations}},
    {"crisisCity", IntRule{0, kCustomerTowns}},
    {"rawOrderCount", IntRule{0, kRawOrderCapacity}},
    {"rawOrders[1].item", IntRule{1, kRawMaterials}},
    {"rawOrders[1].location", kLocation},
    {"rawOrders[1].quantity", kQuantity},
    {"rawOrders[1].deliveryDay", kDay},
    {"rawOrders[1].unitPriceLocal", kPrice},
    {"rawOrders[1].invoiceTotalLocal", kPrice},
    {"tradeOrderCount", IntRule{0, kTradeOrderCapacity}},
    {"tradeOrders[1].item", IntRule{1, kTradeGoods}},
    {"tradeOrders[1].location", kLocation},
    {"tradeOrders[1].quantity", kQuantity},
    {"tradeOrders[1].deliveryDay", kDay},
    {"tradeOrders[1].unitPriceLocal", kPrice},
    {"tradeOrders[1].invoiceTotalLocal", kPrice},
    {"transportCount", IntRule{0, kTransportCapacity}},
    {"transports[1].destination", kLocation},
    {"transports[1].goodsKind", IntRule{kTransportRaw, kTransportProduct}},
    {"transports[1].item", IntRule{1, kRawMaterials}},
    {"transports[1].quantity", kQuantity},
    {"transports[1].arrivalDay", kDay},
    {"inquiryCount", IntRule{0, kInquiryCapacity}},
    {"inquiries[1].location", kLocation},
    {"inquiries[1].goods", IntRule{1, kGoods}},
    {"inquiries[1].quantity", kQuantity},
    {"customerOrderCount", IntRule{0, kCustomerOrderCapacity}},
    {"customerOrders[1].location", kLocation},
    {"customerOrders[1].goods", IntRule{1, kGoods}},
    {"customerOrders[1].customer", IntRule{1, kCustomerTowns}},
    {"customerOrders[1].dueDay", kDay},
    {"customerOrders[1].quantity", kQuantity},
    {"customerOrders[1].unitPrice", kPrice},
    {"payableCount", IntRule{0, kPayableCapacity}},
    {"payables[1].kind", IntRule{kPayableRawMaterials, kPayableMachines}},
    {"payables[1].invoiceDay", kDay},
    {"payables[1].dueDay", kDay},
    {"payables[1].skontoDay", kDay},
    {"payables[1].currency", kLocation},
    {"payables[1].amount", kMoney},
    {"payables[1].skontoPercent", kDiscount},
    {"receivableCount", IntRule{0, kReceivableCapacity}},
    {"receivables[1].invoiceDay", kDay},
    {"receivables[1].dueDay", kDay},
    {"receivables[1].skontoDay", kDay},
    {"receivables[1].currency", kLocation},
    {"receivables[1].amount", kMoney},
    {"receivables[1].skontoPercent", kDiscount},
};

// How many members an aggregate has: the most values it can be built from.
struct AnyMember {
    // The compiler deduces T from the member being initialised, so one AnyMember can stand for a
    // member of whatever type. It has no body, so using it in code that runs would fail to link.
    template <class T>
    operator T() const;  // only ever named in unevaluated operands
};
// Counts by trial: starting from no values, it adds one AnyMember at a time until T can no longer
// be brace-initialised with that many. A struct of three members accepts one, two and three values
// and refuses four, so the result is 3. T must be an aggregate. A member of class type takes one
// AnyMember whole and so counts once.
template <class T, class... Members>
constexpr std::size_t memberCount() {
    // Inside requires, one value too many makes the condition false instead of stopping the build,
    // and if constexpr then leaves the next step uninstantiated, which ends the recursion.
    if constexpr (requires { T{Members{}..., AnyMember{}}; })
        return memberCount<T, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

// What the list holds: each field counts one member, each list two (its
// count and its table); and the members each list's records have in it.
struct Entries {
    // In the visitor of the state this counts the state's members; in the one that list() makes
    // for a record, the record's fields.
    std::size_t members = 0;
    std::map<std::string, std::size_t> recordFields;

    // A whole table arrives here as one value and counts once, just as memberCount counts it.
    // Value and rule are ignored.
    template <class T, class R>
    void field(const char*, const T&, const R&) {
        ++members;
    }
    // Takes the same arguments as Probes::list, because visitState calls either visitor alike. The
    // count reaches the visitor only through this call, never through field(), so it has to be
    // added here.
    template <class Record, int N, class Visit>
    void list(const char* name, const char*, const Tab<Record, N>& table, const int16_t&,
              Visit visitRecord) {
        members += 2;
        // A visitor of its own keeps the record's fields out of the state's count.
        Entries record;
        // The first record serves as a sample of its type. Its values are not read, so a list
        // without records does as well.
        visitRecord(record, table[1]);
        recordFields[name] = record.members;
    }
};

// A member added to a struct raises memberCount by itself, but the visited count only once the
// field list names it too, so a forgotten member makes the two numbers differ.
TEST(SaveFields, EveryMemberOfTheStateAndOfItsRecordsIsInTheList) {
    const GameState state;
    Entries entries;
    visitState(entries, state);
    EXPECT_EQ(entries.members, memberCount<GameState>())
        << "a member of GameState is missing in visitState (state/save_fields.h)";
    // Both kinds of purchase order use one record type, hence the same count twice. The maps are
    // compared whole, so a list that is missing here, or missing in the field list, fails as well
    // as a wrong count.
    const std::map<std::string, std::size_t> records = {
        {"rawOrders", memberCount<PurchaseOrder>()},
        {"tradeOrders", memberCount<PurchaseOrder>()},
        {"transports", memberCount<Transport>()},
        {"inquiries", memberCount<CustomerInquiry>()},
        {"customerOrders", memberCount<CustomerOrder>()},
        {"payables", memberCount<Payable>()},
        {"receivables", memberCount<Receivable>()},
    };
    EXPECT_EQ(entries.recordFields, records);
}

// One field of the list, where it sits in a save's document and in the state.
struct Probe {
    std::string name;  // as the domains above name it
    // Differs from the name only for tables: a table x gives "x[1]", a table of tables "x[1][1]".
    // A plain field of a record, such as rawOrders[1].item, has the same name and path.
    std::string path;  // as the loader's message names it: its first element
    // Relative to the document's "/state" object. field() enters one pointer, and the test reads
    // the first.
    std::vector<Json::json_pointer> at;
    // Filled with the list's own rule; the test replaces it with its own domain before deriving
    // values from it.
    Rule rule;
    // In bytes from the start of the state, so the element found in the base state can be found
    // again in a copy of it.
    std::size_t offset = 0;  // of the element in a GameState
    // Keeps the element's C++ type for run time, when putInto must choose how many bytes to write.
    // Real remains when leaf() recognises none of the other types.
    enum class Kind { Int8, UInt8, Int16, Int32, Real, Text } kind = Kind::Real;
};

// A visitor for visitState that turns each field into a Probe. A record's fields are collected by
// a nested Probes which shares the output and the base state, so their offsets too count from the
// start of the whole state. The state visited must be the very object given as base: offsets are
// differences of addresses.
class Probes {
  public:
    // Prefix and JSON path are empty for the state itself; for the first raw order they are
    // "rawOrders[1]." and "/rawOrders/0".
    Probes(const GameState& base, std::vector<Probe>& out, std::string prefix = "",
           std::string json = "")
        : base_(base), out_(out), prefix_(std::move(prefix)), json_(std::move(json)) {}

    template <class T, class R>
    void field(const char* name, const T& value, const R& rule) {
        Probe p;
        p.name = prefix_ + name;
        p.path = p.name;
        p.rule = rule;
        std::string json = json_ + "/" + name;
        // leaf() appends the table indices to both the path and the JSON text, so the pointer can
        // only be built after it.
        leaf(value, p, json);
        p.at.emplace_back(json);
        out_.push_back(std::move(p));
    }
    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, const Tab<Record, N>& table,
              const int16_t& count, Visit visitRecord) {
        // The count is a field of the save in its own right, allowed from 0 to the table's
        // capacity.
        field(countName, count, IntRule{0, N});
        // Tables of the state count from 1, JSON arrays from 0: the record named [1] lies at index
        // 0 in the document.
        Probes record(base_, out_, prefix_ + name + "[1].", json_ + "/" + name + "/0");
        visitRecord(record, table[1]);
    }

  private:
    // Goes down to the first element and calls itself until that is no table any more. Overload
    // resolution prefers this version for a Tab, as the more specialised one; everything else ends
    // in the version below.
    template <class T, int N>
    void leaf(const Tab<T, N>& table, Probe& p, std::string& json) {
        p.path += "[1]";
        json += "/0";
        leaf(table[1], p, json);
    }
    template <class T>
    void leaf(const T& value, Probe& p, std::string&) {
        // This works only because the value has been passed by reference all the way from
        // visitState; the address of a copy would have nothing to do with the base state.
        p.offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&value) -
                                            reinterpret_cast<const char*>(&base_));
        // At most one of these types matches. A double matches none and keeps the default, Real.
        if constexpr (std::is_same_v<T, int8_t>) p.kind = Probe::Kind::Int8;
        if constexpr (std::is_same_v<T, uint8_t>) p.kind = Probe::Kind::UInt8;
        if constexpr (std::is_same_v<T, int16_t>) p.kind = Probe::Kind::Int16;
        if constexpr (std::is_same_v<T, int32_t>) p.kind = Probe::Kind::Int32;
        if constexpr (std::is_same_v<T, ScreenText>) p.kind = Probe::Kind::Text;
    }

    const GameState& base_;
    std::vector<Probe>& out_;
    std::string prefix_;
    std::string json_;
};

// A new game with one record in every list, so that every field is in its save.
GameState baseState() {
    GameState s;
    // A fixed seed, so the random numbers behind the new game are the same in every run.
    Rng rng(21);
    startNewGame(s, rng);
    s.companyName = cp437("Feld & Co");
    // The amounts agree with each other: 100 * 950.5 is 95050, and 1.14 times that is 108357. The
    // trade order follows the same sum, 30 * 4000 * 1.14 = 136800.
    appendRecord(s.rawOrders, s.rawOrderCount, PurchaseOrder{1, 2, 100, 10, 950.5, 108357.0});
    appendRecord(s.tradeOrders, s.tradeOrderCount, PurchaseOrder{2, 5, 30, 12, 4000.0, 136800.0});
    // A transport of raw material, which suits the domain above that bounds transports[1].item by
    // kRawMaterials.
    appendRecord(s.transports, s.transportCount, Transport{3, kTransportRaw, 2, 40, 15});
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{7, 5, 120});
    appendRecord(s.customerOrders, s.customerOrderCount, CustomerOrder{2, 1, 3, 30, 25, 4100.0});
    appendRecord(s.payables, s.payableCount, Payable{1, 5, 35, 15, 4, 22000.0, 2.0});
    appendRecord(s.receivables, s.receivableCount, Receivable{6, 36, 16, 2, 116850.0, 2.0});
    s.crisisCount = 1;
    s.crisisLocation[1] = 3;
    s.crisisCity[1] = 2;
    return s;
}

// A value just outside a domain, as the save holds it, and the loader's message.
struct Outside {
    Json value;
    // Compared word for word, with the loader's error and with the refusal of the state in memory
    // alike.
    std::string told;
    std::optional<double> number;  // to put into a state, when it is a number
};

// A numeric domain gives two values, one below and one above; a text gives one, since only its
// length has a limit. For calMonth, 1 to 12, these are 0 and 13, the first told as "Wert 0
// außerhalb 1..12".
std::vector<Outside> justOutside(const Probe& p) {
    const std::string field = "Beschädigtes Feld " + p.path + ": ";
    std::vector<Outside> values;
    if (const auto* r = std::get_if<IntRule>(&p.rule)) {
        const std::string range = std::to_string(r->lo) + ".." + std::to_string(r->hi);
        for (const int64_t v : {r->lo - 1, r->hi + 1})
            values.push_back({v, field + "Wert " + std::to_string(v) + " außerhalb " + range,
                              static_cast<double>(v)});
    } else if (const auto* real = std::get_if<RealRule>(&p.rule)) {
        const std::string range =
            shortestNumberText(real->lo) + ".." + shortestNumberText(real->hi);
        // The step is a billionth of the bound, but at least 1e-9. A relative step alone would be
        // zero at a bound of 0, and a fixed 1e-9 alone would be lost in rounding at a large one:
        // at 1e12 the step is 1000, at 0 it is 1e-9.
        for (const double v : {real->lo - std::max(std::abs(real->lo) * 1e-9, 1e-9),
                               real->hi + std::max(std::abs(real->hi) * 1e-9, 1e-9)})
            values.push_back(
                {v, field + "Wert " + shortestNumberText(v) + " außerhalb " + range, v});
    } else {
        // One character over the limit: locationName with its 20 gets 21 letters, told as "21
        // statt höchstens 20 Zeichen".
        const int n = std::get<TextRule>(p.rule).maxLength + 1;
        values.push_back({std::string(static_cast<std::size_t>(n), 'x'),
                          field + "Text zu lang (" + std::to_string(n) + " statt höchstens " +
                              std::to_string(n - 1) + " Zeichen)",
                          std::nullopt});
    }
    return values;
}

// Writes v as a T at the offset. Returns false, with the state untouched, when T cannot hold it.
template <class T>
bool put(GameState& s, std::size_t offset, double v) {
    // This must come before the cast, as converting a double outside T's range is undefined. A
    // double holds the limits of all four integer types used here exactly. A -1 meant for a
    // uint8_t ends here, as does 32768 for an int16_t.
    if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
        v > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
    *reinterpret_cast<T*>(reinterpret_cast<char*>(&s) + offset) = static_cast<T>(v);
    return true;
}

// The value in a state in memory, where the field's type can hold it.
bool putInto(GameState& s, const Probe& p, const Outside& o) {
    // Each numeric kind dereferences o.number, so the caller must make sure it is set; only Text
    // does without it and takes its letters from o.value.
    switch (p.kind) {
        case Probe::Kind::Int8:
            return put<int8_t>(s, p.offset, *o.number);
        case Probe::Kind::UInt8:
            return put<uint8_t>(s, p.offset, *o.number);
        case Probe::Kind::Int16:
            return put<int16_t>(s, p.offset, *o.number);
        case Probe::Kind::Int32:
            return put<int32_t>(s, p.offset, *o.number);
        // No range check is needed: the value is a double already.
        case Probe::Kind::Real:
            *reinterpret_cast<double*>(reinterpret_cast<char*>(&s) + p.offset) = *o.number;
            return true;
        case Probe::Kind::Text:
            *reinterpret_cast<ScreenText*>(reinterpret_cast<char*>(&s) + p.offset) =
                ScreenText::ascii(o.value.get<std::string>());
            return true;
    }
    return false;
}

// Each field is damaged alone, in a fresh copy, first in the save's document and then in a state
// in memory, and both must give the same message.
TEST(SaveFields, AValueJustOutsideItsDomainIsRefusedNamingTheField) {
    const GameState base = baseState();
    std::string error;
    // The time stamp is a fixed number, so the save does not depend on the clock.
    const auto text = saveText(base, 1798000000, error);
    // Ends the test at once, because everything below needs the text.
    ASSERT_TRUE(text) << error;
    const Json document = Json::parse(*text);

    std::vector<Probe> probes;
    Probes collect(base, probes);
    // The collector and the visit get the same object, as the offsets require.
    visitState(collect, base);
    // Used as a set of names; the value is always true.
    std::map<std::string, bool> seen;
    for (const Probe& p : probes) {
        const auto domain = kDomains.find(p.name);
        // A field new to the list but without a domain here is reported, and the remaining fields
        // are still tested.
        if (domain == kDomains.end()) {
            ADD_FAILURE() << p.name << " has no domain in this test";
            continue;
        }
        seen[p.name] = true;
        Probe expected = p;
        // The values come from this test's domain, not from the list's rule. Were the list to
        // allow month 13, values derived from its rule would start at 14 and miss it, while 13
        // from here would load and fail the test.
        expected.rule = domain->second;
        for (const Outside& o : justOutside(expected)) {
            Json damaged = document;
            damaged["/state"_json_pointer / p.at.front()] = o.value;
            // The edited text is sealed anew so that the loader gets as far as the field and
            // refuses it for its value.
            const auto resealed = resealSaveText(damaged.dump(1) + "\n");
            ASSERT_TRUE(resealed) << p.path;
            const LoadResult loaded = parseSaveText(*resealed);
            EXPECT_FALSE(loaded.state) << p.path << " = " << o.value.dump() << " loaded";
            EXPECT_EQ(loaded.error, o.told);

            GameState inMemory = base;
            // Without a number only a text can be put into a state.
            if (o.number || p.kind == Probe::Kind::Text) {
                // A value the field's type cannot hold can occur in a save but not in memory, so
                // only the loader is tested with it.
                if (!putInto(inMemory, p, o)) continue;
                EXPECT_EQ(stateRefusal(inMemory).value_or("(angenommen)"), o.told);
            }
        }
    }
    // The opposite direction to the missing-domain check above: only names found in kDomains enter
    // seen, so equal sizes mean every domain was met by a field.
    EXPECT_EQ(seen.size(), kDomains.size()) << "a domain of this test names no field of the list";
}

}  // namespace
