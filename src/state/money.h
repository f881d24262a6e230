#pragma once

#include "state/game_state.h"
#include "text/screen_text.h"

// Money at a location: London and Frankfurt count in ECU, the other six in their own
// currency at the day's `exchangeRate` (local units per ECU).
double toLocal(const GameState& s, int location, double ecu);
double toEcu(const GameState& s, int location, double local);

// The money kept at a location: the ECU capital at London and Frankfurt, the holding
// of the location's own currency elsewhere.
double& fundsAt(GameState& s, int location);
double fundsAt(const GameState& s, int location);
// Money received at a location: ECU into capital at London and Frankfurt, the local
// currency into the holdings elsewhere.
void creditAtLocation(GameState& s, int location, double ecu);

// What follows an amount of the location's currency: " ECU" at the ECU locations,
// a blank and the currency symbol elsewhere (" $", " TL").
ScreenText unitText(const GameState& s, int location);

// An amount with two decimals right-aligned in `width` (a longer number takes the
// room it needs).
ScreenText amountText(double amount, int width);
// The same followed by the location's unit: "   1226.00 $".
ScreenText moneyText(const GameState& s, int location, double amount, int width);
// The unit after every ECU amount: " ECU".
ScreenText ecuUnit();
// An ECU amount followed by " ECU".
ScreenText ecuText(double amount, int width);
// The same for a field of `width` cells that must not grow (fittedReal) and its unit.
ScreenText fittedEcuText(double amount, int width);

// A supplier invoice dated today in the location's currency: skonto for ten days, due
// after thirty.
Payable supplierInvoice(const GameState& s, int kind, int location, double amountLocal,
                        double skontoPercent);
