#pragma once

struct Game;

// FI31: the shares held, their prices and the index.
void shareHoldingsScreen(Game& g);
// FI32: buy shares of a listed company.
void buySharesScreen(Game& g);
// FI33: sell shares of a listed company.
void sellSharesScreen(Game& g);
