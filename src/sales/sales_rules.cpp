/*
 * Decides whether an offer can be made and taken, and books orders, sales conditions and emergency
 * sales on the game state. marketAveragePrice is the common yardstick: customerAccepts compares
 * the sales price with it and emergencyProceeds halves it. answerInquiry runs the chain from the
 * standing conditions through the customer's decision to the order list, and each failing step
 * returns before the later ones touch anything. The setters check first and write last, so a
 * refused value leaves the old one standing.
 */
#include "sales/sales_rules.h"

#include <algorithm>

#include "state/calendar.h"
#include "state/domains.h"
#include "state/goods.h"

namespace {

// A product is as quick as its slower raw material, and twice that to make; a trade good
// passes through one more hand.
constexpr double kProductDeliveryFactor = 2.0;
constexpr double kTradeDeliveryFactor = 1.5;
constexpr double kAcceptedMarkup = 1.1;

// Goods are numbered with the products first; a trade good's own index is its number less
// kProducts.
bool isProduct(int goods) {
    return goods <= kProducts;
}

}  // namespace

// Product p takes two units of raw material 2p-1 and one of 2p, the same recipe runProduction uses
// up. Good 3 with materials 5 and 6 at 10 and 4 ECU counts as 24 for that supplier.
double marketAveragePrice(const GameState& s, int goods) {
    double sum = 0;
    for (int l = 1; l <= kLocations; ++l) {
        if (isProduct(goods))
            sum += 2 * s.supplierRawPrice[l][2 * goods - 1] + s.supplierRawPrice[l][2 * goods];
        else
            sum += s.supplierTradePrice[l][goods - kProducts];
    }
    return sum / kLocations;
}

// Only the slower of a product's two materials counts, since both are needed to make it. With 4
// and 6 days at every supplier the result is 6 * 2 = 12 days; a trade good at 6 days gives 9.
double marketAverageDeliveryDays(const GameState& s, int goods) {
    double sum = 0;
    for (int l = 1; l <= kLocations; ++l) {
        if (isProduct(goods))
            sum += std::max(s.supplierRawDays[l][2 * goods - 1], s.supplierRawDays[l][2 * goods]);
        else
            sum += s.supplierTradeDays[l][goods - kProducts];
    }
    return sum / kLocations * (isProduct(goods) ? kProductDeliveryFactor : kTradeDeliveryFactor);
}

void buyMarketInformation(GameState& s) {
    s.capital -= kMarketInformationFee;
    s.marketInfoCosts += kMarketInformationFee;
}

int drawCustomer(Rng& rng) {
    rng.randomize();
    return rng.random(kCustomerTowns) + 1;
}

OfferOutcome offerConditionsOutcome(const GameState& s, int goods) {
    if (s.salesPrice[goods] == 0) return OfferOutcome::NoSalesPrice;
    if (s.paymentTermDays == 0) return OfferOutcome::NoPaymentTerm;
    // A rate of zero grants no skonto, so the period matters only with a positive rate.
    if (s.skontoRate > 0 && s.skontoDays == 0) return OfferOutcome::NoSkontoPeriod;
    return OfferOutcome::Accepted;
}

// Both limits are inclusive and a low price cannot make up for a late delivery. With averages of
// 200 ECU and 12 days, 220 ECU in 12 days is taken, while 221 ECU or 13 days is refused.
bool customerAccepts(const GameState& s, int goods, int deliveryDays) {
    const bool priceFits = s.salesPrice[goods] <= kAcceptedMarkup * marketAveragePrice(s, goods);
    const bool deliveryFits = deliveryDays <= marketAverageDeliveryDays(s, goods);
    return priceFits && deliveryFits;
}

