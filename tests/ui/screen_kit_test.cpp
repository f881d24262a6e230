#include <gtest/gtest.h>

#include "state/text.h"
#include "support/test_game.h"

namespace {

TEST(PageHeader, TitleAndStatusLineAtTheirColumns) {
    TestGame t;
    t.ui().drawPageHeader();
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.find(3, "---   K A L M E R A N T O   1 9 9 3   ---"), 20);
    EXPECT_EQ(v.text(6, 23, 17), "DATUM: 02.01.1993");
    EXPECT_EQ(v.text(24, 23, 26), "KAPITAL:    1000000.00 ECU");
    EXPECT_EQ(v.text(51, 23, 24), "SCHULDEN:       0.00 ECU");
    EXPECT_EQ(v.role(6, 23), Role::Highlight);
    EXPECT_EQ(v.role(13, 23), Role::Normal);
}

TEST(WaitForSpace, OnlySpaceEndsIt) {
    TestGame t;
    t.keys({Key::Return, Key::Escape, 'a', Key::Space});
    t.ui().waitForSpace();
    EXPECT_EQ(t.console().pendingKeys(), 0u);
    EXPECT_EQ(t.screen().centredRow(25), "Weiter mit [SPACE]!!!");
    EXPECT_EQ(t.buffer().trimmedRow(25), "");
}

}  // namespace
