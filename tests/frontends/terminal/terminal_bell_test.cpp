// The terminal has a bell and nothing else to sound: the error beep rings it,
// once for each beep, and nothing else does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/pty_game.h"

namespace {

long bells(const std::string& out) {
    return std::count(out.begin(), out.end(), '\a');
}

TEST(TerminalBell, EachErrorBeepRingsTheBellOnce) {
    PtyGame game("xterm-256color");
    ASSERT_TRUE(game.started());
    ASSERT_NE(game.sendUntil("", "NAME IHRES UNTERNEHMENS"), "");
    ASSERT_NE(game.sendUntil("Test\r", "HAUPTMENU"), "");
    // The main menu beeps at a key it has no use for.
    game.send("x");
    EXPECT_EQ(bells(game.burst()), 1);
    game.send("xx");
    EXPECT_EQ(bells(game.burst()), 2);
    // A key it takes moves the bar without a sound.
    game.send("\x1b[B");
    const std::string moved = game.burst();
    EXPECT_FALSE(moved.empty());
    EXPECT_EQ(bells(moved), 0);
}

}  // namespace
