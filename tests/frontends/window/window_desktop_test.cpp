// The window among the player's other windows: its title says which game runs
// on which day and whether the sound is off; the game's key help lists the
// window's own keys.
#include <gtest/gtest.h>

#include <string>

#include "frontends/window/sdl_test_env.h"
#include "frontends/window/window_console.h"
#include "frontends/window/window_title.h"
#include "game.h"
#include "menus/key_help.h"
#include "menus/main_menu.h"
#include "platform/rng.h"
#include "support/memory_saves.h"
#include "support/test_game.h"

namespace {

TEST(WindowTitle, TheGameTheCompanyTheDayAndTheSound) {
    struct Case {
        std::string company, date, sound, title;
    };
    const Case cases[] = {
        {"", "", "", "KALMERANTO 1993"},
        {"", "", "Ton aus", "KALMERANTO 1993 - Ton aus"},
        {"Müller & Söhne", "03.01.1993", "", "KALMERANTO 1993 - Müller & Söhne - 03.01.1993"},
        {"Pixel AG", "31.12.1994", "Ton aus", "KALMERANTO 1993 - Pixel AG - 31.12.1994 - Ton aus"},
    };
    for (const Case& c : cases) EXPECT_EQ(windowTitle(c.company, c.date, c.sound), c.title);
    EXPECT_EQ(soundNote(false, nullptr), "");
    EXPECT_EQ(soundNote(true, nullptr), "Ton aus");
    EXPECT_EQ(soundNote(false, "Ton an"), "Ton an");
}

struct WindowGame {
    explicit WindowGame(bool muted) : console(options(muted)) {}
    static WindowOptions options(bool muted) {
        WindowOptions o;
        o.muted = muted;
        return o;
    }
    DummySdl sdl;
    WindowConsole console;
    Rng rng{1993};
    MemorySaves saves;
    Game game{console, rng, saves};
};

// Founds "Fensterfirma" and lets a day pass; the title as the main menu then
// waits for a key, after which the window is closed.
std::string playADay(WindowGame& w) {
    pushText("Fensterfirma");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_F1);
    std::string title;
    w.console.onKeyWait([&] {
        title = w.console.title();
        pushClose();
    });
    EXPECT_THROW(programMain(w.game), TerminalLost);
    return title;
}

TEST(WindowTitle, ShowsTheCompanyAndTheDayWhileAGameRuns) {
    WindowGame w(false);
    EXPECT_EQ(w.console.title(), "KALMERANTO 1993");
    EXPECT_EQ(playADay(w), "KALMERANTO 1993 - Fensterfirma - 03.01.1993");
}

TEST(WindowTitle, SaysTonAusFromTheStartWithOhneTonAndUntilCtrlTSwitchesItOn) {
    {
        WindowGame w(true);  // --ohne-ton
        EXPECT_EQ(w.console.title(), "KALMERANTO 1993 - Ton aus");
        EXPECT_EQ(playADay(w), "KALMERANTO 1993 - Fensterfirma - 03.01.1993 - Ton aus");
    }
    WindowGame w(true);
    // What the game tells its console when the day changes.
    w.console.caption("Fensterfirma", "03.01.1993");
    EXPECT_EQ(w.console.title(), "KALMERANTO 1993 - Fensterfirma - 03.01.1993 - Ton aus");
    pushKey(SDLK_t, KMOD_LCTRL);
    w.console.pollEvents();
    EXPECT_EQ(w.console.title(), "KALMERANTO 1993 - Fensterfirma - 03.01.1993 - Ton an");
    // The notice goes after a moment; the sound is on, so nothing is said.
    w.console.delay(2100);
    EXPECT_EQ(w.console.title(), "KALMERANTO 1993 - Fensterfirma - 03.01.1993");
    pushKey(SDLK_t, KMOD_LCTRL);
    w.console.pollEvents();
    w.console.delay(2100);
    EXPECT_EQ(w.console.title(), "KALMERANTO 1993 - Fensterfirma - 03.01.1993 - Ton aus");
}

TEST(WindowKeyHelp, TheGamesKeyHelpListsAltReturnAndCtrlTBelowTheGamesKeys) {
    WindowGame w(false);
    pushText("x");  // any key returns
    keyHelpScreen(w.game);
    const ScreenView v(w.game.ui.buffer());
    EXPECT_EQ(v.centredRow(4), "--- Tastenhilfe ---");
    EXPECT_EQ(v.text(12, 8, 24), "[↑] [↓]         Auswahl ");
    EXPECT_EQ(v.text(12, 17, 24), "[?]             im Haupt");
    EXPECT_EQ(v.text(12, 18, 36), "[ALT]+[RETURN]  Vollbild ein und aus");
    EXPECT_EQ(v.text(12, 19, 37), "[STRG]+[T]      Ton aus und wieder an");
    EXPECT_EQ(v.role(12, 18), Role::Normal);
    EXPECT_EQ(v.role(28, 19), Role::Highlight);
    // Inside the same window as without them, clear of the status line.
    EXPECT_EQ(v.text(10, 7, 1), "╒");
    EXPECT_EQ(v.text(10, 20, 1), "╘");
    EXPECT_EQ(v.text(13, 23, 10), "02.01.1993");
}

TEST(WindowKeyHelp, TheTerminalsKeyHelpKeepsItsLayout) {
    TestGame t;
    t.keys({'x'});
    keyHelpScreen(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(12, 9, 24), "[↑] [↓]         Auswahl ");
    EXPECT_EQ(v.text(12, 18, 24), "[?]             im Haupt");
    EXPECT_EQ(v.trimmedRow(19).find("STRG"), std::string::npos) << v.row(19);
    EXPECT_EQ(v.text(10, 7, 1), "╒");
    EXPECT_EQ(v.text(10, 20, 1), "╘");
}

}  // namespace
