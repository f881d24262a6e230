#include "frontends/window/window_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/disk_audio.h"
#include "frontends/window/screen_pixels.h"
#include "frontends/window/sdl_test_env.h"
#include "game.h"
#include "menus/main_menu.h"
#include "platform/key_codes.h"
#include "platform/rng.h"
#include "state/save_slots.h"
#include "support/memory_saves.h"

namespace {

using vga::kCellHeight;
using vga::kCellWidth;

// Every cell of `screen` decodes back to the character and colours of `buffer`.
void expectScreenShows(const std::vector<uint32_t>& screen, const TextBuffer& buffer,
                       bool blinkShown, bool cursorShown) {
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(vga::kScreenWidth * vga::kScreenHeight));
    int checked = 0;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            const Cell cell = buffer.at(x, y);
            const bool cursor =
                cursorShown && buffer.cursorVisible && buffer.cursorX == x && buffer.cursorY == y;
            const std::vector<int> px = cellIndices(screen, x, y);
            const Decoded d = decodeCell(px, cursor);
            ASSERT_TRUE(d.ok) << "cell " << x << "," << y << ": " << d.why;
            const bool hidden = vga::blinks(cell.attr) && !blinkShown;
            const int fg = hidden ? (cell.attr >> 4) & 7 : cell.attr & 0x0F;
            const int bg = (cell.attr >> 4) & 7;
            const vga::Glyph& expected = vga::kGlyphs[cell.ch];
            const bool blank = expected == vga::Glyph{} || fg == bg;
            vga::Glyph full;
            full.fill(0xFF);
            if (d.single) {
                EXPECT_EQ(d.fg, blank ? bg : fg) << "cell " << x << "," << y;
                if (!blank) {
                    EXPECT_EQ(expected, full) << "cell " << x << "," << y;
                }
            } else {
                EXPECT_FALSE(blank) << "cell " << x << "," << y;
                EXPECT_EQ(d.glyph, expected)
                    << "cell " << x << "," << y << " char " << int{cell.ch};
                EXPECT_EQ(d.fg, fg) << "cell " << x << "," << y;
                EXPECT_EQ(d.bg, bg) << "cell " << x << "," << y;
            }
            // The ninth column: the background, or the eighth for line drawing.
            for (int row = 0; row < kCellHeight; ++row) {
                if (cursor && row >= vga::kCursorFirstRow && row <= vga::kCursorLastRow) {
                    for (int col = 0; col < kCellWidth; ++col) {
                        ASSERT_EQ(px[static_cast<std::size_t>(row * kCellWidth + col)],
                                  cell.attr & 0x0F)
                            << "cursor at " << x << "," << y;
                    }
                    continue;
                }
                const int eighth = px[static_cast<std::size_t>(row * kCellWidth + 7)];
                const int ninth = px[static_cast<std::size_t>(row * kCellWidth + 8)];
                const bool joins = cell.ch >= 0xC0 && cell.ch <= 0xDF;
                ASSERT_EQ(ninth, joins ? eighth : bg) << "cell " << x << "," << y << " row " << row;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2000);
}

struct WindowGame {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    Rng rng{1993};
    MemorySaves saves;
    Game game{console, rng, saves};
};

TEST(WindowScreen, TheTitlePageDecodesBackCellByCell) {
    WindowGame w;
    pushClose();  // read at the first key wait, after the title page is shown
    EXPECT_THROW(programMain(w.game), TerminalLost);
    const TextBuffer& title = w.game.ui.buffer();
    // The page has what this check is about: an umlaut, frames, shades, the cursor.
    std::set<uint8_t> chars;
    for (const Cell& c : title.cells) chars.insert(c.ch);
    EXPECT_TRUE(chars.count(0x9A));  // the Ü of VERGNÜGEN
    const auto inRange = [&](int lo, int hi) {
        return std::any_of(chars.begin(), chars.end(), [&](int c) { return c >= lo && c <= hi; });
    };
    EXPECT_TRUE(inRange(0xB0, 0xB2));  // a shade
    EXPECT_TRUE(inRange(0xC0, 0xDF));  // frame parts that join through the ninth column
    EXPECT_TRUE(inRange(0xB3, 0xBF));  // and ones that do not
    EXPECT_TRUE(title.cursorVisible);
    const std::vector<uint32_t> screen = w.console.readScreen();
    ASSERT_FALSE(screen.empty()) << SDL_GetError();
    expectScreenShows(screen, title, w.console.blinkShown(), w.console.cursorShown());
    EXPECT_EQ(screen, w.console.frame());
}

