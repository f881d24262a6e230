#include "finance/bank_credit.h"

#include "game.h"

// The bank screens come with the finance area; until then the entries beep.
void takeCreditScreen(Game& g) {
    g.ui.beep();
}
void repayCreditScreen(Game& g) {
    g.ui.beep();
}
