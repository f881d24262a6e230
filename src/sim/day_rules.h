#pragma once

#include "platform/rng.h"
#include "sim/news.h"
#include "state/game_state.h"
#include "state/goods.h"

// The rules of one simulated day, on the state alone. What the player should be told
// goes to News; the day step shows it as news messages, tests collect it.

// Puts arriving goods into the stores of their class at a location. What does not fit
// is lost and named in a second message; `announce` adds the arrival message first.
void storeArrivingGoods(GameState& s, GoodsClass cls, int location, int item, int quantity,
                        bool announce, News& out);

// The VAT balance goes to or comes from the tax office on the 10th.
void settleVat(GameState& s, News& out);

// Interest and advertising that build up every day of the month.
void accrueDailyCosts(GameState& s);

// Purchase orders due today (or waiting since an earlier day because no invoice could be
// booked) are received into the stores and invoiced.
void receivePurchaseOrders(GameState& s, GoodsClass cls, News& out);

// Interest on supplier invoices past their due day.
void accrueLateInterest(GameState& s);

// Transports arriving today are stored at their destination. One whose day has
// passed (a save can hold one) arrives too, as waiting purchase orders do: no
// later day would ever match its day again.
void receiveTransports(GameState& s, News& out);

// Every factory makes its daily output when its stocks, workers and machines allow.
void runProduction(GameState& s, News& out);

// Customer orders due today are delivered and invoiced, or penalised when short.
void settleCustomerOrders(GameState& s, News& out);

// Customers pay their invoices on the skonto day (one chance in three) or the due day;
// an invoice past its due day is paid in full on the next day.
void settleReceivables(GameState& s, Rng& rng, News& out);

// A day count for a date a number of days ahead, held within the calendar's range.
DayNumber daysAhead(DayNumber from, int days);

// A supplier invoice dated today in the location's currency: skonto for ten days, due
// after thirty.
Payable supplierInvoice(const GameState& s, int kind, int location, double amountLocal,
                        double skontoPercent);
