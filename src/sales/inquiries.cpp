#include "sales/inquiries.h"

#include "game.h"

// Yesterday's inquiries are gone whether they were answered or not. Until customers
// ask on their own, the day brings no new ones.
void generateDailyInquiries(Game& g) {
    g.state.inquiries = {};
    g.state.inquiryCount = 0;
}
