#include "finance/currencies.h"

#include "game.h"

// The currency screens come with the finance area; until then the entries beep.
void currencyHoldingsScreen(Game& g) {
    g.ui.beep();
}
void buyCurrencyScreen(Game& g) {
    g.ui.beep();
}
void sellCurrencyScreen(Game& g) {
    g.ui.beep();
}
