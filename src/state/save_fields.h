/*
 * Leads a visitor through a game state, handing it each field with its name and the range its
 * value must keep. The rules come first, then one visit function for each kind of record, then
 * visitState, which passes plain fields to io.field and lists to io.list. The state and record
 * types are template parameters, so the same walk serves a visitor that changes values and one
 * that reads a const state. A rule sees one value at a time; conditions between fields belong to
 * checkRelations.
 */
#pragma once

#include <cstdint>
#include <limits>

#include "state/domains.h"
#include "state/game_state.h"

// The fields of a saved game, named as in the game state, each with the rule a
// loaded value must satisfy: the one list that every part of the save format
// goes through (writing, both readers, the checks, keeping a running game in
// its domains, the state checksum, and the tests), so a field cannot be saved
// under one name and read under another, or be forgotten by one of them.
//
// A visitor `io` offers
//   io.field(name, value, rule)   a number, a text or a table of them, and
//   io.list(name, countName, table, count, visitRecord)
//                                 a list: its count, then records 1..count, each
//                                 visited by visitRecord(io', record).
namespace saveFields {

// Both ends are inclusive. 64 bits hold the limits of every integer type used below, so a value
// can be compared without wrapping.
struct IntRule {
    int64_t lo, hi;
};
// Both ends are inclusive. With finite bounds an infinity is out of range, but NaN needs a test of
// its own because it compares false with everything.
struct RealRule {
    double lo, hi;  // finite always
};
// Sets an upper limit only, so an empty text is valid.
struct TextRule {
    int maxLength;
};

// The upper end follows the type: 127 for int8_t, 255 for uint8_t, 32767 for int16_t. T must be
// the field's own type, or clamping could pick a bound the field cannot hold.
template <class T>
constexpr IntRule nonNegative() {
    return {0, std::numeric_limits<T>::max()};
}
// For int8_t this is -128..127, so a value already held in a T cannot break it.
template <class T>
constexpr IntRule anyValue() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}
constexpr IntRule kFlag{0, 1};
// Locations count from 1, as the tables do; 0 is refused. Payables and receivables use the same
// range for their currency.
constexpr IntRule kLocation{1, kLocations};
// Days inside records may be 0, unlike the running dayNumber, which starts at 1.
constexpr IntRule kDay{0, kLastDayNumber};
constexpr IntRule kQuantity = nonNegative<int16_t>();
constexpr IntRule kMonthCount{0, kMonthCountLimit};
// Symmetric, so a negative balance is a valid value.
constexpr RealRule kMoney{-kMoneyLimit, kMoneyLimit};
// Zero is allowed, so a field under this rule must not be used as a divisor unchecked;
// kDivisorPrice is for those.
constexpr RealRule kPrice{0, kMoneyLimit};
// Prices and levels the game divides by: never 0.
constexpr RealRule kDivisorPrice{kSmallestPrice, kMoneyLimit};
constexpr RealRule kRate{0, kRateLimit};
constexpr RealRule kDiscount{0, kDiscountLimit};
// The current sums may be 0, but the previous ones start at kSmallestPrice. A 0 carried over from
// a Now field to its Prev field breaks the rule until it is clamped.
constexpr RealRule kPriceSumNow{0, kPriceSumLimit};
constexpr RealRule kPriceSumPrev{kSmallestPrice, kPriceSumLimit};
constexpr RealRule kExchangeRate{kLowestExchangeRate, kHighestExchangeRate};
constexpr RealRule kRateBand{0, kHighestRateBand};

// The character set of the game's text fields: no control codes.
constexpr int kFirstTextCode = 31;

// Both order books share this record layout, and the caller's itemCount tells them apart: item 6
// is valid among 8 raw materials and refused among 4 trade goods. The order of the delivery days
// is a matter for the whole book, not for one record.
template <class Io, class Order>
void visitPurchaseOrder(Io& io, Order& o, int itemCount) {
    io.field("item", o.item, IntRule{1, itemCount});
    io.field("location", o.location, kLocation);
    io.field("quantity", o.quantity, kQuantity);
    io.field("deliveryDay", o.deliveryDay, kDay);
    io.field("unitPriceLocal", o.unitPriceLocal, kPrice);
    io.field("invoiceTotalLocal", o.invoiceTotalLocal, kPrice);
}

// The goods kind decides what the item number means, but each field is judged alone here, so the
// item gets the widest range of the three kinds.
template <class Io, class T>
void visitTransport(Io& r, T& t) {
    r.field("destination", t.destination, kLocation);
    // The kinds are numbered 1, 2, 3 without a gap, which is what lets two ends describe them.
    r.field("goodsKind", t.goodsKind, IntRule{kTransportRaw, kTransportProduct});
    // A product transport with item 6 passes this rule and is refused by checkRelations, since
    // there are 4 products.
    r.field("item", t.item, IntRule{1, kRawMaterials});  // narrowed by kind below
    r.field("quantity", t.quantity, kQuantity);
    r.field("arrivalDay", t.arrivalDay, kDay);
}

