/*
 * Supplies tests with game states to save and a temporary folder to save them in. One generator
 * seeds a single Draw, lets saveFields::visitState hand the fields to DrawFields, and then has
 * keepRelations overwrite the values that depend on one another. The other plays a TestGame day by
 * day, so its state comes out of the simulation itself. Both start from a seed, so a failing case
 * can be repeated.
 */
#include "support/save_fixtures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/domains.h"
#include "state/save_fields.h"
#include "support/test_game.h"
#include "text/screen_text.h"

TempSaveHome::TempSaveHome() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the folder's final name over the six X in place, so the pattern must be a
    // writable string and end in them. An empty TMPDIR counts as unset and falls back to /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalmeranto-save-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // need not stay valid after it.
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        hadXdg_ = true;
        oldXdg_ = old;
    }
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
}

TempSaveHome::~TempSaveHome() {
    // A variable that was not set before is removed again: an empty one would not be the same
    // environment.
    if (hadXdg_)
        setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // Deleting entries needs write and search permission on the folder, so a root_ that a test has
    // locked gets the owner's rights back first. Errors go into `ec`, since a destructor must not
    // throw.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
}

std::string TempSaveHome::slotPath(int slot) const {
    return saveDir() +
           (slot == 0 ? "/autosave.json" : "/spielstand" + std::to_string(slot) + ".json");
}

namespace {

class Draw {
  public:
    explicit Draw(uint64_t seed) : gen_(seed) {}

    int64_t in(int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(gen_);
    }
    // A value of [lo, hi] from its awkward corners: the bounds themselves, negative
    // zero and subnormals where the range holds them, values without a short decimal
    // form, any bit pattern that falls inside.
    double within(double lo, double hi) {
        // Draws candidates until one lies in the range: for [1, 2], negative zero and the
        // subnormals are thrown away and drawn again. NaN fails both comparisons and so never gets
        // out. The loop needs lo <= hi; case 2 then yields a fitting value whatever the range.
        for (;;) {
            double d = 0;
            switch (in(0, 9)) {
                case 0:
                    d = -0.0;
                    break;
                case 1:
                    d = std::numeric_limits<double>::denorm_min() *
                        static_cast<double>(in(1, 1000));
                    break;
                case 2:
                    d = in(0, 1) ? lo : hi;
                    break;
                case 3:
                    d = 0.1 * static_cast<double>(in(-100000, 100000));
                    break;
                case 4:
                    d = static_cast<double>(in(-100000000, 100000000)) / 100.0;
                    break;
                case 5:
                    d = lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(gen_);
                    break;
                default:
                    // Cases 6 to 9 end here, so four draws in ten try a raw bit pattern.
                    d = std::bit_cast<double>(static_cast<uint64_t>(gen_()));
                    break;
            }
            if (d >= lo && d <= hi) return d;
        }
    }

    ScreenText text(int maxLength) {
        // Half of the texts have full length, the others any length from empty upwards. The length
        // counts CP437 bytes, one per cell, not UTF-8 bytes.
        const int n = static_cast<int>(in(0, 1) ? maxLength : in(0, maxLength));
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(in(31, 255));
        return ScreenText::fromCp437(std::move(s));
    }

  private:
    std::mt19937_64 gen_;
};

// Draws every field of the save format's list within its rule, and every list
// to its capacity.
class DrawFields {
  public:
    explicit DrawFields(Draw& d) : d_(d) {}

    template <class T>
    requires std::is_integral_v<T>
    void field(const char*, T& value, const saveFields::IntRule& rule) {
        // The rule's bounds must fit T, as the 64-bit draw is narrowed without a check.
        value = static_cast<T>(d_.in(rule.lo, rule.hi));
    }
    void field(const char*, double& value, const saveFields::RealRule& rule) {
        value = d_.within(rule.lo, rule.hi);
    }
    void field(const char*, ScreenText& value, const saveFields::TextRule& rule) {
        value = d_.text(rule.maxLength);
    }
    template <class T, int N, class Rule>
    void field(const char* name, Tab<T, N>& table, const Rule& rule) {
        // Elements go back through the overloads of field, so a table of tables unfolds down to
        // its single values. Tables count from 1.
        for (int i = 1; i <= N; ++i) field(name, table[i], rule);
    }
    template <class Record, int N, class Visit>
    void list(const char*, const char*, Tab<Record, N>& table, int16_t& count, Visit visitRecord) {
        // The count is set to capacity along with the records, so every record drawn here is a
        // live one. Their fields come back to this same object through visitRecord.
        count = static_cast<int16_t>(N);
        for (int i = 1; i <= N; ++i) visitRecord(*this, table[i]);
    }

