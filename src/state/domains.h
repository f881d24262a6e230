#pragma once

#include <cstdint>

struct GameState;
struct PurchaseOrder;
struct Transport;
struct CustomerInquiry;
struct CustomerOrder;
struct Payable;
struct Receivable;
enum class GoodsClass;

// The ranges the numbers of a game may take. A saved game outside them is refused,
// and every day of the simulation ends inside them, so a game that runs always
// saves and a game that loads always runs to the end of the calendar. Each bound is
// far beyond an ordinary game (whose capital reaches some 10^20 ECU by 2082) and far
// below the point where a day's arithmetic would overflow.

// Every amount of money, in ECU or in a local currency.
constexpr double kMoneyLimit = 1e30;
// Sums of prices kept for the month's indices.
constexpr double kPriceSumLimit = 1e32;
// Prices, wages and indices the game divides by or multiplies over the years.
constexpr double kSmallestPrice = 1e-6;
// Interest and value-added tax in percent; the monthly news move them by 0.5.
constexpr double kRateLimit = 1000;
// Skonto in percent.
constexpr double kDiscountLimit = 100;
// The month's inflation in percent; beyond it prices would turn negative.
constexpr double kInflationLimit = 50;
// Local currency units per ECU, and the band the market keeps a rate in: the band
// lies inside the range, so a rate moving back into its band stays in range.
constexpr double kLowestExchangeRate = 1e-6, kHighestExchangeRate = 1e12;
constexpr double kLowestRateBand = 1e-5, kHighestRateBand = 1e11;
// Relative size of a location's prices.
constexpr double kLowestCostFactor = 0.01, kHighestCostFactor = 100;
// Advertising per month and location: its inquiry draw stays an int.
constexpr double kAdvertisingLimit = 1e12;
// A supplier's raw-material supply; the market adds at most 3000 a day.
constexpr int32_t kSupplyLimit = 1000000;
// The month's order and demand statistics; a day adds at most 100 inquiries.
constexpr int32_t kMonthCountLimit = 1000000000;

// Brings every number of the state's own fields into its range (what no rule of
// the game produces, NaN, is left for the loader to refuse). The day step ends
// with it. The records of its lists are brought into range where a rule makes or
// changes one, with the overloads below, so the day's end need not visit them all.
void keepWithinDomains(GameState& state);
void keepWithinDomains(PurchaseOrder& order, GoodsClass cls);
void keepWithinDomains(Transport& transport);
void keepWithinDomains(CustomerInquiry& inquiry);
void keepWithinDomains(CustomerOrder& order);
void keepWithinDomains(Payable& payable);
void keepWithinDomains(Receivable& receivable);
