/*
 * Plays a busy company through four years with seeded random numbers, one day step at a time, and
 * tests the whole state after each step. Keys for a month's closing are queued before the step and
 * new business is added after it, so counts taken around the step show only what the step itself
 * did.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/day_step.h"
#include "state/calendar.h"
#include "support/busy_company.h"
#include "support/invariants.h"
#include "support/test_game.h"

namespace {

void checkInvariants(const GameState& s) {
    for (const std::string& violation : invariantViolations(s)) ADD_FAILURE() << violation;
}

TEST(MultiYear, ABusyCompanyKeepsEveryInvariantDayAfterDayForFourYears) {
    TestGame t(21);
    auto& s = t.state();
    Rng player(99);
    busy::setUpBusyCompany(s, player);
    checkInvariants(s);

    // These 1461 steps end on 1 January 1997 and pass 48 firsts of a month.
    constexpr int kDays = 4 * 365 + 1;  // through the leap year 1996
    int closings = 0, delivered = 0, received = 0;
    double revenue = 0;
    for (int day = 1; day <= kDays; ++day) {
        const DayNumber next = static_cast<DayNumber>(s.dayNumber + 1);
        if (dateOfDay(next).day == 1) {
            // The closing must use up all six spaces, or the pending key check below fails.
            for (int page = 0; page < 6; ++page) t.keys({' '});
            ++closings;
            revenue += s.salesRevenue;
        }
        const int ordersBefore = s.customerOrderCount;
        const int purchasesBefore = s.rawOrderCount + s.tradeOrderCount;
        runDayStep(t.game());
        ASSERT_EQ(s.dayNumber, next);
        ASSERT_EQ(t.console().pendingKeys(), 0u) << "day " << s.dayNumber;
        const Date d = dateOfDay(s.dayNumber);
        ASSERT_EQ((Date{s.calDay, s.calMonth, s.calYear}), d);
        delivered += ordersBefore - s.customerOrderCount;
        received += purchasesBefore - (s.rawOrderCount + s.tradeOrderCount);
        checkInvariants(s);
        // checkInvariants only records failures; this stops at the first bad day and names its
        // date.
        if (::testing::Test::HasFailure()) FAIL() << "on " << dateText(s.dayNumber);
        busy::keepBusy(s, player);
    }
    EXPECT_EQ(s.calYear, 1997);
    EXPECT_EQ(closings, 48);
    // The company really was busy: goods came in, orders went out and were paid.
    EXPECT_GT(received, 5000);
    EXPECT_GT(delivered, 1000);
    EXPECT_GT(revenue, 0);
}

}  // namespace
