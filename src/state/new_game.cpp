#include "state/new_game.h"

#include <initializer_list>

#include "state/supplier_offers.h"
#include "text/screen_text.h"

namespace {

template <class T, int N>
void setAll(Tab<T, N>& table, std::initializer_list<T> values) {
    int i = 1;
    for (const T& v : values) table[i++] = v;
}

template <int N>
void setNames(Names<N>& table, std::initializer_list<const char*> utf8Names) {
    int i = 1;
    for (const char* name : utf8Names) table[i++] = cp437(name);
}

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

}  // namespace

void startNewGame(GameState& s, Rng& rng) {
    // Everything not set below starts from its default: empty lists, zero stocks,
    // no facilities, cleared accumulators.
    ScreenText name = std::move(s.companyName);
    s = GameState{};
    s.companyName = std::move(name);

    setNames(s.locationName, {"London", "Frankfurt", "Istanbul", "New York", "Brasilia", "Sydney",
                              "Tokio", "Moskau"});

    for (int i = 1; i <= 7; ++i)
        for (int j = i + 1; j <= kLocations; ++j)
            s.distanceKm[i][j] = static_cast<int16_t>(kDistances[i - 1][j - i - 1]);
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

    setNames(s.facilityKindName, {"Einkaufsbüro", "Verkaufsbüro", "Rohstofflager",
                                  "Handelswarenlager", "Fertigproduktelager", "Fertigungsgebäude"});
    setAll(s.locationCostFactor, {1.2, 1.0, 0.7, 1.3, 0.9, 1.1, 1.3, 0.8});
    setAll<int32_t>(s.facilityBasePrice, {300000, 400000, 500000, 600000, 700000, 1000000});

    s.showMessages = 1;
    s.colourDisplay = 0;

    s.dayNumber = 1;
    s.calDay = 1;
    s.calMonth = 1;
    s.calYear = 1993;
    s.capital = 1000000.0;
    s.bankCredit = 0;
    s.creditInterestRate = 8.5;
    s.depositInterestRate = 4.0;
    s.creditLimit = 10000000.0;
    s.vatRate = 14.0;
    s.vatAccount = 0;
    s.inflationRate = 0;

    setNames(s.rawMaterialName, {"Stahl", "Elektronik", "Platinen", "Schaltungen", "Eisen", "Blei",
                                 "Milch", "Zucker"});
    setNames(s.goodsName, {"Waschmaschinen", "Computer", "Waffen", "Lebensmittel", "Spülmaschinen",
                           "Drucker", "Munition", "Glaswaren"});
    setAll<int16_t>(s.rawDeliveryBase, {60, 50, 40, 45, 50, 40, 20, 30});
    setAll<int16_t>(s.rawPriceBase, {1000, 500, 600, 400, 300, 200, 10, 20});
    setAll<int16_t>(s.tradeDeliveryBase, {30, 15, 45, 50});
    setAll<int16_t>(s.tradePriceBase, {1500, 1000, 50, 300});
    setAll(s.machinePrice, {80000.0, 100000.0, 50000.0, 40000.0});

    for (int l = 1; l <= kLocations; ++l)
        for (int t = 1; t <= kCustomerTowns; ++t)
            s.customerCityName[l][t] = cp437(kTownNames[l - 1][t - 1]);

    setNames(s.supplierName,
             {"BTC British Trading Company", "Hessische Handels AG", "Ticaret Kooperatifi",
              "Benson Limited", "Serana Los", "Gibson & Parker", "Li Pen Ho", "Draganov"});
    for (int c = 1; c <= kLocations; ++c) s.listedCompanyName[c] = s.supplierName[c];
    const char* further[] = {"AEG",   "IBM",  "MBB",          "Nestle",
                             "Miele", "Star", "Kraus Maffei", "Schneider"};
    for (int c = 0; c < 8; ++c) s.listedCompanyName[9 + c] = cp437(further[c]);
    setAll(s.sharePrice, {2010.5, 560.8, 55.9, 202.2, 43.1, 988.3, 1302.4, 89.1, 803.2, 1301.3,
                          332.5, 6032.1, 1030.1, 543.2, 231.2, 603.2});

    rng.randomize();
    drawFreshSupplies(s, rng);

    s.wageLevel = 2000.0;
    s.machinePriceSumPrev = 0;
    for (int p = 1; p <= kProducts; ++p) s.machinePriceSumPrev += s.machinePrice[p];
    s.wageLevelPrev = s.wageLevel;

    for (int m = 1; m <= kRawMaterials; ++m)
        for (int l = 1; l <= kLocations; ++l) s.rawPriceSumPrev[m] += s.supplierRawPrice[l][m];
    for (int k = 1; k <= kTradeGoods; ++k)
        for (int l = 1; l <= kLocations; ++l) s.tradePriceSumPrev[k] += s.supplierTradePrice[l][k];
    for (int k = 1; k <= kFacilityKinds; ++k)
        for (int l = 1; l <= kLocations; ++l)
            s.facilityPriceSumPrev[k] += s.facilityBasePrice[k] * s.locationCostFactor[l];

    double shareSum = 0;
    for (int c = 1; c <= kListedCompanies; ++c) shareSum += s.sharePrice[c];
    s.shareIndex = shareSum / kListedCompanies;
    for (int l = 3; l <= kLocations; ++l) s.exchangeRatePrev[l] = s.exchangeRate[l];
}
