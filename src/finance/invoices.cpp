#include "finance/invoices.h"

#include "game.h"

// The invoice screens come with the finance area; until then the entries beep.
void supplierInvoicesScreen(Game& g) {
    g.ui.beep();
}
void supplierInvoicePayment(Game& g) {
    g.ui.beep();
}
void customerInvoicesScreen(Game& g) {
    g.ui.beep();
}
