/*
 * Refills the inquiry list location by location, drawing from the random generator in a fixed
 * order that recordings depend on.
 */
#include "sales/inquiry_rules.h"

#include "state/domains.h"
#include "state/format.h"

void generateInquiries(GameState& s, Rng& rng) {
    // Yesterday's inquiries are gone whether they were answered or not.
    s.inquiries = {};
    s.inquiryCount = 0;
    rng.randomize();
    for (int l = 1; l <= kLocations; ++l) {
        if (facilityCount(s, l, kSalesOffice) <= 0) continue;
        if (rng.random(3) + 1 != 2) continue;
        const int advertising = static_cast<int>(roundHalfAway(s.advertisingBudget[l] / 10000));
        // A budget of 25000 gives 2.5, rounded to 3, so random(4) adds 0 to 3 inquiries to the
        // company image.
        const int n = rng.random(advertising + 1) + s.companyImage;
        for (int i = 1; i <= n && s.inquiryCount < kInquiryCapacity; ++i) {
            CustomerInquiry q;
            q.location = static_cast<uint8_t>(l);
            q.quantity = static_cast<int16_t>(rng.random(5000) + 2500);
            q.goods = static_cast<uint8_t>(rng.random(kGoods) + 1);
            keepWithinDomains(q);
            appendRecord(s.inquiries, s.inquiryCount, q);
            // Demand counts as soon as it is asked for, whether or not an offer follows.
            s.monthDemandQty[q.goods] += q.quantity;
        }
    }
}
