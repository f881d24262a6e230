#include "sales/customer_inquiries.h"

#include "game.h"

// The inquiry screen comes with the sales screens; until then the entry beeps.
void customerInquiriesScreen(Game& g) {
    g.ui.beep();
}