TEST(WindowScreen, PartialUpdatesAndBlinksLeaveTheWholeScreenRight) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    TextBuffer b;
    for (Cell& c : b.cells) c = {0xB1, 0x17};
    console.present(b);
    EXPECT_EQ(console.lastDrawnCells(), 2000);
    // A quiet day: a few cells of the status line change.
    b.at(13, 23) = {'0', 0x1F};
    b.at(14, 23) = {'4', 0x1F};
    console.present(b);
    EXPECT_EQ(console.lastDrawnCells(), 2);
    console.present(b);
    EXPECT_EQ(console.lastDrawnCells(), 0);
    b.at(40, 12) = {'!', 0x9E};  // blinking yellow on blue
    b.at(41, 12) = {'?', 0xCF};  // blinking white on red
    b.at(42, 12) = {'-', 0x80};  // blinking black on black: nothing to change
    b.cursorVisible = true;
    b.cursorX = 20;
    b.cursorY = 5;
    console.present(b);
    const bool shown = console.blinkShown();
    const bool cursorShown = console.cursorShown();
    expectScreenShows(console.frame(), b, shown, cursorShown);
    const std::vector<uint32_t> before = console.frame();
    console.blinkNow();
    // Only the two blinking cells and the cursor are drawn again.
    EXPECT_EQ(console.lastDrawnCells(), 3);
    EXPECT_NE(console.blinkShown(), shown);
    expectScreenShows(console.frame(), b, !shown, !cursorShown);
    int changedCells = 0;
    for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 80; ++x) {
            changedCells += cellIndices(before, x, y) != cellIndices(console.frame(), x, y);
        }
    }
    EXPECT_EQ(changedCells, 3);
    console.blinkNow();
    EXPECT_EQ(console.frame(), before);
    // Moving the cursor redraws where it was and where it is, and should the
    // phase have changed meanwhile, the two blinking cells.
    b.cursorX = 21;
    const bool phaseBefore = console.blinkShown();
    console.present(b);
    EXPECT_EQ(console.lastDrawnCells(), console.blinkShown() == phaseBefore ? 2 : 4);
    expectScreenShows(console.frame(), b, console.blinkShown(), console.cursorShown());
}

TEST(WindowKeys, EveryKeyClassArrivesAsTheGamesKeyCodes) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    struct Case {
        const char* name;
        std::function<void()> events;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"letters and digits", [] { pushText("aZ7"); }, {'a', 'Z', '7'}},
        {"umlauts and sharp s",
         [] { pushText("äöüÄÖÜß"); },
         {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}},
        {"a character CP437 lacks", [] { pushText("€"); }, {}},
        {"letter key events wait for their text", [] { pushKey(SDLK_a); }, {}},
        {"F1", [] { pushKey(SDLK_F1); }, {0, Key::F1}},
        {"F10", [] { pushKey(SDLK_F10); }, {0, 68}},
        {"arrows",
         [] {
             pushKey(SDLK_UP);
             pushKey(SDLK_DOWN);
             pushKey(SDLK_LEFT);
             pushKey(SDLK_RIGHT);
         },
         {0, Key::Up, 0, Key::Down, 0, Key::Left, 0, Key::Right}},
        {"Home End Del",
         [] {
             pushKey(SDLK_HOME);
             pushKey(SDLK_END);
             pushKey(SDLK_DELETE);
         },
         {0, Key::Home, 0, Key::End, 0, Key::Del}},
        {"Return and the keypad's Enter",
         [] {
             pushKey(SDLK_RETURN);
             pushKey(SDLK_KP_ENTER);
         },
         {Key::Return, Key::Return}},
        {"Escape Backspace Tab",
         [] {
             pushKey(SDLK_ESCAPE);
             pushKey(SDLK_BACKSPACE);
             pushKey(SDLK_TAB);
         },
         {Key::Escape, Key::Backspace, Key::Tab}},
        // Space is both a key event and text: it counts once.
        {"Space",
         [] {
             pushKey(SDLK_SPACE);
             pushText(" ");
         },
         {Key::Space}},
        {"Ctrl-C is an ordinary key", [] { pushKey(SDLK_c, KMOD_LCTRL); }, {3}},
        {"a held key repeats",
         [] {
             pushKey(SDLK_DOWN);
             pushKey(SDLK_DOWN, KMOD_NONE, true);
         },
         {0, Key::Down, 0, Key::Down}},
        {"Alt+Return switches full screen, no key", [] { pushKey(SDLK_RETURN, KMOD_LALT); }, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesFor(console, c.events), c.bytes) << c.name;
    }
}

