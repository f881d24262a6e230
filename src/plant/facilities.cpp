#include "plant/facilities.h"

#include "game.h"

// The facility screens come with the plant area; until then the entries beep.
void facilityRental(Game& g, int) {
    g.ui.beep();
}
void rentalTermination(Game& g, int) {
    g.ui.beep();
}
void facilityPurchase(Game& g, int) {
    g.ui.beep();
}
void facilitySale(Game& g, int) {
    g.ui.beep();
}
void facilityOverview(Game& g) {
    g.ui.beep();
}
