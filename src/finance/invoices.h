#pragma once

struct Game;

// FI11 "Kreditorenrechnungen anzeigen": the open supplier invoices.
void supplierInvoicesScreen(Game& g);
// FI12: pay one supplier invoice, with skonto while it lasts.
void supplierInvoicePayment(Game& g);
// FI13 "Debitorenrechnungen anzeigen": the open customer invoices.
void customerInvoicesScreen(Game& g);