  private:
    Draw& d_;
};

// What the list's rules cannot say: the relations between fields the loader checks.
void keepRelations(GameState& s, Draw& d) {
    // Day, month and year come from one day number, because three separate draws could give a 31
    // February.
    const Date date = dateOfDay(static_cast<int>(d.in(0, 40000)));
    s.calDay = static_cast<int16_t>(date.day);
    s.calMonth = static_cast<int16_t>(date.month);
    s.calYear = static_cast<int16_t>(date.year);
    for (int i = 1; i <= kLocations; ++i) {
        // Distances are symmetric with a zero diagonal: the half above the diagonal keeps its
        // drawn values and is mirrored below.
        s.distanceKm[i][i] = 0;
        for (int j = i + 1; j <= kLocations; ++j) s.distanceKm[j][i] = s.distanceKm[i][j];
        // Owned and rented production buildings share one limit, kFactorySlots. The total is drawn
        // first and then split: 3 buildings with 1 owned leave 2 rented.
        const auto buildings = d.in(0, kFactorySlots);
        s.ownedFacilities[i][kProductionBuilding] = static_cast<int8_t>(d.in(0, buildings));
        s.rentedFacilities[i][kProductionBuilding] =
            static_cast<int8_t>(buildings - s.ownedFacilities[i][kProductionBuilding]);
        if (isEcuLocation(i)) {
            s.exchangeRate[i] = 1.0;
        } else {
            s.exchangeRatePrev[i] = d.within(kLowestExchangeRate, kHighestExchangeRate);
        }
    }
    auto byDelivery = [](auto& orders) {
        // Sorts the whole slot array without looking at the count, which is right only because
        // list() has filled these lists to capacity.
        std::sort(orders.slot.begin(), orders.slot.end(),
                  [](const auto& a, const auto& b) { return a.deliveryDay < b.deliveryDay; });
    };
    byDelivery(s.rawOrders);
    byDelivery(s.tradeOrders);
    for (int i = 1; i <= s.transportCount; ++i) {
        Transport& t = s.transports[i];
        // The range of an item depends on the goodsKind already drawn: 1 to 8 for raw material,
        // otherwise 1 to 4.
        t.item = static_cast<uint8_t>(d.in(1, t.goodsKind == kTransportRaw ? 8 : 4));
    }
    for (int i = 1; i <= kCrisisSlots; ++i) {
        // Above the count: zero or the stale area a removal left behind.
        const bool stale = i > s.crisisCount && d.in(0, 1) == 0;
        // Location and town are zeroed together or drawn together; entries up to crisisCount never
        // become zero.
        s.crisisLocation[i] = static_cast<int16_t>(stale ? 0 : d.in(1, kLocations));
        s.crisisCity[i] = static_cast<int16_t>(stale ? 0 : d.in(1, kCustomerTowns));
    }
}

}  // namespace

GameState randomFullState(uint64_t seed) {
    Draw d(seed);
    GameState s;
    DrawFields draw(d);
    saveFields::visitState(draw, s);
    // Must follow visitState, which would otherwise draw over the related values again.
    keepRelations(s, d);
    return s;
}

GameState playedState(uint64_t seed, int days) {
    TestGame t(seed);
    t.state().companyName = cp437("Müller & Söhne");
    GameState& s = t.state();
    s.mainMenuActive = 0;
    s.showMessages = 0;
    // A company at Frankfurt with a working factory, so that the days have
    // orders, stock, production, inquiries and invoices to move.
    for (int kind = 1; kind <= kFacilityKinds; ++kind) s.rentedFacilities[2][kind] = 1;
    s.ownedFacilities[4][kRawMaterialStore] = 1;
    s.factoryProduct[2][1] = 1;
    s.factoryWorkers[2][1] = 5;
    s.factoryMachines[2][1] = 5;
    s.factoryDailyOutput[2][1] = 20;
    for (int g = 1; g <= kGoods; ++g) s.salesPrice[g] = 3000.0 + 250.0 * g;
    s.paymentTermDays = 30;
    s.skontoDays = 10;
    s.skontoRate = 2.0;
    s.advertisingBudget[2] = 1500.0;
    for (int day = 0; day < days; ++day) {
        if (day % 20 == 0) {
            // Deliveries fall due 3 to 9 days ahead: 3 for the batch of day 0, 9 for day 20 (20 %
            // 7 = 6), 8 for day 40.
            const auto due = static_cast<DayNumber>(s.dayNumber + 3 + day % 7);
            // The invoice totals include 14 % VAT: 300 * 1200 * 1.14 = 410400, and 150 * 600.5 *
            // 1.14 = 102685.5.
            const PurchaseOrder steel{1, 2, 300, due, 1200.0, 410400.0};
            const PurchaseOrder electronics{2, 2, 150, due, 600.5, 102685.5};
            appendRecord(s.rawOrders, s.rawOrderCount, steel);
            appendRecord(s.rawOrders, s.rawOrderCount, electronics);
            appendRecord(
                s.transports, s.transportCount,
                Transport{2, kTransportRaw, 5, 10, static_cast<DayNumber>(s.dayNumber + 9)});
        }
        while (t.console().pendingKeys() < 64) t.console().pushByte(' ');
        // The Spaces queued just above answer the waits of this day; those left over count towards
        // the next day's 64.
        runDayStep(t.game());
    }
    // `s` refers into `t`, so this returns a copy that outlives the test game.
    return s;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    // Creates the missing folders first, so a test can plant a slot file before anything has been
    // saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
