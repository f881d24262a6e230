#pragma once

#include <cstdint>
#include <string>

#include "state/table.h"
#include "text/screen_text.h"

// Index domains, the same everywhere.
constexpr int kLocations = 8;  // 1 London ... 8 Moskau; 1 and 2 count in ECU
// The locations by the numbers the game gives them.
enum Location : int {
    kLondon = 1,
    kFrankfurt,
    kIstanbul,
    kNewYork,
    kBrasilia,
    kSydney,
    kTokio,
    kMoskau,
};
constexpr int kFacilityKinds = 6;  // see FacilityKind
constexpr int kRawMaterials = 8;
constexpr int kTradeGoods = 4;
constexpr int kProducts = 4;
constexpr int kGoods = 8;  // saleable goods: products 1..4, trade good k = goods 4+k
constexpr int kFactorySlots = 4;
constexpr int kListedCompanies = 16;
constexpr int kCustomerTowns = 4;
constexpr int kCrisisSlots = 19;

constexpr int kRawOrderCapacity = 500;
constexpr int kTradeOrderCapacity = 500;
constexpr int kTransportCapacity = 100;
constexpr int kInquiryCapacity = 100;
constexpr int kCustomerOrderCapacity = 100;
constexpr int kPayableCapacity = 100;
constexpr int kReceivableCapacity = 50;

constexpr int kCompanyNameLength = 15;

// The day count: day 1 is 2 January 1993. 16-bit like every dated field.
using DayNumber = int16_t;
constexpr int kLastDayNumber = 32767;  // 18.09.2082

enum FacilityKind : int {
    kPurchasingOffice = 1,
    kSalesOffice = 2,
    kRawMaterialStore = 3,
    kTradeGoodsStore = 4,
    kFinishedGoodsStore = 5,
    kProductionBuilding = 6,
};

enum PayableKind : int16_t {
    kPayableRawMaterials = 1,
    kPayableTradeGoods = 2,
    kPayablePenalty = 3,
    kPayableFacility = 4,
    kPayableMachines = 5,
};

enum TransportGoodsKind : uint8_t {
    kTransportRaw = 1,
    kTransportTrade = 2,
    kTransportProduct = 3,
};

struct PurchaseOrder {
    uint8_t item = 0;      // raw material 1..8 (rawOrders) or trade good 1..4 (tradeOrders)
    uint8_t location = 0;  // supplier and receiving store
    int16_t quantity = 0;
    DayNumber deliveryDay = 0;
    double unitPriceLocal = 0;     // in the location's currency
    double invoiceTotalLocal = 0;  // including VAT, in the location's currency
    bool operator==(const PurchaseOrder&) const = default;
};

struct Transport {
    uint8_t destination = 0;
    uint8_t goodsKind = 0;  // TransportGoodsKind
    uint8_t item = 0;
    int16_t quantity = 0;
    DayNumber arrivalDay = 0;
    bool operator==(const Transport&) const = default;
};

struct CustomerInquiry {
    uint8_t location = 0;
    uint8_t goods = 0;  // 1..8
    int16_t quantity = 0;
    bool operator==(const CustomerInquiry&) const = default;
};

struct CustomerOrder {
    uint8_t location = 0;
    uint8_t goods = 0;
    int16_t customer = 0;  // customer town 1..4 of that location
    DayNumber dueDay = 0;
    int16_t quantity = 0;
    double unitPrice = 0;  // ECU, without VAT
    bool operator==(const CustomerOrder&) const = default;
};

struct Payable {
    int16_t kind = 0;  // PayableKind
    DayNumber invoiceDay = 0;
    DayNumber dueDay = 0;
    DayNumber skontoDay = 0;
    uint8_t currency = 0;  // location whose currency `amount` is in
    double amount = 0;
    double skontoPercent = 0;
    bool operator==(const Payable&) const = default;
};

struct Receivable {
    DayNumber invoiceDay = 0;
    DayNumber dueDay = 0;
    DayNumber skontoDay = 0;
    uint8_t currency = 0;
    double amount = 0;  // including VAT, in that currency
    double skontoPercent = 0;
    bool operator==(const Receivable&) const = default;
};

template <int N>
using Names = Tab<ScreenText, N>;