// Goods use the saleable numbering, which needs no separate class: 3 is product 3, and 6 is trade
// good 2 (4 + 2).
template <class Io, class Q>
void visitInquiry(Io& r, Q& q) {
    r.field("location", q.location, kLocation);
    r.field("goods", q.goods, IntRule{1, kGoods});
    r.field("quantity", q.quantity, kQuantity);
}

// Goods are numbered as in an inquiry. The customer is a town number from 1, with the same upper
// end as crisisCity.
template <class Io, class O>
void visitCustomerOrder(Io& r, O& o) {
    r.field("location", o.location, kLocation);
    r.field("goods", o.goods, IntRule{1, kGoods});
    r.field("customer", o.customer, IntRule{1, kCustomerTowns});
    r.field("dueDay", o.dueDay, kDay);
    r.field("quantity", o.quantity, kQuantity);
    r.field("unitPrice", o.unitPrice, kPrice);
}

// Each of the three days is bounded by itself; their order relative to one another is up to
// whoever makes the invoice. For supplierInvoice that is skonto after ten days and payment due
// after thirty.
template <class Io, class P>
void visitPayable(Io& r, P& p) {
    r.field("kind", p.kind, IntRule{kPayableRawMaterials, kPayableMachines});
    r.field("invoiceDay", p.invoiceDay, kDay);
    r.field("dueDay", p.dueDay, kDay);
    r.field("skontoDay", p.skontoDay, kDay);
    r.field("currency", p.currency, kLocation);
    r.field("amount", p.amount, kMoney);
    r.field("skontoPercent", p.skontoPercent, kDiscount);
}

// The same fields as a payable except for the kind. The two lists are separate, so a field added
// to one record does not appear in the other.
template <class Io, class P>
void visitReceivable(Io& r, P& p) {
    r.field("invoiceDay", p.invoiceDay, kDay);
    r.field("dueDay", p.dueDay, kDay);
    r.field("skontoDay", p.skontoDay, kDay);
    r.field("currency", p.currency, kLocation);
    r.field("amount", p.amount, kMoney);
    r.field("skontoPercent", p.skontoPercent, kDiscount);
}