TEST(WindowKeys, CtrlTSwitchesTheSoundAndSaysSoInTheTitle) {
    DummySdl sdl;
    {
        WindowConsole console{WindowOptions{}};
        ASSERT_TRUE(console.hasSound());
        EXPECT_FALSE(console.muted());
        EXPECT_EQ(console.title(), "KALMERANTO 1993");
        EXPECT_EQ(bytesFor(console, [] { pushKey(SDLK_t, KMOD_RCTRL); }), std::vector<uint8_t>{});
        EXPECT_TRUE(console.muted());
        EXPECT_NE(console.title().find("Ton aus"), std::string::npos) << console.title();
        EXPECT_EQ(bytesFor(console, [] { pushKey(SDLK_t, KMOD_LCTRL); }), std::vector<uint8_t>{});
        EXPECT_FALSE(console.muted());
        EXPECT_NE(console.title().find("Ton an"), std::string::npos) << console.title();
        // The notice goes after a moment; a wait of the game lets it.
        console.delay(2100);
        EXPECT_EQ(console.title(), "KALMERANTO 1993");
    }
    WindowOptions quiet;  // --ohne-ton
    quiet.muted = true;
    WindowConsole console{quiet};
    EXPECT_TRUE(console.muted());
}

TEST(WindowKeys, TheWindowOpensAtItsScaleAndAltReturnSwitchesFullScreen) {
    DummySdl sdl;
    // The dummy driver's screen is 1024 x 768: larger scales are lowered to 1.
    for (int scale : {1, 2, 3}) {
        WindowOptions options;
        options.scale = scale;
        WindowConsole console{options};
        EXPECT_EQ(console.windowWidth(), 720);
        EXPECT_EQ(console.windowHeight(), 400);
        EXPECT_FALSE(console.fullScreen());
        if (scale != 1) continue;
        EXPECT_EQ(bytesFor(console, [] { pushKey(SDLK_RETURN, KMOD_RALT); }),
                  std::vector<uint8_t>{});
        EXPECT_TRUE(console.fullScreen());
        // Held down, the keys repeat: the switch happens once.
        EXPECT_EQ(bytesFor(console,
                           [] {
                               pushKey(SDLK_KP_ENTER, KMOD_LALT);
                               pushKey(SDLK_KP_ENTER, KMOD_LALT, true);
                               pushKey(SDLK_KP_ENTER, KMOD_LALT, true);
                           }),
                  std::vector<uint8_t>{});
        EXPECT_FALSE(console.fullScreen());
    }
}

// The game waits for keys as long as the player likes: the desktop's screen
// saver is not held off while the window is open.
TEST(WindowDesktop, TheScreenSaverIsLeftToTheDesktop) {
    ::unsetenv("SDL_VIDEO_ALLOW_SCREENSAVER");
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(WindowKeys, TypeAheadKeepsFifteenKeysAsTheKeyboardBufferDid) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    pushText("abcdefghijklmnopqrst");  // 20 keys while the game is busy
    pushClose();
    std::string got;
    EXPECT_THROW(for (;;) got += static_cast<char>(console.readByte()), TerminalLost);
    EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(WindowLost, ClosingTheWindowEndsTheReadsButLetsABegunDayFinish) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    {
        // Closed while a day waits in a delay, before any key wait.
        DayInProgress day(console);
        pushClose();
        console.delay(5);
        EXPECT_EQ(console.readByte(), Key::Space);  // a news message of the day answers itself
        EXPECT_EQ(console.readByte(), Key::Space);
        EXPECT_THROW(day.finish(), TerminalLost);
    }
    EXPECT_TRUE(console.lost());
    EXPECT_FALSE(console.dayAbandoned());
    EXPECT_THROW(console.readByte(), TerminalLost);
}

