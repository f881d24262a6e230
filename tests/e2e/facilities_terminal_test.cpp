// Renting stores in a real terminal: the direct-selection code, the kind menu, the
// rent of one store at every location, the quantity asked, and the overview after it.
#include <gtest/gtest.h>

#include <string>

#include "support/save_fixtures.h"
#include "support/terminal_game.h"
#include "support/tmux_session.h"

namespace {

TEST(FacilitiesTerminal, RentingLondonRawMaterialStoresShowsInTheOverview) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    TmuxSession s(gameCommand(home.root()));
    ASSERT_NO_FATAL_FAILURE(foundCompany(s, "Lager AG"));

    ASSERT_NO_FATAL_FAILURE(directSelection(s, "an10"));
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);
    s.keys("Down");
    s.keys("Down");
    s.keys("Enter");

    ASSERT_TRUE(s.waitForText(52, 9, "   London   6000.00 ECU")) << screenOf(s);
    EXPECT_EQ(s.text(56, 6, 17), "- Rohstofflager -");
    EXPECT_EQ(s.text(56, 7, 16), "Monatliche Miete");
    EXPECT_EQ(s.text(52, 16, 23), "   Moskau   4000.00 ECU");
    s.keys("Enter");
    const std::string prompt = "Wieviele Rohstofflager wollen Sie in London mieten? ";
    ASSERT_TRUE(s.waitForText(6, 12, prompt)) << screenOf(s);
    s.type("3");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForAnywhere("--- ANLAGEN MIETEN ---")) << screenOf(s);

    // The kind menu's own DIREKTWAHL entry.
    ASSERT_NO_FATAL_FAILURE(directSelection(s, "an50"));
    ASSERT_TRUE(s.waitForAnywhere("*** ANGEMIETETE ANLAGEN ***")) << screenOf(s);
    EXPECT_EQ(s.text(4, 13, 13), "Rohstofflager");
    EXPECT_EQ(s.text(27, 13, 2), " 3");
    EXPECT_EQ(s.text(75, 18, 2), " 3");
    s.keys("Space");
    ASSERT_TRUE(s.waitForAnywhere("*** ANLAGEN ALS UNTERNEHMENSEIGENTUM ***")) << screenOf(s);
    EXPECT_EQ(s.text(27, 13, 2), " 0");
}

}  // namespace
