#pragma once

#include <cstdint>

#include "state/game_state.h"

// What a supplier invoice costs when it is paid today, in its own currency: the
// skonto is deducted up to and including the skonto day.
double paymentSum(const GameState& s, const Payable& invoice);

enum class [[nodiscard]] PaymentRefusal{None, NotEnoughCapital, NotEnoughCurrency};

// Pays invoice `index` (1..payableCount) from capital or from the holding of its
// currency, reclaims the input tax of goods invoices, books the expense and removes
// the invoice. The funds must cover the full amount, skonto or not.
PaymentRefusal paySupplierInvoice(GameState& s, int index);

enum class [[nodiscard]] CreditRefusal{None, OverLimit};

// A credit application for `amount` ECU: granted while the total stays within the limit.
CreditRefusal takeCredit(GameState& s, double amount);

// Repays up to the outstanding credit, whatever the capital; returns what was repaid.
double repayCredit(GameState& s, double amount);

// Buys `units` of location's currency at the day's rate; the capital may go negative.
void buyCurrency(GameState& s, int location, int64_t units);

enum class [[nodiscard]] CurrencySaleRefusal{None, MoreThanHeld};

// Sells `units` of location's currency at the day's rate.
CurrencySaleRefusal sellCurrency(GameState& s, int location, double units);

enum class [[nodiscard]] ShareRefusal{None, NotEnoughCapital, HoldingFull, MoreThanHeld};

// The most shares of a company the 16-bit holding can still take.
int32_t sharesRoom(const GameState& s, int company);

// Buys `count` shares of listed company 1..16 at the day's price, paid from capital.
ShareRefusal buyShares(GameState& s, int company, int64_t count);

// Sells `count` of the shares held; the proceeds go to capital.
ShareRefusal sellShares(GameState& s, int company, int64_t count);
