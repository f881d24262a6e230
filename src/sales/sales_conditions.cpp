#include "sales/sales_conditions.h"

#include "game.h"

// The sales conditions come with the sales screens; until then the entries beep.
void advertisingScreen(Game& g) {
    g.ui.beep();
}
void salesPricesScreen(Game& g) {
    g.ui.beep();
}
void paymentTermsScreen(Game& g) {
    g.ui.beep();
}
