#pragma once

#include <string>

#include "platform/rng.h"
#include "state/game_state.h"

// The rules of one simulated day, on the state alone. What the player should be told
// goes to a DayNews; the day step shows it as news messages, tests collect it.
class DayNews {
  public:
    virtual ~DayNews() = default;
    virtual void news(const std::string& cp437Text) = 0;
    // The bank balance changed where the status line should follow at once.
    virtual void capitalChanged() {}
};

enum class GoodsClass { RawMaterial, TradeGood, Product };

// Stock of an item of a class at a location, and the name the player sees.
int32_t& stockOf(GameState& s, GoodsClass cls, int location, int item);
const std::string& goodsClassItemName(const GameState& s, GoodsClass cls, int item);
int storeKindOf(GoodsClass cls);

// Puts arriving goods into the stores of their class at a location. What does not fit
// is lost and named in a second message; `announce` adds the arrival message first.
void storeArrivingGoods(GameState& s, GoodsClass cls, int location, int item, int quantity,
                        bool announce, DayNews& out);

// The VAT balance goes to or comes from the tax office on the 10th.
void settleVat(GameState& s, DayNews& out);

// Interest and advertising that build up every day of the month.
void accrueDailyCosts(GameState& s);

// Purchase orders due today (or waiting since an earlier day because no invoice could be
// booked) are received into the stores and invoiced.
void receivePurchaseOrders(GameState& s, GoodsClass cls, DayNews& out);

// Interest on supplier invoices past their due day.
void accrueLateInterest(GameState& s);

// Transports arriving today are stored at their destination.
void receiveTransports(GameState& s, DayNews& out);

// Every factory makes its daily output when its stocks, workers and machines allow.
void runProduction(GameState& s, DayNews& out);

// Customer orders due today are delivered and invoiced, or penalised when short.
void settleCustomerOrders(GameState& s, DayNews& out);

// Customers pay their invoices on the skonto day (one chance in three) or the due day.
void settleReceivables(GameState& s, Rng& rng, DayNews& out);

// A day count for a date a number of days ahead, held within the calendar's range.
DayNumber daysAhead(DayNumber from, int days);
