#pragma once

#include <cstdint>
#include <vector>

#include "platform/rng.h"
#include "state/game_state.h"

// The market's estimate of a saleable good, over the eight suppliers: what a unit costs
// (the raw materials of a product, or the trade good itself) and how long it takes to
// get, in ECU and days. Customers judge an offer by these; the emergency sale pays half.
double marketAveragePrice(const GameState& s, int goods);
double marketAverageDeliveryDays(const GameState& s, int goods);

// What market information on an inquiry costs; the balance is not checked.
constexpr double kMarketInformationFee = 10000;
void buyMarketInformation(GameState& s);

// The customer town an offer form shows for an inquiry, drawn afresh each time.
int drawCustomer(Rng& rng);

// Why an offer cannot be made on the standing sales conditions (checked in this order),
// why it was not recorded although the customer agreed, or what the customer said.
enum class [[nodiscard]] OfferOutcome{
    Accepted, Rejected, NoSalesPrice, NoPaymentTerm, NoSkontoPeriod, OrderBookFull,
};

// The conditions every offer quotes: Accepted when an offer can be made.
OfferOutcome offerConditionsOutcome(const GameState& s, int goods);

// The customer's decision: a price of at most 110 % of the market's average and a
// delivery no longer than the market's average. No chance plays a part.
bool customerAccepts(const GameState& s, int goods, int deliveryDays);

// Answers inquiry i with an offer delivered in `deliveryDays` to `customer`. Accepted:
// the order is recorded and counted in the month's statistics; Accepted and Rejected
// both take the inquiry off the list. Every other outcome changes nothing.
OfferOutcome answerInquiry(GameState& s, int inquiry, int customer, int deliveryDays);

// Sales conditions as the player enters them.
constexpr int64_t kMaxAdvertisingBudget = 9999999999;  // ten digits
constexpr int64_t kMaxSalesPrice = 99999;
constexpr double kMaxSkontoRate = 3.0;

enum class [[nodiscard]] ConditionRefusal{None, NoSalesOffice, OutOfRange};

// Advertising is bought only where a sales office sells.
ConditionRefusal setAdvertisingBudget(GameState& s, int location, int64_t budget);
ConditionRefusal setSalesPrice(GameState& s, int goods, int64_t price);
ConditionRefusal setPaymentTerm(GameState& s, int days);
ConditionRefusal setSkontoRate(GameState& s, double rate);
// The skonto period must end before the payment term; with no payment term at all only
// 0 is possible, so the conditions can always be confirmed.
bool skontoPeriodAllowed(const GameState& s, int days);
ConditionRefusal setSkontoPeriod(GameState& s, int days);

// The emergency sale: half the market's average per unit, plus VAT.
struct SaleProceeds {
    double net = 0;
    double vat = 0;
    double gross = 0;
};
SaleProceeds emergencyProceeds(const GameState& s, int goods, int quantity);

// The saleable goods (1..8) in stock at a location, in goods order.
std::vector<int> goodsInStock(const GameState& s, int location);

enum class [[nodiscard]] EmergencySaleRefusal{None, NoQuantity, MoreThanInStock};

// Sells `quantity` of goods at the location for cash: the stock falls, the capital, the
// month's revenue and the VAT owed rise by the proceeds.
EmergencySaleRefusal sellInEmergency(GameState& s, int location, int goods, int quantity);
