/*
 * Builds the starting world of a new game from constant tables and from supplier offers drawn at
 * random. startNewGame resets the state and then fills it in an order that matters: names, rates
 * and base prices first, then the offers, and last the previous-period sums and the share index,
 * which are added up from the prices set before. The tables count from 0 and the state's arrays
 * from 1, so the loops that copy from them shift the index.
 */
#include "state/new_game.h"

#include <cstdint>

#include "state/facilities.h"
#include "state/supplier_offers.h"
#include "text/screen_text.h"

namespace {

// Upper triangle of the distance table, row i holds the distances to i+1..8.
constexpr int kDistances[7][7] = {
    {640, 2498, 5561, 8780, 16983, 9558, 2507},
    {1862, 6196, 9160, 16469, 9331, 2025},
    {8057, 10084, 14935, 8944, 1755},
    {6830, 15982, 10837, 7505},
    {14127, 17660, 11171},
    {7818, 14479},
    {7474},
};

// The two ECU rows keep a rate of exactly 1, because checkRelations refuses a state with any other
// rate there; their band of 0 to 0 is accepted by the save rules.
struct CurrencyRow {
    double rate, min, max;
    const char* name;
    const char* symbol;
};
constexpr CurrencyRow kCurrencies[kLocations] = {
    {1.0, 0, 0, "", ""},
    {1.0, 0, 0, "", ""},
    {5730.0, 5000.0, 7000.0, "Türkische Lira", "TL"},
    {1.226, 1.1, 1.8, "US Dollar", "$"},
    {4000.0, 3000.0, 6000.0, "Escudos", "Esc"},
    {1.493, 1.2, 1.9, "Australische Pfund", "Aus.Pf"},
    {1.598, 1.3, 2.0, "Japanische Yen", "Yen"},
    {3000.0, 2000.0, 5000.0, "Rubel", "Rubel"},
};

// Row l - 1 belongs to location l, in the order of kLocationRows and kCurrencies, so the rows of
// these tables have to be moved together.
constexpr const char* kTownNames[kLocations][kCustomerTowns] = {
    {"Dublin", "Manchester", "Liverpool", "Dover"},
    {"München", "Paris", "Hamburg", "Berlin"},
    {"Teheran", "Tel Aviv", "Damaskus", "Ankara"},
    {"Los Angeles", "San Francisco", "Toronto", "Dallas"},
    {"Buones Aires", "Rio de Janeiro", "Bogota", "La Paz"},
    {"Canberra", "Perth", "Wellington", "Singapur"},
    {"Peking", "Bangkok", "Hong Kong", "Hanoi"},
    {"Leningrad", "Kiew", "Warschau", "Wilna"},
};

struct LocationRow {
    const char* name;
    double costFactor;  // relative size of the location's prices
    const char* supplier;
};
constexpr LocationRow kLocationRows[kLocations] = {
    {"London", 1.2, "BTC British Trading Company"},
    {"Frankfurt", 1.0, "Hessische Handels AG"},
    {"Istanbul", 0.7, "Ticaret Kooperatifi"},
    {"New York", 1.3, "Benson Limited"},
    {"Brasilia", 0.9, "Serana Los"},
    {"Sydney", 1.1, "Gibson & Parker"},
    {"Tokio", 1.3, "Li Pen Ho"},
    {"Moskau", 0.8, "Draganov"},
};

struct FacilityRow {
    const char* name;
    int32_t basePrice;  // ECU at a cost factor of 1
};
constexpr FacilityRow kFacilityRows[kFacilityKinds] = {
    {"Einkaufsbüro", 300000},      {"Verkaufsbüro", 400000},        {"Rohstofflager", 500000},
    {"Handelswarenlager", 600000}, {"Fertigproduktelager", 700000}, {"Fertigungsgebäude", 1000000},
};

// What suppliers sell: the offer formula starts from these prices and delivery days.
struct SupplyRow {
    const char* name;
    int16_t priceBase, deliveryBase;
};
constexpr SupplyRow kRawMaterialRows[kRawMaterials] = {
    {"Stahl", 1000, 60}, {"Elektronik", 500, 50}, {"Platinen", 600, 40}, {"Schaltungen", 400, 45},
    {"Eisen", 300, 50},  {"Blei", 200, 40},       {"Milch", 10, 20},     {"Zucker", 20, 30},
};
// Trade goods 1..4 are saleable goods 5..8: their names are in kGoodsNames.
constexpr int16_t kTradePriceBase[kTradeGoods] = {1500, 1000, 50, 300};
// Trade good 1 starts from a price of 1500 and 30 days, and its name is entry 4 of kGoodsNames,
// "Spülmaschinen".
constexpr int16_t kTradeDeliveryBase[kTradeGoods] = {30, 15, 45, 50};

constexpr const char* kGoodsNames[kGoods] = {
    "Waschmaschinen", "Computer", "Waffen",   "Lebensmittel",
    "Spülmaschinen",  "Drucker",  "Munition", "Glaswaren",
};
// The machines of a factory making product 1..4, ECU each.
constexpr double kMachinePrices[kProducts] = {80000.0, 100000.0, 50000.0, 40000.0};

// The eight suppliers are listed at the exchange too; these are the other eight.
constexpr const char* kFurtherListedCompanies[kListedCompanies - kLocations] = {
    "AEG", "IBM", "MBB", "Nestle", "Miele", "Star", "Kraus Maffei", "Schneider",
};
// The first eight prices belong to the suppliers in location order, the other eight to
// kFurtherListedCompanies.
constexpr double kSharePrices[kListedCompanies] = {
    2010.5, 560.8,  55.9,  202.2,  43.1,   988.3, 1302.4, 89.1,
    803.2,  1301.3, 332.5, 6032.1, 1030.1, 543.2, 231.2,  603.2,
};

// The company's start at the bank and the rates of the first day.
struct StartingTerms {
    // kStart fills these fields by position and they share one type, so swapping two of them would
    // still compile and exchange their values.
    double capital, creditLimit, creditInterestRate, depositInterestRate, vatRate, wageLevel;
};
constexpr StartingTerms kStart{1000000.0, 10000000.0, 8.5, 4.0, 14.0, 2000.0};

}  // namespace

