#include "finance/shares.h"

#include "game.h"

// The share screens come with the finance area; until then the entries beep.
void shareHoldingsScreen(Game& g) {
    g.ui.beep();
}
void buySharesScreen(Game& g) {
    g.ui.beep();
}
void sellSharesScreen(Game& g) {
    g.ui.beep();
}
