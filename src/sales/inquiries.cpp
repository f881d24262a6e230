#include "sales/inquiries.h"

#include "game.h"

// Yesterday's inquiries are gone whether they were answered or not. No sales
// office asks anything yet, so the day brings none.
void generateDailyInquiries(Game& g) {
    auto& s = g.state;
    while (s.inquiryCount > 0) removeRecord(s.inquiries, s.inquiryCount, s.inquiryCount);
}
