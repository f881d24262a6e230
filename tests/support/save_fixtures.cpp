/*
 * Supplies tests of saved games with a private save folder, game states and raw file access.
 * randomFullState fills a state from one seeded generator, so the order of its draws is part of
 * the result: moving or adding a draw changes what a seed yields for the fields after it.
 * playedState gets its state by running day steps on a small company, so its records come from the
 * simulation itself. TempSaveHome changes the environment of the whole process, so two of them
 * must be destroyed in reverse order of creation.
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

#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/domains.h"
#include "support/test_game.h"
#include "text/screen_text.h"

TempSaveHome::TempSaveHome() {
    // An empty TMPDIR counts as unset; otherwise the folder would be created directly under the
    // file system root.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalmeranto-save-XXXXXX";
    // mkdtemp writes the generated name over the X characters, so it needs the string's own
    // writable buffer, and root_ may be copied only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. hadXdg_ keeps a variable that was set but empty apart from one that was not set at
    // all.
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        hadXdg_ = true;
        oldXdg_ = old;
    }
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
}

TempSaveHome::~TempSaveHome() {
    if (hadXdg_)
        setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Owner rights are put back on the root folder first, because a folder without them cannot be
    // listed or emptied. That covers the root only, not the folders below it. Both calls report
    // through ec, as an exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
}

std::string TempSaveHome::slotPath(int slot) const {
    // Slot 0 is the autosave; slot 3 gives spielstand3.json. The number is not checked.
    return saveDir() +
           (slot == 0 ? "/autosave.json" : "/spielstand" + std::to_string(slot) + ".json");
}

namespace {

// Source of all random values for one state. The engine's sequence is fixed by the C++ standard,
// but that of the distributions is not, so a seed repeats its state only with the same standard
// library.
class Draw {
  public:
    explicit Draw(uint64_t seed) : gen_(seed) {}

    // Both bounds can be drawn, and lo must not be above hi.
    int64_t in(int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(gen_);
    }
    template <class T>
    T any() {
        // The draw is made in 64 bits because the standard distribution does not support 8-bit
        // types. The limits of T must fit int64_t, so uint64_t cannot be used here.
        return static_cast<T>(in(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    template <class T>
    T nonNegative() {
        // Zero is included: int8_t gives 0 to 127.
        return static_cast<T>(in(0, std::numeric_limits<T>::max()));
    }

    // A value of [lo, hi] from its awkward corners: the bounds themselves, negative
    // zero and subnormals where the range holds them, values without a short decimal
    // form, any bit pattern that falls inside.
    double within(double lo, double hi) {
        // Draws until a candidate lies in the range. Cases 2 and 5 produce values from the range
        // itself, so even a narrow one is hit before long, while the other cases may miss it many
        // times.
        for (;;) {
            double d = 0;
            switch (in(0, 9)) {
                case 0:
                    d = -0.0;
                    break;
                case 1:
                    // 1 to 1000 times the smallest positive double, which is still far inside the
                    // subnormal numbers.
                    d = std::numeric_limits<double>::denorm_min() *
                        static_cast<double>(in(1, 1000));
                    break;
                case 2:
                    d = in(0, 1) ? lo : hi;
                    break;
                case 3:
                    // Multiples of 0.1 up to 10000 either way. Many pick up a rounding error, such
                    // as 0.1 * 3 = 0.30000000000000004, and come back unchanged only if enough
                    // digits are written.
                    d = 0.1 * static_cast<double>(in(-100000, 100000));
                    break;
                case 4:
                    // Amounts with two decimals, up to a million either way.
                    d = static_cast<double>(in(-100000000, 100000000)) / 100.0;
                    break;
                case 5:
                    d = lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(gen_);
                    break;
                default:
                    // Four draws in ten take 64 raw bits as a double. This can give infinity or
                    // NaN; NaN fails both comparisons below, so it is drawn again like a value out
                    // of range.
                    d = std::bit_cast<double>(static_cast<uint64_t>(gen_()));
                    break;
            }
            if (d >= lo && d <= hi) return d;
        }
    }
    double real() { return within(-kMoneyLimit, kMoneyLimit); }
    double price() { return within(0, kMoneyLimit); }

    ScreenText text(int maxLength) {
        // Half the draws take the full length outright, so the limit is met often; the rest take a
        // length from 0 up. Lengths count CP437 bytes, not UTF-8 ones.
        const int n = static_cast<int>(in(0, 1) ? maxLength : in(0, maxLength));
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(in(31, 255));
        return ScreenText::fromCp437(std::move(s));
    }

    template <class T, int N, class F>
    void fill(Tab<T, N>& t, F f) {
        // Tables are indexed from 1 to N. f is called anew for each element, so the elements
        // differ.
        for (int i = 1; i <= N; ++i) t[i] = f();
    }
    template <class T, int N, int M, class F>
    void fill(Tab<Tab<T, N>, M>& t, F f) {
        // For a table of tables this overload is the more specialised one; it goes down one
        // dimension per call until the plain fill above takes over.
        for (int i = 1; i <= M; ++i) fill(t[i], f);
    }

  private:
    std::mt19937_64 gen_;
};

}  // namespace

GameState randomFullState(uint64_t seed) {
    Draw d(seed);
    GameState s;
    auto real = [&] { return d.real(); };

    s.dayNumber = static_cast<DayNumber>(d.in(1, kLastDayNumber));
    // Day, month and year come from one real date and so fit each other, but that date is drawn
    // apart from dayNumber and need not match it.
    const Date date = dateOfDay(static_cast<int>(d.in(0, 40000)));
    s.calDay = static_cast<int16_t>(date.day);
    s.calMonth = static_cast<int16_t>(date.month);
    s.calYear = static_cast<int16_t>(date.year);
    s.mainMenuActive = static_cast<uint8_t>(d.in(0, 1));
    s.showMessages = static_cast<uint8_t>(d.in(0, 1));
    s.colourDisplay = static_cast<uint8_t>(d.in(0, 1));
    s.companyName = d.text(kCompanyNameLength);
    s.mainMenuSelection = static_cast<int16_t>(d.in(1, 11));

    for (double* m : {&s.capital, &s.bankCredit, &s.creditLimit, &s.vatAccount}) *m = d.real();
    for (double* r : {&s.creditInterestRate, &s.depositInterestRate, &s.vatRate})
        *r = d.within(0, kRateLimit);

    d.fill(s.locationName, [&] { return d.text(20); });
    d.fill(s.facilityKindName, [&] { return d.text(30); });
    d.fill(s.rawMaterialName, [&] { return d.text(30); });
    d.fill(s.goodsName, [&] { return d.text(30); });
    d.fill(s.currencyName, [&] { return d.text(30); });
    d.fill(s.currencySymbol, [&] { return d.text(10); });
    d.fill(s.supplierName, [&] { return d.text(30); });
    d.fill(s.listedCompanyName, [&] { return d.text(30); });
    for (int l = 1; l <= kLocations; ++l) d.fill(s.customerCityName[l], [&] { return d.text(14); });
    // Each pair is drawn once and written both ways, so the distances are symmetric. The diagonal
    // is not drawn.
    for (int i = 1; i <= kLocations; ++i)
        for (int j = i + 1; j <= kLocations; ++j)
            s.distanceKm[i][j] = s.distanceKm[j][i] = d.nonNegative<int16_t>();
    d.fill(s.locationCostFactor, [&] { return d.within(kLowestCostFactor, kHighestCostFactor); });
    d.fill(s.facilityBasePrice, [&] { return static_cast<int32_t>(d.in(1, INT32_MAX)); });
    d.fill(s.rawPriceBase, [&] { return static_cast<int16_t>(d.in(1, INT16_MAX)); });
    d.fill(s.rawDeliveryBase, [&] { return d.nonNegative<int16_t>(); });
    d.fill(s.tradePriceBase, [&] { return static_cast<int16_t>(d.in(1, INT16_MAX)); });
    d.fill(s.tradeDeliveryBase, [&] { return d.nonNegative<int16_t>(); });

    d.fill(s.ownedFacilities, [&] { return d.nonNegative<int8_t>(); });
    d.fill(s.rentedFacilities, [&] { return d.nonNegative<int8_t>(); });
    // Owned and rented production buildings share the factory slots, so the values filled in above
    // are replaced by a split of one total: 3 buildings with 1 owned leaves 2 rented. This has to
    // come after the two fills.
    for (int l = 1; l <= kLocations; ++l) {
        const auto buildings = d.in(0, kFactorySlots);
        s.ownedFacilities[l][kProductionBuilding] = static_cast<int8_t>(d.in(0, buildings));
        s.rentedFacilities[l][kProductionBuilding] =
            static_cast<int8_t>(buildings - s.ownedFacilities[l][kProductionBuilding]);
    }
    d.fill(s.factoryProduct, [&] { return static_cast<int16_t>(d.in(0, kProducts)); });
    d.fill(s.factoryMachines, [&] { return d.nonNegative<int16_t>(); });
    d.fill(s.factoryWorkers, [&] { return d.nonNegative<int16_t>(); });
    d.fill(s.factoryDailyOutput, [&] { return d.nonNegative<int16_t>(); });
    d.fill(s.machinePrice, [&] { return d.within(kSmallestPrice, kMoneyLimit); });

    d.fill(s.rawStock, [&] { return d.nonNegative<int32_t>(); });
    d.fill(s.tradeStock, [&] { return d.nonNegative<int32_t>(); });
    d.fill(s.productStock, [&] { return d.nonNegative<int32_t>(); });

    d.fill(s.supplierRawSupply, [&] { return static_cast<int32_t>(d.in(1, kSupplyLimit)); });
    d.fill(s.supplierRawPrice, [&] { return d.price(); });
    d.fill(s.supplierRawDays, [&] { return d.nonNegative<int8_t>(); });
    d.fill(s.supplierTradeSupply, [&] { return static_cast<int16_t>(d.in(1, INT16_MAX)); });
    d.fill(s.supplierTradePrice, [&] { return d.price(); });
    d.fill(s.supplierTradeDays, [&] { return d.nonNegative<int8_t>(); });

    // The delivery days are drawn and sorted before the records are made, so the list runs in
    // ascending order of deliveryDay. The vector counts from 0 and the table from 1, hence the i -
    // 1.
    auto orders = [&](auto& table, int16_t& count, int capacity, int items) {
        std::vector<int> days;
        for (int i = 0; i < capacity; ++i)
            days.push_back(static_cast<int>(d.in(0, kLastDayNumber)));
        std::sort(days.begin(), days.end());
        count = static_cast<int16_t>(capacity);
        for (int i = 1; i <= capacity; ++i) {
            PurchaseOrder& o = table[i];
            o.item = static_cast<uint8_t>(d.in(1, items));
            o.location = static_cast<uint8_t>(d.in(1, kLocations));
            o.quantity = d.nonNegative<int16_t>();
            o.deliveryDay = static_cast<DayNumber>(days[static_cast<std::size_t>(i - 1)]);
            o.unitPriceLocal = d.price();
            o.invoiceTotalLocal = d.price();
        }
    };
    orders(s.rawOrders, s.rawOrderCount, kRawOrderCapacity, kRawMaterials);
    orders(s.tradeOrders, s.tradeOrderCount, kTradeOrderCapacity, kTradeGoods);

    s.transportCount = kTransportCapacity;
    for (int i = 1; i <= kTransportCapacity; ++i) {
        Transport& t = s.transports[i];
        t.destination = static_cast<uint8_t>(d.in(1, kLocations));
        t.goodsKind = static_cast<uint8_t>(d.in(1, 3));
        // The item range depends on the kind drawn just before: 1 to 8 for raw materials, 1 to 4
        // for the other two kinds.
        t.item = static_cast<uint8_t>(d.in(1, t.goodsKind == kTransportRaw ? 8 : 4));
        t.quantity = d.nonNegative<int16_t>();
        t.arrivalDay = static_cast<DayNumber>(d.in(0, kLastDayNumber));
    }
    s.inquiryCount = kInquiryCapacity;
    // Values in braces are evaluated from left to right, so the draws keep a fixed order, which
    // function arguments would not guarantee. They are matched to the members by position, here
    // and in the lists below, so a change in the order of a struct's members must be followed
    // here.
    for (int i = 1; i <= kInquiryCapacity; ++i)
        s.inquiries[i] = {static_cast<uint8_t>(d.in(1, kLocations)),
                          static_cast<uint8_t>(d.in(1, kGoods)), d.nonNegative<int16_t>()};
    s.customerOrderCount = kCustomerOrderCapacity;
    for (int i = 1; i <= kCustomerOrderCapacity; ++i)
        s.customerOrders[i] = {static_cast<uint8_t>(d.in(1, kLocations)),
                               static_cast<uint8_t>(d.in(1, kGoods)),
                               static_cast<int16_t>(d.in(1, kCustomerTowns)),
                               static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                               d.nonNegative<int16_t>(),
                               d.price()};
    s.payableCount = kPayableCapacity;
    // The three days are drawn independently, so a due day can lie before the invoice day.
    for (int i = 1; i <= kPayableCapacity; ++i)
        s.payables[i] = {static_cast<int16_t>(d.in(1, 5)),
                         static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                         static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                         static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                         static_cast<uint8_t>(d.in(1, kLocations)),
                         d.real(),
                         d.within(0, kDiscountLimit)};
    s.receivableCount = kReceivableCapacity;
    for (int i = 1; i <= kReceivableCapacity; ++i)
        s.receivables[i] = {static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                            static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                            static_cast<DayNumber>(d.in(0, kLastDayNumber)),
                            static_cast<uint8_t>(d.in(1, kLocations)),
                            d.real(),
                            d.within(0, kDiscountLimit)};

    d.fill(s.salesPrice, [&] { return d.price(); });
    d.fill(s.advertisingBudget, [&] { return d.within(0, kAdvertisingLimit); });
    s.paymentTermDays = d.any<uint8_t>();
    s.skontoDays = d.any<uint8_t>();
    s.skontoRate = d.within(0, kDiscountLimit);
    s.theftInsurance = static_cast<uint8_t>(d.in(0, 1));
    s.fireInsurance = static_cast<uint8_t>(d.in(0, 1));
    s.transportInsurance = static_cast<uint8_t>(d.in(0, 1));
    s.companyImage = d.any<int8_t>();

    d.fill(s.exchangeRate, [&] { return d.within(kLowestExchangeRate, kHighestExchangeRate); });
    // The first two rates are fixed at 1, after the fill, which would otherwise overwrite them.
    s.exchangeRate[1] = s.exchangeRate[2] = 1.0;
    // Lower and upper bounds are drawn separately, so a minimum can be above its maximum.
    d.fill(s.exchangeRateMin, [&] { return d.within(0, kHighestRateBand); });
    d.fill(s.exchangeRateMax, [&] { return d.within(0, kHighestRateBand); });
    d.fill(s.currencyHolding, real);
    d.fill(s.sharesHeld, [&] { return d.nonNegative<int16_t>(); });
    d.fill(s.sharePrice, [&] { return d.within(kSmallestPrice, kMoneyLimit); });
    s.shareIndex = d.within(kSmallestPrice, kMoneyLimit);
    s.wageLevel = d.within(kSmallestPrice, kMoneyLimit);

    for (double* m :
         {&s.monthDepositInterest,    &s.salesRevenue,        &s.subsidyIncome,
          &s.monthRentExpense,        &s.monthCreditInterest, &s.monthLateInterest,
          &s.rawMaterialExpenses,     &s.tradeGoodsExpenses,  &s.penaltyExpenses,
          &s.monthAdvertisingExpense, &s.monthWageCost,       &s.monthOtherPersonnelCost,
          &s.monthTransportCost,      &s.marketInfoCosts,     &s.monthInsuranceCost,
          &s.monthSpaceCost,          &s.monthExpenses,       &s.monthCancellationCost,
          &s.donationsMonth,          &s.monthIncomeTotal,    &s.monthOrderValue})
        *m = d.real();
    auto count = [&] { return static_cast<int32_t>(d.in(0, kMonthCountLimit)); };
    s.monthOrderCount = count();
    d.fill(s.monthOrderedQty, count);
    d.fill(s.monthDemandQty, count);
    // The previous sums start at kSmallestPrice, while the current ones may be zero.
    auto prev = [&] { return d.within(kSmallestPrice, kPriceSumLimit); };
    auto now = [&] { return d.within(0, kPriceSumLimit); };
    s.machinePriceSumPrev = prev();
    s.wageLevelPrev = prev();
    s.machinePriceSumNow = now();
    s.wageLevelNow = now();
    s.inflationRate = d.within(-kInflationLimit, kInflationLimit);
    d.fill(s.rawPriceSumPrev, prev);
    d.fill(s.tradePriceSumPrev, prev);
    d.fill(s.facilityPriceSumPrev, prev);
    d.fill(s.exchangeRatePrev, [&] { return d.within(kLowestExchangeRate, kHighestExchangeRate); });
    d.fill(s.rawPriceSumNow, now);
    d.fill(s.tradePriceSumNow, now);
    d.fill(s.facilityPriceSumNow, now);

    s.crisisCount = static_cast<int16_t>(d.in(0, kCrisisSlots));
    // Runs over all slots, not just the used ones. Up to the count a slot always gets a valid
    // place; above it one more draw decides between zeros, when `stale` is true, and random
    // leftovers.
    for (int i = 1; i <= kCrisisSlots; ++i) {
        // Above the count: zero or the stale area a removal left behind.
        const bool stale = i > s.crisisCount && d.in(0, 1) == 0;
        s.crisisLocation[i] = static_cast<int16_t>(stale ? 0 : d.in(1, kLocations));
        s.crisisCity[i] = static_cast<int16_t>(stale ? 0 : d.in(1, kCustomerTowns));
    }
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
    // Prices rise by 250 per kind of goods: 3250 for the first, 4000 for the fourth.
    for (int g = 1; g <= kGoods; ++g) s.salesPrice[g] = 3000.0 + 250.0 * g;
    s.paymentTermDays = 30;
    s.skontoDays = 10;
    s.skontoRate = 2.0;
    s.advertisingBudget[2] = 1500.0;
    for (int day = 0; day < days; ++day) {
        // New deliveries are booked on the first day and every twentieth after it; a run of 45
        // days books them at 0, 20 and 40.
        if (day % 20 == 0) {
            // Delivery is 3 to 9 days ahead: 3 for day 0, 9 for day 20 and 8 for day 40.
            const auto due = static_cast<DayNumber>(s.dayNumber + 3 + day % 7);
            // The totals include 14 % VAT: 300 * 1200 * 1.14 = 410400, and 150 * 600.5 * 1.14 =
            // 102685.5.
            const PurchaseOrder steel{1, 2, 300, due, 1200.0, 410400.0};
            const PurchaseOrder electronics{2, 2, 150, due, 600.5, 102685.5};
            // The results of these calls are ignored, so a list that is already full does not stop
            // the run.
            appendRecord(s.rawOrders, s.rawOrderCount, steel);
            appendRecord(s.rawOrders, s.rawOrderCount, electronics);
            appendRecord(
                s.transports, s.transportCount,
                Transport{2, kTransportRaw, 5, 10, static_cast<DayNumber>(s.dayNumber + 9)});
        }
        while (t.console().pendingKeys() < 64) t.console().pushByte(' ');
        // The spaces are topped up to 64 before each day, so a wait for a key finds one queued,
        // and unread ones do not pile up over a long run.
        runDayStep(t.game());
    }
    // s refers into the local TestGame, so the return by value makes the copy that outlives it.
    return s;
}

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    // Missing parent folders are created, so a slot can be written before the game has ever saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