void startNewGame(GameState& s, Rng& rng) {
    // Everything not set below starts from its default: empty lists, zero stocks,
    // no facilities, cleared accumulators.
    ScreenText name = std::move(s.companyName);
    // Wipes the whole state, which is why the name is moved out before and put back after. The
    // sums further down use += and rely on the zeros left here.
    s = GameState{};
    s.companyName = std::move(name);

    for (int l = 1; l <= kLocations; ++l) {
        const LocationRow& row = kLocationRows[l - 1];
        s.locationName[l] = cp437(row.name);
        s.locationCostFactor[l] = row.costFactor;
        s.supplierName[l] = cp437(row.supplier);
    }

    // Fills the part above the diagonal. From location 2 to 4 the entry is kDistances[1][1], 6196
    // km. The largest distance, 17660, still fits an int16_t.
    for (int i = 1; i <= 7; ++i)
        for (int j = i + 1; j <= kLocations; ++j)
            s.distanceKm[i][j] = static_cast<int16_t>(kDistances[i - 1][j - i - 1]);
    // Mirrors the finished upper part below the diagonal, which itself stays 0. checkRelations
    // demands both the symmetry and the zeros.
    for (int i = 1; i <= kLocations; ++i)
        for (int j = 1; j < i; ++j) s.distanceKm[i][j] = s.distanceKm[j][i];

    for (int l = 1; l <= kLocations; ++l) {
        const CurrencyRow& c = kCurrencies[l - 1];
        s.exchangeRate[l] = c.rate;
        s.exchangeRateMin[l] = c.min;
        s.exchangeRateMax[l] = c.max;
        s.currencyName[l] = cp437(c.name);
        s.currencySymbol[l] = cp437(c.symbol);
    }

    for (int k = 1; k <= kFacilityKinds; ++k) {
        s.facilityKindName[k] = cp437(kFacilityRows[k - 1].name);
        s.facilityBasePrice[k] = kFacilityRows[k - 1].basePrice;
    }

    s.showMessages = 1;
    s.colourDisplay = 0;

    s.dayNumber = 1;
    s.calDay = 1;
    s.calMonth = 1;
    s.calYear = 1993;
    s.capital = kStart.capital;
    s.bankCredit = 0;
    s.creditInterestRate = kStart.creditInterestRate;
    s.depositInterestRate = kStart.depositInterestRate;
    s.creditLimit = kStart.creditLimit;
    s.vatRate = kStart.vatRate;
    s.vatAccount = 0;
    s.inflationRate = 0;

    // The bases have to be in place before drawFreshSupplies, since the offers start from them.
    for (int m = 1; m <= kRawMaterials; ++m) {
        const SupplyRow& row = kRawMaterialRows[m - 1];
        s.rawMaterialName[m] = cp437(row.name);
        s.rawPriceBase[m] = row.priceBase;
        s.rawDeliveryBase[m] = row.deliveryBase;
    }
    for (int g = 1; g <= kGoods; ++g) s.goodsName[g] = cp437(kGoodsNames[g - 1]);
    for (int k = 1; k <= kTradeGoods; ++k) {
        s.tradePriceBase[k] = kTradePriceBase[k - 1];
        s.tradeDeliveryBase[k] = kTradeDeliveryBase[k - 1];
    }
    for (int p = 1; p <= kProducts; ++p) s.machinePrice[p] = kMachinePrices[p - 1];

    for (int l = 1; l <= kLocations; ++l)
        for (int t = 1; t <= kCustomerTowns; ++t)
            s.customerCityName[l][t] = cp437(kTownNames[l - 1][t - 1]);

    // Companies 1 to 8 are the suppliers, so this needs supplierName filled first.
    for (int c = 1; c <= kLocations; ++c) s.listedCompanyName[c] = s.supplierName[c];
    for (int c = kLocations + 1; c <= kListedCompanies; ++c)
        s.listedCompanyName[c] = cp437(kFurtherListedCompanies[c - kLocations - 1]);
    for (int c = 1; c <= kListedCompanies; ++c) s.sharePrice[c] = kSharePrices[c - 1];

    rng.randomize();
    // Sets the supplier prices that are summed below. Before this call they are still 0.
    drawFreshSupplies(s, rng);

    s.wageLevel = kStart.wageLevel;
    // Comes to 270000: 80000 + 100000 + 50000 + 40000.
    s.machinePriceSumPrev = 0;
    for (int p = 1; p <= kProducts; ++p) s.machinePriceSumPrev += s.machinePrice[p];
    s.wageLevelPrev = s.wageLevel;

    // One sum per item over all eight locations. Taken before the offers are drawn it would stay
    // 0, and the save rules refuse a previous sum below kSmallestPrice.
    for (int m = 1; m <= kRawMaterials; ++m)
        for (int l = 1; l <= kLocations; ++l) s.rawPriceSumPrev[m] += s.supplierRawPrice[l][m];
    for (int k = 1; k <= kTradeGoods; ++k)
        for (int l = 1; l <= kLocations; ++l) s.tradePriceSumPrev[k] += s.supplierTradePrice[l][k];
    for (int k = 1; k <= kFacilityKinds; ++k)
        for (int l = 1; l <= kLocations; ++l) s.facilityPriceSumPrev[k] += facilityPrice(s, l, k);

    // The index is the plain mean of the listed prices: 16129.1 / 16, about 1008.07.
    double shareSum = 0;
    for (int c = 1; c <= kListedCompanies; ++c) shareSum += s.sharePrice[c];
    s.shareIndex = shareSum / kListedCompanies;
    // Starts at 3 because locations 1 and 2 count in ECU. Their previous rate stays 0, which the
    // save rules allow for them alone.
    for (int l = 3; l <= kLocations; ++l) s.exchangeRatePrev[l] = s.exchangeRate[l];
}
