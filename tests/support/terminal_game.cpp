/*
 * Runs the real program in a tmux session, typing as a player would and waiting for screen text.
 */
#include "support/terminal_game.h"

#include <gtest/gtest.h>

std::string gameCommand(const std::string& dataHome) {
    // The sleep keeps the session open after the game ends, so its exit status can still be read.
    return "env -u LC_ALL -u ESCDELAY LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(dataHome) + " " +
           shellQuote(KALMERANTO_BINARY) + "; echo \"EXIT=$?\"; exec sleep 600";
}

std::string screenOf(const TmuxSession& s) {
    std::string out;
    for (int y = 1; y <= 25; ++y) out += s.row(y) + "\n";
    return out;
}

void foundCompany(TmuxSession& s, const std::string& name) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(s.waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screenOf(s);
    s.type(name);
    s.keys("Enter");
    ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
}

void directSelection(TmuxSession& s, const std::string& code) {
    s.keys("End");
    s.keys("Enter");
    ASSERT_TRUE(s.waitForText(25, 13, "OPTION: ")) << screenOf(s);
    s.type(code);
    s.keys("Enter");
}

bool backInMainMenu(const TmuxSession& s) {
    return s.waitForText(12, 6, "--- HAUPTMENU ---");
}
