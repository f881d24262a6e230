#include "sales/open_customer_orders.h"

#include "game.h"

// The order list comes with the sales screens; until then the entry beeps.
void openCustomerOrdersScreen(Game& g) {
    g.ui.beep();
}
