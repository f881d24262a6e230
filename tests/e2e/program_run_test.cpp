#include <gtest/gtest.h>

#include <algorithm>

#include "menus/main_menu.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

bool anyFrame(TestGame& t, bool (*shows)(const ScreenView&)) {
    const auto& frames = t.console().presented();
    return std::any_of(frames.begin(), frames.end(),
                       [&](const TextBuffer& b) { return shows(ScreenView(b)); });
}

// Title page, name, a walk through several menus, three days, the options, a new
// game and "exit": the program ends with code 0 on a cleared screen.
TEST(ProgramRun, FromTitlePageToExit) {
    TestGame t;
    t.console().keepFrames(true);
    t.type("Hanse Handel");
    t.keys({Key::Return});

    t.ext(Key::Down);
    t.keys({Key::Return});  // LA00
    t.keys({Key::Escape});
    t.ext(Key::Down);
    t.ext(Key::Down);
    t.ext(Key::Down);
    t.keys({Key::Return});  // VE00
    t.ext(Key::End);
    t.keys({Key::Return});  // DIREKTWAHL in VERKAUF
    t.type("fi30");
    t.keys({Key::Return});  // AKTIEN & DEVISEN
    t.keys({Key::Escape});  // back through direct selection to VERKAUF
    t.keys({Key::Escape});  // back to the main menu

    // Messages off first, so the days pass without news to confirm.
    t.ext(Key::Up);
    t.keys({Key::Return});  // DIREKTWAHL
    t.type("sy50");
    t.keys({Key::Return, Key::Space, Key::Escape});

    t.keys({';'});
    t.ext(Key::F1);
    t.ext(Key::F1);

    t.ext(Key::Up);
    t.ext(Key::Up);
    t.keys({Key::Return});  // SY00
    t.keys({Key::Return});  // SY10
    t.keys({'J'});
    t.type("Neustart");
    t.keys({Key::Return});

    t.ext(Key::Up);
    t.keys({Key::Return});
    t.type("exit");
    t.keys({Key::Return});

    EXPECT_EQ(programMain(t.game()), 0);
    EXPECT_EQ(t.console().pendingKeys(), 0u);

    EXPECT_TRUE(
        anyFrame(t, [](const ScreenView& v) { return v.centredRow(6) == "--- LAGER ---"; }));
    EXPECT_TRUE(anyFrame(
        t, [](const ScreenView& v) { return v.centredRow(6) == "--- AKTIEN & DEVISEN ---"; }));
    EXPECT_TRUE(
        anyFrame(t, [](const ScreenView& v) { return v.text(13, 23, 10) == "05.01.1993"; }));
    EXPECT_TRUE(
        anyFrame(t, [](const ScreenView& v) { return v.centredRow(4) == "--- Optionen ---"; }));

    // The new game replaced the old one, options included.
    const auto& s = t.state();
    EXPECT_EQ(s.companyName, "Neustart"_cp);
    EXPECT_EQ(s.dayNumber, 1);
    EXPECT_EQ(s.showMessages, 1);
    EXPECT_EQ(s.colourDisplay, 0);

    const ScreenView v = t.screen();
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            ASSERT_EQ(v.ch(x, y), ' ') << x << "," << y;
            ASSERT_EQ(v.role(x, y), Role::Normal) << x << "," << y;
        }
    EXPECT_TRUE(v.cursorVisible());
}

}  // namespace
