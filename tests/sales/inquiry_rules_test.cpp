#include "sales/inquiry_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_rng.h"
#include "support/test_game.h"

namespace {

TEST(DailyInquiries, OnlyLocationsWithASalesOfficeDrawAndOnlyOnAnActiveDay) {
    GameState s = newGameState(5);
    s.rentedFacilities[2][kSalesOffice] = 1;  // Frankfurt, rented
    s.ownedFacilities[6][kSalesOffice] = 1;   // Sydney, owned
    s.advertisingBudget[2] = 25000;           // Round(2.5) = 3: up to 3 extra
    s.advertisingBudget[6] = 15000;
    s.companyImage = 1;
    // Frankfurt: active day (r = 2), Random(4) = 2 -> 3 inquiries.
    // Sydney: r = 1 -> nothing more drawn there.
    ScriptedRng rng{1, 2, 100, 3, 4999, 7, 0, 0, 0};
    generateInquiries(s, rng);
    EXPECT_EQ(rng.reseeds(), 1);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{3, 4, 5000, 8, 5000, 8, 5000, 8, 3}));
    ASSERT_EQ(s.inquiryCount, 3);
    EXPECT_EQ(s.inquiries[1], (CustomerInquiry{2, 4, 2600}));
    EXPECT_EQ(s.inquiries[2], (CustomerInquiry{2, 8, 7499}));
    EXPECT_EQ(s.inquiries[3], (CustomerInquiry{2, 1, 2500}));
    EXPECT_EQ(s.monthDemandQty[4], 2600);
    EXPECT_EQ(s.monthDemandQty[8], 7499);
    EXPECT_EQ(s.monthDemandQty[1], 2500);
}

TEST(DailyInquiries, AdvertisingAndImageSetTheCount) {
    struct Case {
        double budget;
        int image;
        int drawn;          // the value Random(...) returns
        int expectedRange;  // the n of that Random
        int expectedCount;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0},       // no advertising, no image: nothing
        {4999, 0, 0, 1, 0},    // below 5000 ECU counts for nothing
        {5000, 0, 1, 2, 1},    // a half rounds away from zero
        {14999, 2, 1, 2, 3},   // the image adds to every active day
        {24999, 0, 2, 3, 2},   // 15000..24999 gives up to two
        {50000, -3, 2, 6, 0},  // a bad image swallows the advertising
        {50000, -9, 5, 6, 0},  // and never makes a negative count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        SCOPED_TRACE(c.image);
        GameState s = newGameState(5);
        s.rentedFacilities[1][kSalesOffice] = 1;
        s.advertisingBudget[1] = c.budget;
        s.companyImage = static_cast<int8_t>(c.image);
        ScriptedRng rng{1, c.drawn};
        rng.pushRepeated(0, 2 * c.expectedCount);
        generateInquiries(s, rng);
        EXPECT_EQ(s.inquiryCount, c.expectedCount);
        ASSERT_GE(rng.ranges().size(), 2u);
        EXPECT_EQ(rng.ranges()[1], c.expectedRange);
        EXPECT_EQ(rng.remaining(), 0u);
    }
}

TEST(DailyInquiries, YesterdaysAreReplacedAndAFullTableTakesNoMore) {
    GameState s = newGameState(5);
    CustomerInquiry old{3, 3, 3000};
    appendRecord(s.inquiries, s.inquiryCount, old);
    appendRecord(s.inquiries, s.inquiryCount, old);
    s.rentedFacilities[1][kSalesOffice] = 1;
    s.companyImage = 127;  // more than the table holds
    ScriptedRng rng{1, 0};
    rng.pushRepeated(0, 2 * kInquiryCapacity);
    generateInquiries(s, rng);
    EXPECT_EQ(s.inquiryCount, kInquiryCapacity);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.inquiries[1], (CustomerInquiry{1, 1, 2500}));
    EXPECT_EQ(s.monthDemandQty[1], 2500 * kInquiryCapacity);

    s.rentedFacilities[1][kSalesOffice] = 0;
    ScriptedRng quiet;
    generateInquiries(s, quiet);
    EXPECT_EQ(s.inquiryCount, 0);
    EXPECT_EQ(s.inquiries[1], CustomerInquiry{});
    EXPECT_EQ(s.inquiries[kInquiryCapacity], CustomerInquiry{});
}

}  // namespace

namespace {

TEST(DailyInquiries, WithoutASalesOfficeNoCustomerAsksWhateverTheAdvertisingAndImage) {
    GameState s = newGameState(5);
    for (int l = 1; l <= kLocations; ++l) s.advertisingBudget[l] = 100000;
    s.companyImage = 20;
    s.ownedFacilities[3][kPurchasingOffice] = 1;  // an office of another kind does not sell
    ScriptedRng rng;
    generateInquiries(s, rng);
    EXPECT_EQ(s.inquiryCount, 0);
    EXPECT_TRUE(rng.ranges().empty());
}

}  // namespace
