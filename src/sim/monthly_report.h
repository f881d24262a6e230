#pragma once

#include <string>

#include "state/game_state.h"

struct Game;

// The six pages of the monthly report, shown by the monthly closing in this order.
// Pages 4 to 6 move the report memory on, so each is shown exactly once a closing.
void showBalanceSheet(Game& g);
void showIncomePage(Game& g);
void showExpensePage(Game& g);
void showEconomicPage(Game& g);
void showFinancePage(Game& g);
void showSituationReport(Game& g);

// The month just ended as MM/YYYY, seen from the first day of the new month.
std::string reportPeriodText(const GameState& s);

struct BalanceSheet {
    double facilities = 0;  // owned only; rented ones are no assets
    double machines = 0;
    double rawMaterials = 0;
    double tradeGoods = 0;
    double products = 0;
    double receivables = 0;
    double shares = 0;
    double currencies = 0;
    double bank = 0;
    double total = 0;
    double bankCredit = 0;
    double payables = 0;
    double equity = 0;
};
BalanceSheet balanceSheet(const GameState& s);

// The sixteen expense lines of the expense page, added up.
double monthExpenseTotal(const GameState& s);

// Index of every price against the last closing (previous = 100).
struct PriceIndices {
    Tab<double, kRawMaterials> raw;
    Tab<double, kTradeGoods> trade;
    Tab<double, kFacilityKinds> facility;
    double machines = 0;
    double wages = 0;
};
// Takes today's price sums into the work values and computes inflationRate from them.
PriceIndices computePriceIndices(GameState& s);
// The prices of this closing become the base of the next.
void rollPriceMemory(GameState& s);

// Change in percent from `previous` to `now`, and its signed text ("+22.60%", "-1.50%").
double percentChange(double previous, double now);
std::string signedPercentText(double change);

double meanSharePrice(const GameState& s);

// The words for an image score; empty outside -6..6. CP437.
ScreenText imageGradeText(int image);

// Value of the open customer orders, ECU without VAT.
double orderBacklogValue(const GameState& s);

// Share of the month's inquired units of goods g that the company won, in percent.
double marketShare(const GameState& s, int goods);

void clearMarketStatistics(GameState& s);