OfferOutcome answerInquiry(GameState& s, int inquiry, int customer, int deliveryDays) {
    const CustomerInquiry q = s.inquiries[inquiry];
    const OfferOutcome conditions = offerConditionsOutcome(s, q.goods);
    if (conditions != OfferOutcome::Accepted) return conditions;
    if (!customerAccepts(s, q.goods, deliveryDays)) {
        removeRecord(s.inquiries, s.inquiryCount, inquiry);
        return OfferOutcome::Rejected;
    }
    CustomerOrder order;
    order.location = q.location;
    order.goods = q.goods;
    order.customer = static_cast<int16_t>(customer);
    order.dueDay = daysAhead(s.dayNumber, deliveryDays);
    order.quantity = q.quantity;
    order.unitPrice = s.salesPrice[q.goods];
    // Must come before the order is stored, so that the record and the month's figures below use
    // the same values.
    keepWithinDomains(order);
    // An order that cannot be stored is not promised: the inquiry waits for a free slot.
    if (!appendRecord(s.customerOrders, s.customerOrderCount, order))
        return OfferOutcome::OrderBookFull;
    // Counted only once the order is stored; otherwise a retry after a full order book would count
    // it twice. 50 units at 120 ECU add one order and 6000 ECU.
    ++s.monthOrderCount;
    s.monthOrderValue += order.unitPrice * order.quantity;
    s.monthOrderedQty[q.goods] += order.quantity;
    removeRecord(s.inquiries, s.inquiryCount, inquiry);
    return OfferOutcome::Accepted;
}

ConditionRefusal setAdvertisingBudget(GameState& s, int location, int64_t budget) {
    if (facilityCount(s, location, kSalesOffice) <= 0) return ConditionRefusal::NoSalesOffice;
    if (budget < 0 || budget > kMaxAdvertisingBudget) return ConditionRefusal::OutOfRange;
    s.advertisingBudget[location] = static_cast<double>(budget);
    return ConditionRefusal::None;
}

// Zero is allowed and withdraws the good from offers: offerConditionsOutcome then answers
// NoSalesPrice.
ConditionRefusal setSalesPrice(GameState& s, int goods, int64_t price) {
    if (price < 0 || price > kMaxSalesPrice) return ConditionRefusal::OutOfRange;
    s.salesPrice[goods] = static_cast<double>(price);
    return ConditionRefusal::None;
}

ConditionRefusal setPaymentTerm(GameState& s, int days) {
    if (days < 0 || days > 99) return ConditionRefusal::OutOfRange;
    s.paymentTermDays = static_cast<uint8_t>(days);
    return ConditionRefusal::None;
}

ConditionRefusal setSkontoRate(GameState& s, double rate) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(rate >= 0 && rate <= kMaxSkontoRate)) return ConditionRefusal::OutOfRange;
    s.skontoRate = rate;
    return ConditionRefusal::None;
}

bool skontoPeriodAllowed(const GameState& s, int days) {
    if (days < 0) return false;
    return days < s.paymentTermDays || (s.paymentTermDays == 0 && days == 0);
}

ConditionRefusal setSkontoPeriod(GameState& s, int days) {
    if (!skontoPeriodAllowed(s, days)) return ConditionRefusal::OutOfRange;
    s.skontoDays = static_cast<uint8_t>(days);
    return ConditionRefusal::None;
}

// With an average of 200 ECU, 10 units and 15 % VAT: net 1000, VAT 150, gross 1150.
SaleProceeds emergencyProceeds(const GameState& s, int goods, int quantity) {
    const double unitValue = marketAveragePrice(s, goods) / 2;
    SaleProceeds p;
    p.net = quantity * unitValue;
    p.vat = p.net / 100 * s.vatRate;
    p.gross = p.net / 100 * (100 + s.vatRate);
    return p;
}

std::vector<int> goodsInStock(const GameState& s, int location) {
    std::vector<int> goods;
    for (int g = 1; g <= kGoods; ++g) {
        const SaleableItem item = saleableItem(g);
        if (stockOf(s, item.cls, location, item.item) > 0) goods.push_back(g);
    }
    return goods;
}

EmergencySaleRefusal sellInEmergency(GameState& s, int location, int goods, int quantity) {
    // Must stand before the stock test: a negative quantity would pass that one and then raise the
    // stock.
    if (quantity <= 0) return EmergencySaleRefusal::NoQuantity;
    const SaleableItem item = saleableItem(goods);
    int32_t& stock = stockOf(s, item.cls, location, item.item);
    if (quantity > stock) return EmergencySaleRefusal::MoreThanInStock;
    const SaleProceeds p = emergencyProceeds(s, goods, quantity);
    stock -= quantity;
    s.capital += p.gross;
    // Revenue is booked gross; the VAT contained in it is noted as owed and leaves the capital in
    // settleVat.
    s.salesRevenue += p.gross;
    s.vatAccount += p.vat;
    return EmergencySaleRefusal::None;
}