// The whole game. There is one; a new game or a loaded game replaces it wholesale.
struct GameState {
    // Calendar and run flags
    DayNumber dayNumber = 1;
    int16_t calDay = 1, calMonth = 1, calYear = 1993;
    uint8_t mainMenuActive = 0;
    uint8_t showMessages = 1;
    uint8_t colourDisplay = 0;
    ScreenText companyName;  // at most kCompanyNameLength
    int16_t mainMenuSelection = 1;

    // Money and bank
    double capital = 0;
    double bankCredit = 0;
    double creditLimit = 0;
    double creditInterestRate = 0;
    double depositInterestRate = 0;
    double vatRate = 0;
    double vatAccount = 0;

    // World tables
    Names<kLocations> locationName;
    Names<kFacilityKinds> facilityKindName;
    Names<kRawMaterials> rawMaterialName;
    Names<kGoods> goodsName;
    Names<kLocations> currencyName;
    Names<kLocations> currencySymbol;
    Names<kLocations> supplierName;
    Names<kListedCompanies> listedCompanyName;
    Tab<Names<kCustomerTowns>, kLocations> customerCityName;
    Tab<Tab<int16_t, kLocations>, kLocations> distanceKm;
    Tab<double, kLocations> locationCostFactor;
    Tab<int32_t, kFacilityKinds> facilityBasePrice;
    Tab<int16_t, kRawMaterials> rawPriceBase, rawDeliveryBase;
    Tab<int16_t, kTradeGoods> tradePriceBase, tradeDeliveryBase;

    // Facilities and factories
    Tab<Tab<int8_t, kFacilityKinds>, kLocations> ownedFacilities;
    Tab<Tab<int8_t, kFacilityKinds>, kLocations> rentedFacilities;
    Tab<Tab<int16_t, kFactorySlots>, kLocations> factoryProduct;
    Tab<Tab<int16_t, kFactorySlots>, kLocations> factoryMachines;
    Tab<Tab<int16_t, kFactorySlots>, kLocations> factoryWorkers;
    Tab<Tab<int16_t, kFactorySlots>, kLocations> factoryDailyOutput;
    Tab<double, kProducts> machinePrice;

    // Stocks
    Tab<Tab<int32_t, kRawMaterials>, kLocations> rawStock;
    Tab<Tab<int32_t, kTradeGoods>, kLocations> tradeStock;
    Tab<Tab<int32_t, kProducts>, kLocations> productStock;

    // Suppliers and their offers
    Tab<Tab<int32_t, kRawMaterials>, kLocations> supplierRawSupply;
    Tab<Tab<double, kRawMaterials>, kLocations> supplierRawPrice;
    Tab<Tab<int8_t, kRawMaterials>, kLocations> supplierRawDays;
    Tab<Tab<int16_t, kTradeGoods>, kLocations> supplierTradeSupply;
    Tab<Tab<double, kTradeGoods>, kLocations> supplierTradePrice;
    Tab<Tab<int8_t, kTradeGoods>, kLocations> supplierTradeDays;

    // Lists: valid records in slots 1..count, default records above.
    Tab<PurchaseOrder, kRawOrderCapacity> rawOrders;  // sorted by deliveryDay
    int16_t rawOrderCount = 0;
    Tab<PurchaseOrder, kTradeOrderCapacity> tradeOrders;  // sorted by deliveryDay
    int16_t tradeOrderCount = 0;
    Tab<Transport, kTransportCapacity> transports;  // in order of dispatch
    int16_t transportCount = 0;
    Tab<CustomerInquiry, kInquiryCapacity> inquiries;  // the current day's only
    int16_t inquiryCount = 0;
    Tab<CustomerOrder, kCustomerOrderCapacity> customerOrders;
    int16_t customerOrderCount = 0;
    Tab<Payable, kPayableCapacity> payables;
    int16_t payableCount = 0;
    Tab<Receivable, kReceivableCapacity> receivables;
    int16_t receivableCount = 0;

