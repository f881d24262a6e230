/*
 * Checks how the game treats save documents whose values sit at or beyond the permitted ranges.
 * One busy company is built and turned into JSON, and each table case edits a copy of its state,
 * seals the text again and parses it. The parser must then either refuse with an exact message, or
 * hand back a state that is played for a year with the validity rules checked after each day. A
 * save service kept in memory takes the monthly autosaves and gathers their refusals. A separate
 * test shifts a new game to the last calendar day to cover the whole span of months.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/day_step.h"
#include "sim/time_shift.h"
#include "state/calendar.h"
#include "state/domains.h"
#include "state/save_document.h"
#include "support/busy_company.h"
#include "support/test_game.h"

namespace {

using Json = nlohmann::ordered_json;

// A fixed save time, so that the text written does not depend on when the tests run.
constexpr int64_t kSavedAt = 1798000000;

// A busy company a week into the game, as a save. Its lists are cut short to keep
// the many saves of the tests quick; the stand-in player fills them while playing.
Json busySave() {
    GameState s;
    Rng player(99);
    busy::setUpBusyCompany(s, player);
    auto cut = [](auto& table, int16_t& count) {
        // The tables count from 1, so clearing starts at 21 and keeps entries 1 to 20. The cleared
        // tail and the lowered count belong together: a count of 35 becomes 20 and entries 21 to
        // 35 are blanked, while a count of 12 stays 12.
        for (int i = 21; i <= table.size(); ++i) table[i] = {};
        count = std::min<int16_t>(count, 20);
    };
    cut(s.rawOrders, s.rawOrderCount);
    cut(s.tradeOrders, s.tradeOrderCount);
    cut(s.transports, s.transportCount);
    cut(s.customerOrders, s.customerOrderCount);
    cut(s.payables, s.payableCount);
    cut(s.receivables, s.receivableCount);
    // The calendar fields are derived from the day number, so it has to be set before computeDate
    // runs.
    s.dayNumber = 8;
    computeDate(s, s.dayNumber);
    std::string error;
    // value() throws if saveText refuses the state, so an unsaveable starting company stops the
    // tests here and not in some later case.
    return Json::parse(saveText(s, kSavedAt, error).value());
}

// Everything of the state on every location (or every goods).
void setEvery(Json& table, const Json& value) {
    // Goes down through nested arrays until it reaches plain values, so one call fills a flat list
    // as well as a table of locations by goods. The reference matters, because a copy would leave
    // the document unchanged.
    for (auto& v : table) {
        if (v.is_array())
            setEvery(v, value);
        else
            v = value;
    }
}

// Autosaves checked with the loader's own rules without writing the text, quick
// enough for every month of the calendar; every `fullEvery`th (if any) is written
// and read back in full.
class CheckedSaves : public SaveService {
  public:
    // With the default of 0 no autosave is written as text; each is only checked by stateRefusal.
    explicit CheckedSaves(int fullEvery = 0) : fullEvery_(fullEvery) {}
    std::optional<std::string> unavailableReason() override { return std::nullopt; }
    SaveResult save(const GameState& state, int) override {
        SaveResult r;
        // The comma operator counts the save before the test, so numbering starts at 1 and with
        // 120 the first full write is save 120. The check for a positive interval must come first,
        // since it keeps the modulo from dividing by zero.
        if (++saves, fullEvery_ > 0 && saves % fullEvery_ == 0) {
            r.ok = saveText(state, kSavedAt, r.error).has_value();
        } else {
            const auto why = stateRefusal(state);
            r.ok = !why;
            if (why) r.error = *why;
        }
        // A refused autosave does not stop the game here; its reason is kept for the test to look
        // at when play is over.
        if (!r.ok) refusals.push_back(r.error);
        return r;
    }
    // Reports each slot as free, since the service keeps no states that could be handed back.
    LoadResult load(int) override {
        LoadResult free;
        free.error = "Dieser Platz ist frei.";
        return free;
    }
    SlotSummary slotSummary(int) override { return {}; }

    // Counts attempts, refused ones included, so the tests can tell a skipped autosave from a
    // failed one.
    int saves = 0;
    std::vector<std::string> refusals;

  private:
    int fullEvery_;
};

// One row of the table. The craft function edits the "state" object of the document in place, and
// a refusal text is compared letter for letter. JSON indices start at 0 but the messages count
// from 1, so an edit of rawPriceBase[0] is reported as rawPriceBase[1].
struct ExtremeCase {
    const char* what;
    std::function<void(Json& state)> craft;
    const char* refusal;  // nullptr: the save loads and must keep running
};

// Plays a year as the time shift does, the stand-in player keeping the lists full.
// Every day must end in a state that saves, and so must the year's autosaves.
void playAYear(TestGame& t, CheckedSaves& saves, const std::string& what) {
    Rng player(5);
    GameState& s = t.state();
    // With the menu closed and messages off, the day steps run as in a time shift.
    s.mainMenuActive = 0;
    s.showMessages = 0;
    // Capped at the end of the calendar. From day 8 the target is day 373, a span that crosses
    // twelve month starts and so gives the twelve autosaves expected below.
    const int last = std::min(s.dayNumber + 365, kLastDayNumber);
    while (s.dayNumber < last) {
        // Refilled before each step, because finished orders and paid invoices would otherwise
        // leave the lists empty. A stock of at least 16 spaces is waiting too, so a page that asks
        // for a key finds one.
        busy::keepBusy(s, player);
        while (t.console().pendingKeys() < 16) t.console().pushByte(' ');
        runDayStep(t.game());
        // Checked daily and not just at month ends, so a failure names the first day on which the
        // state went out of range.
        const auto why = stateRefusal(s);
        ASSERT_FALSE(why) << what << " on day " << s.dayNumber << ": " << *why;
    }
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(saves.refusals.empty()) << what << ": " << saves.refusals.front();
    EXPECT_EQ(saves.saves, 12) << what;
    std::string error;
    EXPECT_TRUE(saveText(s, kSavedAt, error)) << what << ": " << error;
}

// The largest finite double; it is a valid JSON number, so only the range check can turn it down.
constexpr double kHuge = 1.7976931348623157e308;

// Saves as a hostile editor or an unlucky long game would leave them: each is either
// refused with the field and its range, or it loads and the game runs on with it.
const ExtremeCase kCases[] = {
    // The values that once loaded and then broke the game.
    {"no wages", [](Json& s) { s["wageLevel"] = 0; },
     "Beschädigtes Feld wageLevel: Wert 0 außerhalb 1e-06..1e+30"},
    {"free steel", [](Json& s) { s["rawPriceBase"][0] = 0; },
     "Beschädigtes Feld rawPriceBase[1]: Wert 0 außerhalb 1..32767"},
    {"free printers", [](Json& s) { s["tradePriceBase"][1] = 0; },
     "Beschädigtes Feld tradePriceBase[2]: Wert 0 außerhalb 1..32767"},
    {"no steel prices last month", [](Json& s) { s["rawPriceSumPrev"][0] = 0; },
     "Beschädigtes Feld rawPriceSumPrev[1]: Wert 0 außerhalb 1e-06..1e+32"},
    {"no trade prices last month", [](Json& s) { s["tradePriceSumPrev"][3] = 0; },
     "Beschädigtes Feld tradePriceSumPrev[4]: Wert 0 außerhalb 1e-06..1e+32"},
    {"no wages last month", [](Json& s) { s["wageLevelPrev"] = 0; },
     "Beschädigtes Feld wageLevelPrev: Wert 0 außerhalb 1e-06..1e+32"},
    {"no share index", [](Json& s) { s["shareIndex"] = 0; },
     "Beschädigtes Feld shareIndex: Wert 0 außerhalb 1e-06..1e+30"},
    {"no dollar rate last month", [](Json& s) { s["exchangeRatePrev"][3] = 0; },
     "Beschädigtes Feld exchangeRatePrev[4]: Wert 0 außerhalb 1e-06..1e+12"},
    {"runaway inflation", [](Json& s) { s["inflationRate"] = 1e308; },
     "Beschädigtes Feld inflationRate: Wert 1e+308 außerhalb -50..50"},
    {"runaway deflation", [](Json& s) { s["inflationRate"] = -1e308; },
     "Beschädigtes Feld inflationRate: Wert -1e+308 außerhalb -50..50"},
    {"the largest capital", [](Json& s) { s["capital"] = kHuge; },
     "Beschädigtes Feld capital: Wert 1.7976931348623157e+308 außerhalb -1e+30..1e+30"},
    {"negative VAT", [](Json& s) { s["vatRate"] = -100; },
     "Beschädigtes Feld vatRate: Wert -100 außerhalb 0..1000"},
    {"subnormal dollar", [](Json& s) { s["exchangeRate"][3] = 5e-324; },
     "Beschädigtes Feld exchangeRate[4]: Wert 5e-324 außerhalb 1e-06..1e+12"},
    {"demand at the 32-bit top", [](Json& s) { s["monthDemandQty"][0] = 2147483647; },
     "Beschädigtes Feld monthDemandQty[1]: Wert 2147483647 außerhalb 0..1000000000"},
    {"supply near 2^31", [](Json& s) { s["supplierRawSupply"][2][3] = 2147480000; },
     "Beschädigtes Feld supplierRawSupply[3][4]: Wert 2147480000 außerhalb 1..1000000"},
    {"advertising 2e13", [](Json& s) { s["advertisingBudget"][1] = 2e13; },
     "Beschädigtes Feld advertisingBudget[2]: Wert 2e+13 außerhalb 0..1e+12"},
    {"free machines", [](Json& s) { s["machinePrice"][2] = 0; },
     "Beschädigtes Feld machinePrice[3]: Wert 0 außerhalb 1e-06..1e+30"},
    {"worthless shares", [](Json& s) { s["sharePrice"][5] = -3; },
     "Beschädigtes Feld sharePrice[6]: Wert -3 außerhalb 1e-06..1e+30"},
    {"skonto over 100 %", [](Json& s) { s["receivables"][0]["skontoPercent"] = 150; },
     "Beschädigtes Feld receivables[1].skontoPercent: Wert 150 außerhalb 0..100"},

    // At the edges of the ranges: the game must live with them.
    {"capital at the top", [](Json& s) { s["capital"] = kMoneyLimit; }, nullptr},
    {"capital at the bottom",
     [](Json& s) {
         s["capital"] = -kMoneyLimit;
         // The debt is set to its limit as well, so interest on a full credit falls on a capital
         // that is already at its lowest value.
         s["bankCredit"] = kMoneyLimit;
     },
     nullptr},
    {"rates at the top",
     [](Json& s) {
         s["creditInterestRate"] = kRateLimit;
         s["depositInterestRate"] = kRateLimit;
         s["vatRate"] = kRateLimit;
         // A tenth of the 1e30 named in the capital refusal above: large enough for top rates to
         // produce huge interest, yet itself within the range.
         s["capital"] = 1e29;
     },
     nullptr},
    {"VAT at zero", [](Json& s) { s["vatRate"] = 0; }, nullptr},
    {"inflation at the top", [](Json& s) { s["inflationRate"] = kInflationLimit; }, nullptr},
    {"inflation at the bottom", [](Json& s) { s["inflationRate"] = -kInflationLimit; }, nullptr},
    {"last month's prices tiny",
     [](Json& s) {
         // These sums are the divisors of the monthly indices, so tiny values drive the indices up
         // as far as the ranges allow.
         setEvery(s["rawPriceSumPrev"], kSmallestPrice);
         setEvery(s["facilityPriceSumPrev"], kSmallestPrice);
         s["machinePriceSumPrev"] = kSmallestPrice;
         s["wageLevelPrev"] = kSmallestPrice;
         s["shareIndex"] = kSmallestPrice;
         setEvery(s["exchangeRatePrev"], kLowestExchangeRate);
         s["calDay"] = 31;  // the closing comes tomorrow
     },
     nullptr},
    {"last month's prices huge",
     [](Json& s) {
         setEvery(s["rawPriceSumPrev"], kPriceSumLimit);
         s["wageLevelPrev"] = kPriceSumLimit;
     },
     nullptr},
    {"currencies at both ends of the range",
     [](Json& s) {
         // Both edges of the band equal the top value, which leaves the rate a band of zero width.
         // The next currency gets the same at the bottom, and the third has a band of zero under a
         // rate that is not zero.
         s["exchangeRate"][2] = kHighestExchangeRate;
         s["exchangeRateMax"][2] = kHighestRateBand;
         s["exchangeRateMin"][2] = kHighestRateBand;
         s["exchangeRate"][3] = kLowestExchangeRate;
         s["exchangeRateMin"][3] = kLowestRateBand;
         s["exchangeRateMax"][3] = kLowestRateBand;
         s["exchangeRate"][4] = kLowestExchangeRate;
         s["exchangeRateMin"][4] = 0;
         s["exchangeRateMax"][4] = 0;
     },
     nullptr},
    {"every invoice huge and late",
     [](Json& s) {
         for (auto& p : s["payables"]) {
             p["amount"] = kMoneyLimit;
             // Day 0 lies before the save's day 8, so each payable is already overdue when play
             // begins.
             p["dueDay"] = 0;
         }
         for (auto& r : s["receivables"]) r["amount"] = kMoneyLimit;
         setEvery(s["currencyHolding"], kMoneyLimit);
         // Foreign money is divided by its rate to get ECU, so the lowest rate makes the limit
         // holding worth the most: 1e30 / 1e-6 gives 1e36.
         s["exchangeRate"][5] = kLowestExchangeRate;
     },
     nullptr},
    {"supplies at the top", [](Json& s) { setEvery(s["supplierRawSupply"], kSupplyLimit); },
     nullptr},
    {"supplies at the bottom",
     [](Json& s) {
         setEvery(s["supplierRawSupply"], 1);
         setEvery(s["supplierTradeSupply"], 1);
         // 32767 is the top of a 16-bit count, set here against supplies of 1, the lowest amount
         // the supply range accepts.
         setEvery(s["rawDeliveryBase"], 32767);
         setEvery(s["tradeDeliveryBase"], 32767);
     },
     nullptr},
    {"demand and orders at the top",
     [](Json& s) {
         setEvery(s["monthDemandQty"], kMonthCountLimit);
         setEvery(s["monthOrderedQty"], kMonthCountLimit);
         s["monthOrderCount"] = kMonthCountLimit;
     },
     nullptr},
    {"advertising at the top", [](Json& s) { setEvery(s["advertisingBudget"], kAdvertisingLimit); },
     nullptr},
    {"two owned factories at the price cap",
     [](Json& s) {
         setEvery(s["facilityBasePrice"], INT32_MAX);
         setEvery(s["locationCostFactor"], kHighestCostFactor);
         // Index 5 is one kind of facility, with two owned and two rented at each location at
         // first. The first location is then changed to four owned and none rented, so the sum
         // stays at 4 there too.
         for (auto& l : s["ownedFacilities"]) l[5] = 2;
         for (auto& l : s["rentedFacilities"]) l[5] = 2;
         // Fills the whole first row with 127, so it must come before the line that sets index 5
         // to 4, which it would otherwise overwrite.
         setEvery(s["ownedFacilities"][0], 127);
         s["ownedFacilities"][0][5] = 4;
         s["rentedFacilities"][0][5] = 0;
     },
     nullptr},
    {"cheapest facilities",
     [](Json& s) {
         setEvery(s["facilityBasePrice"], 1);
         setEvery(s["locationCostFactor"], kLowestCostFactor);
     },
     nullptr},
    {"stores full to the 32-bit top",
     [](Json& s) {
         setEvery(s["rawStock"], INT32_MAX);
         setEvery(s["tradeStock"], INT32_MAX);
         setEvery(s["productStock"], INT32_MAX);
         setEvery(s["factoryDailyOutput"], 32767);
         setEvery(s["factoryWorkers"], 32767);
         setEvery(s["factoryMachines"], 32767);
     },
     nullptr},
    {"prices and wages at the ends",
     [](Json& s) {
         setEvery(s["sharePrice"], kSmallestPrice);
         // Set after the fill, so one share stands at the top of the range while the others stay
         // at the bottom.
         s["sharePrice"][0] = kMoneyLimit;
         setEvery(s["sharesHeld"], 32767);
         setEvery(s["machinePrice"], kSmallestPrice);
         // With the 32767 workers set below, a single factory in use would cost about 3.3e34 in
         // wages, far above the 1e30 money range.
         s["wageLevel"] = kMoneyLimit;
         setEvery(s["factoryWorkers"], 32767);
         setEvery(s["salesPrice"], kMoneyLimit);
     },
     nullptr},
    {"image at the top", [](Json& s) { s["companyImage"] = 127; }, nullptr},
    {"image at the bottom", [](Json& s) { s["companyImage"] = -128; }, nullptr},
    // Records made from them overflow the money range: each is kept within as it is made.
    {"sales prices at the limit", [](Json& s) { setEvery(s["salesPrice"], kMoneyLimit); }, nullptr},

};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.what;
}

class ExtremeSave : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeSave, IsRefusedByNameOrLoadsAndRunsForAYear) {
    // Built once and shared by the cases, as setting up the company is the costly part. Each case
    // edits its own copy, so no edit reaches the next one.
    static const Json base = busySave();
    const ExtremeCase& c = GetParam();
    Json doc = base;
    c.craft(doc["state"]);
    // Editing the JSON changes the sealed text, so it is sealed again before parsing; the answer
    // then concerns the edited field.
    const LoadResult loaded = parseSaveText(resealSaveText(doc.dump(1)).value());
    if (c.refusal) {
        EXPECT_FALSE(loaded.state);
        EXPECT_EQ(loaded.error, c.refusal);
        return;
    }
    ASSERT_TRUE(loaded.state) << loaded.error;
    // Declared before the game that uses it, so it is destroyed after it.
    CheckedSaves saves;
    TestGame t(7, saves);
    t.state() = *loaded.state;
    playAYear(t, saves, c.what);
}

// GoogleTest wants names of letters and digits that are unique within the suite. Other characters
// are dropped and the letter after them is raised: "skonto over 100 %" becomes SkontoOver100. Two
// descriptions that differ only in punctuation or spacing would clash.
std::string caseName(const ::testing::TestParamInfo<ExtremeCase>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p; ++p) {
        const char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeSave, ::testing::ValuesIn(kCases), caseName);

// The whole calendar, as a player who time-shifts to its last day sees it: every
// month's autosave works, and the last day saves too.
TEST(ExtremeSaves, AFreshGameTimeShiftedToTheLastDayStaysSaveableEveryMonth) {
    // Of the 1076 autosaves, numbers 120, 240 and so on up to 960 are written as text, eight in
    // all; the others are checked by the rules alone.
    CheckedSaves saves(120);
    TestGame t(3, saves);
    t.state().showMessages = 0;
    // The target date as day, month and year without separators: 18.09.2082.
    t.type("18092082");
    t.keys({Key::Return});
    // Six spaces for the six report pages of a closing. 1080 months make 6480 keys, four months
    // more than the 1076 closings need, so the shift does not run out of input.
    for (int month = 0; month < 12 * 90; ++month)
        for (int page = 0; page < 6; ++page) t.keys({' '});
    timeShift(t.game());
    const GameState& s = t.state();
    EXPECT_EQ(s.dayNumber, kLastDayNumber);
    EXPECT_TRUE(saves.refusals.empty()) << saves.refusals.front();
    // Eleven months in 1993, 88 full years with 1056 and nine months in 2082 add up to 1076.
    EXPECT_EQ(saves.saves, 1076);  // 01.02.1993 to 01.09.2082
    std::string error;
    EXPECT_TRUE(saveText(s, kSavedAt, error)) << error;
    EXPECT_TRUE(std::isfinite(s.capital));
}

}  // namespace