// The order of the calls is the order of the field list, which stateFieldNames() reports entry by
// entry. A new field of GameState has to be added here to be saved, checked and clamped; leaving
// it out raises no error in this function.
template <class Io, class S>
void visitState(Io& io, S& s) {
    io.field("dayNumber", s.dayNumber, IntRule{1, kLastDayNumber});
    // Wide enough for the longest month; checkRelations compares the day with the actual month and
    // year.
    io.field("calDay", s.calDay, IntRule{1, 31});
    io.field("calMonth", s.calMonth, IntRule{1, 12});
    // The game starts in 1993, and 9999 keeps the year at four digits.
    io.field("calYear", s.calYear, IntRule{1993, 9999});
    io.field("mainMenuActive", s.mainMenuActive, kFlag);
    io.field("showMessages", s.showMessages, kFlag);
    io.field("colourDisplay", s.colourDisplay, kFlag);
    io.field("companyName", s.companyName, TextRule{kCompanyNameLength});
    io.field("mainMenuSelection", s.mainMenuSelection, IntRule{1, 11});

    io.field("capital", s.capital, kMoney);
    io.field("bankCredit", s.bankCredit, kMoney);
    io.field("creditLimit", s.creditLimit, kMoney);
    io.field("creditInterestRate", s.creditInterestRate, kRate);
    io.field("depositInterestRate", s.depositInterestRate, kRate);
    io.field("vatRate", s.vatRate, kRate);
    io.field("vatAccount", s.vatAccount, kMoney);

    // Names and base tables are part of the state, so they travel with each save. The length limit
    // applies to each text in a table, not to the table as a whole.
    io.field("locationName", s.locationName, TextRule{20});
    io.field("facilityKindName", s.facilityKindName, TextRule{30});
    io.field("rawMaterialName", s.rawMaterialName, TextRule{30});
    io.field("goodsName", s.goodsName, TextRule{30});
    io.field("currencyName", s.currencyName, TextRule{30});
    io.field("currencySymbol", s.currencySymbol, TextRule{10});
    io.field("supplierName", s.supplierName, TextRule{30});
    io.field("listedCompanyName", s.listedCompanyName, TextRule{30});
    io.field("customerCityName", s.customerCityName, TextRule{14});
    // Zero has to be allowed for the distance of a location to itself; checkRelations demands it
    // there and also requires both directions to agree.
    io.field("distanceKm", s.distanceKm, nonNegative<int16_t>());
    io.field("locationCostFactor", s.locationCostFactor,
             RealRule{kLowestCostFactor, kHighestCostFactor});
    // The base prices start at 1, whereas the delivery bases below may be 0.
    io.field("facilityBasePrice", s.facilityBasePrice, IntRule{1, INT32_MAX});
    io.field("rawPriceBase", s.rawPriceBase, IntRule{1, INT16_MAX});
    io.field("rawDeliveryBase", s.rawDeliveryBase, nonNegative<int16_t>());
    io.field("tradePriceBase", s.tradePriceBase, IntRule{1, INT16_MAX});
    io.field("tradeDeliveryBase", s.tradeDeliveryBase, nonNegative<int16_t>());

    // Each count may reach 127 by this rule; checkRelations sets the tighter limit on the number
    // of factories at a location.
    io.field("ownedFacilities", s.ownedFacilities, nonNegative<int8_t>());
    io.field("rentedFacilities", s.rentedFacilities, nonNegative<int8_t>());
    // Products count from 1, so 0 stands for no product.
    io.field("factoryProduct", s.factoryProduct, IntRule{0, kProducts});
    io.field("factoryMachines", s.factoryMachines, nonNegative<int16_t>());
    io.field("factoryWorkers", s.factoryWorkers, nonNegative<int16_t>());
    io.field("factoryDailyOutput", s.factoryDailyOutput, nonNegative<int16_t>());
    io.field("machinePrice", s.machinePrice, kDivisorPrice);

    // Stocks need a wider type than the quantity of one order: three deliveries of 30000 make
    // 90000, well above 32767.
    io.field("rawStock", s.rawStock, nonNegative<int32_t>());
    io.field("tradeStock", s.tradeStock, nonNegative<int32_t>());
    io.field("productStock", s.productStock, nonNegative<int32_t>());

    // Offers are stored as they were, not recomputed: a loaded game shows the same prices.
    io.field("supplierRawSupply", s.supplierRawSupply, IntRule{1, kSupplyLimit});
    io.field("supplierRawPrice", s.supplierRawPrice, kPrice);
    io.field("supplierRawDays", s.supplierRawDays, nonNegative<int8_t>());
    io.field("supplierTradeSupply", s.supplierTradeSupply, IntRule{1, INT16_MAX});
    io.field("supplierTradePrice", s.supplierTradePrice, kPrice);
    io.field("supplierTradeDays", s.supplierTradeDays, nonNegative<int8_t>());

    // The lambdas take the record visitor as auto& because it need not have the type of io. The
    // list name and the count name are both passed, as a bad count is reported under its own name.
    io.list("rawOrders", "rawOrderCount", s.rawOrders, s.rawOrderCount,
            [](auto& r, auto& o) { visitPurchaseOrder(r, o, kRawMaterials); });
    // Differs from the raw-material book in the item limit; checkRelations tests the sorting of
    // both.
    io.list("tradeOrders", "tradeOrderCount", s.tradeOrders, s.tradeOrderCount,
            [](auto& r, auto& o) { visitPurchaseOrder(r, o, kTradeGoods); });
    io.list("transports", "transportCount", s.transports, s.transportCount,
            [](auto& r, auto& t) { visitTransport(r, t); });
    io.list("inquiries", "inquiryCount", s.inquiries, s.inquiryCount,
            [](auto& r, auto& q) { visitInquiry(r, q); });
    io.list("customerOrders", "customerOrderCount", s.customerOrders, s.customerOrderCount,
            [](auto& r, auto& o) { visitCustomerOrder(r, o); });
    io.list("payables", "payableCount", s.payables, s.payableCount,
            [](auto& r, auto& p) { visitPayable(r, p); });
    io.list("receivables", "receivableCount", s.receivables, s.receivableCount,
            [](auto& r, auto& p) { visitReceivable(r, p); });

    io.field("salesPrice", s.salesPrice, kPrice);
    io.field("advertisingBudget", s.advertisingBudget, RealRule{0, kAdvertisingLimit});
    // The type's full range, 0..255 days, is accepted.
    io.field("paymentTermDays", s.paymentTermDays, nonNegative<uint8_t>());
    io.field("skontoDays", s.skontoDays, nonNegative<uint8_t>());
    io.field("skontoRate", s.skontoRate, kDiscount);
    io.field("theftInsurance", s.theftInsurance, kFlag);
    io.field("fireInsurance", s.fireInsurance, kFlag);
    io.field("transportInsurance", s.transportInsurance, kFlag);
    // The one field without a narrower range than its type: negative values are valid.
    io.field("companyImage", s.companyImage, anyValue<int8_t>());

    // The range must contain 1.0, the fixed rate of the ECU locations; otherwise clamping would
    // move that rate and checkRelations would refuse the state.
    io.field("exchangeRate", s.exchangeRate, kExchangeRate);
    io.field("exchangeRateMin", s.exchangeRateMin, kRateBand);
    io.field("exchangeRateMax", s.exchangeRateMax, kRateBand);
    io.field("currencyHolding", s.currencyHolding, kMoney);
    io.field("sharesHeld", s.sharesHeld, nonNegative<int16_t>());
    io.field("sharePrice", s.sharePrice, kDivisorPrice);
    io.field("shareIndex", s.shareIndex, kDivisorPrice);
    io.field("wageLevel", s.wageLevel, kDivisorPrice);

    // Month figures may have either sign, expenses included. Each is bounded by itself, and the
    // totals are not compared with their parts.
    io.field("monthDepositInterest", s.monthDepositInterest, kMoney);
    io.field("salesRevenue", s.salesRevenue, kMoney);
    io.field("subsidyIncome", s.subsidyIncome, kMoney);
    io.field("monthRentExpense", s.monthRentExpense, kMoney);
    io.field("monthCreditInterest", s.monthCreditInterest, kMoney);
    io.field("monthLateInterest", s.monthLateInterest, kMoney);
    io.field("rawMaterialExpenses", s.rawMaterialExpenses, kMoney);
    io.field("tradeGoodsExpenses", s.tradeGoodsExpenses, kMoney);
    io.field("penaltyExpenses", s.penaltyExpenses, kMoney);
    io.field("monthAdvertisingExpense", s.monthAdvertisingExpense, kMoney);
    io.field("monthWageCost", s.monthWageCost, kMoney);
    io.field("monthOtherPersonnelCost", s.monthOtherPersonnelCost, kMoney);
    io.field("monthTransportCost", s.monthTransportCost, kMoney);
    io.field("marketInfoCosts", s.marketInfoCosts, kMoney);
    io.field("monthInsuranceCost", s.monthInsuranceCost, kMoney);
    io.field("monthSpaceCost", s.monthSpaceCost, kMoney);
    io.field("monthExpenses", s.monthExpenses, kMoney);
    io.field("monthCancellationCost", s.monthCancellationCost, kMoney);
    io.field("donationsMonth", s.donationsMonth, kMoney);
    io.field("monthIncomeTotal", s.monthIncomeTotal, kMoney);

    io.field("monthOrderCount", s.monthOrderCount, kMonthCount);
    io.field("monthOrderValue", s.monthOrderValue, kMoney);
    io.field("monthOrderedQty", s.monthOrderedQty, kMonthCount);
    io.field("monthDemandQty", s.monthDemandQty, kMonthCount);

    io.field("rawPriceSumPrev", s.rawPriceSumPrev, kPriceSumPrev);
    io.field("tradePriceSumPrev", s.tradePriceSumPrev, kPriceSumPrev);
    io.field("facilityPriceSumPrev", s.facilityPriceSumPrev, kPriceSumPrev);
    io.field("machinePriceSumPrev", s.machinePriceSumPrev, kPriceSumPrev);
    io.field("wageLevelPrev", s.wageLevelPrev, kPriceSumPrev);
    // Reaches down to 0 for the ECU locations; for the others checkRelations asks for at least
    // kLowestExchangeRate.
    io.field("exchangeRatePrev", s.exchangeRatePrev, RealRule{0, kHighestExchangeRate});
    // Negative values are valid: price levels can fall as well as rise.
    io.field("inflationRate", s.inflationRate, RealRule{-kInflationLimit, kInflationLimit});
    io.field("rawPriceSumNow", s.rawPriceSumNow, kPriceSumNow);
    io.field("tradePriceSumNow", s.tradePriceSumNow, kPriceSumNow);
    io.field("facilityPriceSumNow", s.facilityPriceSumNow, kPriceSumNow);
    io.field("machinePriceSumNow", s.machinePriceSumNow, kPriceSumNow);
    io.field("wageLevelNow", s.wageLevelNow, kPriceSumNow);

    // All 19 slots: removing an area leaves the old value above the count, and a
    // loaded game keeps it like the running one did.
    io.field("crisisCount", s.crisisCount, IntRule{0, kCrisisSlots});
    // Plain tables rather than an io.list, so every slot is visited whatever the count. The rules
    // therefore allow 0, and checkRelations requires at least 1 in the slots up to crisisCount.
    io.field("crisisLocation", s.crisisLocation, IntRule{0, kLocations});
    io.field("crisisCity", s.crisisCity, IntRule{0, kCustomerTowns});
}

}  // namespace saveFields