    // Sales conditions and marketing
    Tab<double, kGoods> salesPrice;
    Tab<double, kLocations> advertisingBudget;
    uint8_t paymentTermDays = 0;
    uint8_t skontoDays = 0;
    double skontoRate = 0;
    uint8_t theftInsurance = 0, fireInsurance = 0, transportInsurance = 0;
    int8_t companyImage = 0;  // stays within -128..127

    // Currencies and shares
    Tab<double, kLocations> exchangeRate;  // local units per ECU; [1], [2] always 1
    Tab<double, kLocations> exchangeRateMin, exchangeRateMax;
    Tab<double, kLocations> currencyHolding;
    Tab<int16_t, kListedCompanies> sharesHeld;
    Tab<double, kListedCompanies> sharePrice;
    double shareIndex = 0;
    double wageLevel = 0;

    // Month accumulators (ECU), cleared by the monthly closing
    double monthDepositInterest = 0;
    double salesRevenue = 0;
    double subsidyIncome = 0;
    double monthRentExpense = 0;
    double monthCreditInterest = 0;
    double monthLateInterest = 0;
    double rawMaterialExpenses = 0;
    double tradeGoodsExpenses = 0;
    double penaltyExpenses = 0;
    double monthAdvertisingExpense = 0;
    double monthWageCost = 0;
    double monthOtherPersonnelCost = 0;
    double monthTransportCost = 0;
    double marketInfoCosts = 0;
    double monthInsuranceCost = 0;
    double monthSpaceCost = 0;
    double monthExpenses = 0;
    double monthCancellationCost = 0;
    double donationsMonth = 0;
    double monthIncomeTotal = 0;  // work value of the closing

    // Market statistics of the month. Wider than 16 bits: a busy month overflows them.
    int32_t monthOrderCount = 0;
    double monthOrderValue = 0;
    Tab<int32_t, kGoods> monthOrderedQty;
    Tab<int32_t, kGoods> monthDemandQty;

    // Report memory, kept from one closing to the next
    Tab<double, kRawMaterials> rawPriceSumPrev;
    Tab<double, kTradeGoods> tradePriceSumPrev;
    Tab<double, kFacilityKinds> facilityPriceSumPrev;
    double machinePriceSumPrev = 0;
    double wageLevelPrev = 0;
    Tab<double, kLocations> exchangeRatePrev;
    double inflationRate = 0;
    Tab<double, kRawMaterials> rawPriceSumNow;
    Tab<double, kTradeGoods> tradePriceSumNow;
    Tab<double, kFacilityKinds> facilityPriceSumNow;
    double machinePriceSumNow = 0;
    double wageLevelNow = 0;

    // Crisis areas: area i is customer town crisisCity[i] of location crisisLocation[i]
    int16_t crisisCount = 0;
    Tab<int16_t, kCrisisSlots> crisisLocation;
    Tab<int16_t, kCrisisSlots> crisisCity;

    bool operator==(const GameState&) const = default;
};

// Derived quantities (not stored).
inline int facilityCount(const GameState& s, int location, int kind) {
    return s.ownedFacilities[location][kind] + s.rentedFacilities[location][kind];
}
inline int factoryCount(const GameState& s, int location) {
    return facilityCount(s, location, kProductionBuilding);
}
// Whether slot f is one of the factories at the location.
inline bool isFactory(const GameState& s, int location, int slot) {
    return location >= 1 && location <= kLocations && slot >= 1 && slot <= kFactorySlots &&
           slot <= factoryCount(s, location);
}
// The most a factory's 16-bit worker, machine and output fields can hold.
constexpr int kMaxFactoryFigure = INT16_MAX;
// Whether the supplier invoices can take one more: everything that books one asks first.
inline bool payableSlotFree(const GameState& s) {
    return s.payableCount < kPayableCapacity;
}
// Each store holds 1000 units of each item of its kind.
inline int32_t storeCapacity(const GameState& s, int location, int storeKind) {
    return 1000 * facilityCount(s, location, storeKind);
}
inline bool isEcuLocation(int location) {
    return location == kLondon || location == kFrankfurt;
}
// The image moves by steps and stays within its 8 bits, -128..127.
inline void changeCompanyImage(GameState& s, int delta) {
    const int image = s.companyImage + delta;
    s.companyImage = static_cast<int8_t>(image < -128 ? -128 : image > 127 ? 127 : image);
}