TEST(WindowLost, ASignalStopsTheGameLikeAClosedWindowAndSaysSo) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    // SIGTERM and SIGINT reach the window as SDL's quit without a close.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        console.readByte();
        ADD_FAILURE() << "a key came after the quit";
    } catch (const TerminalLost& e) {
        EXPECT_NE(std::string(e.what()).find("von außen beendet"), std::string::npos) << e.what();
    }
}

TEST(WindowLost, AGameWhoseWindowIsClosedGoesIntoTheAutosave) {
    WindowGame w;
    pushText("Fensterfirma");
    pushKey(SDLK_RETURN);
    pushKey(SDLK_F1);
    pushKey(SDLK_DOWN);
    pushClose();
    try {
        programMain(w.game);
        ADD_FAILURE() << "the game went on without its window";
    } catch (const TerminalLost& e) {
        EXPECT_NE(std::string(e.what()).find("Das Fenster wurde geschlossen."), std::string::npos)
            << e.what();
    }
    ASSERT_TRUE(w.saves.holds(kAutosaveSlot));
    const LoadResult loaded = w.saves.load(kAutosaveSlot);
    ASSERT_TRUE(loaded.state) << loaded.error;
    // The day begun with F1 was finished and saved with the company.
    EXPECT_EQ(loaded.state->dayNumber, 2);
    EXPECT_EQ(loaded.state->companyName.bytes(), "Fensterfirma");
}

TEST(WindowSound, TheDeviceGetsEachToneForExactlyItsDelay) {
    const std::string file =
        ::testing::TempDir() + "kalmeranto_window_sound_" + std::to_string(::getpid()) + ".raw";
    std::remove(file.c_str());
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        DummySdl sdl("disk");
        WindowConsole console{WindowOptions{}};
        ASSERT_TRUE(console.hasSound()) << SDL_GetError();
        console.tone(150);  // the tick of a day
        console.delay(10);
        console.silence();
        console.delay(40);
        console.tone(2000);  // the error beep
        console.delay(50);
        console.silence();
        console.delay(100);  // the device plays the rest
    }
    const std::vector<int16_t> played = playedSamples(file);
    std::remove(file.c_str());
    // Stretches of sound: runs of non-zero samples.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < played.size();) {
        if (played[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < played.size() && played[i] != 0) ++i;
        runs.emplace_back(first, i - first);
    }
    std::string seen;
    for (const auto& [first, length] : runs) {
        seen += std::to_string(first) + "+" + std::to_string(length) + " ";
    }
    ASSERT_EQ(runs.size(), 2u) << seen;
    // 48 samples a millisecond at the rate asked for.
    EXPECT_NEAR(static_cast<double>(runs[0].second), 480.0, 48.0);
    EXPECT_NEAR(static_cast<double>(runs[1].second), 2400.0, 48.0);
    // The tick began at once: at most the lead and one device buffer in.
    EXPECT_LT(runs[0].first, 20u * 48u);
}

TEST(WindowSound, WithoutAnAudioDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    DummySdl sdl("no-such-audio-driver");
    ::testing::internal::CaptureStderr();
    WindowConsole console{WindowOptions{}};
    console.tone(150);
    console.delay(10);
    console.silence();
    console.tone(2000);
    console.delay(5);
    console.silence();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(console.hasSound());
    EXPECT_NE(said.find("kein Tonausgang"), std::string::npos) << said;
    EXPECT_EQ(said.find("kein Tonausgang"), said.rfind("kein Tonausgang")) << said;
}

}  // namespace
