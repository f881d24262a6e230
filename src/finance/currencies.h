#pragma once

struct Game;

// FI34 "Devisenbestand": the foreign currencies held and their rates.
void currencyHoldingsScreen(Game& g);
// FI35: buy a foreign currency.
void buyCurrencyScreen(Game& g);
// FI36: sell a foreign currency.
void sellCurrencyScreen(Game& g);
