// The window's text cursor as the text mode draws it: an underline on scan
// lines 12 and 13 of its cell, blinking at its own rate, twice the characters'.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/sdl_test_env.h"
#include "frontends/window/window_console.h"

namespace {

// The pixel rows of the cell at 1-based (x, y) that are all `colour`.
std::vector<int> rowsOfColour(const std::vector<uint32_t>& screen, int x, int y, uint32_t colour) {
    std::vector<int> rows;
    for (int row = 0; row < vga::kCellHeight; ++row) {
        bool all = true;
        for (int col = 0; col < vga::kCellWidth; ++col) {
            const std::size_t at =
                static_cast<std::size_t>(((y - 1) * vga::kCellHeight + row) * vga::kScreenWidth +
                                         (x - 1) * vga::kCellWidth + col);
            all = all && screen[at] == colour;
        }
        if (all) rows.push_back(row);
    }
    return rows;
}

TEST(WindowCursor, TheUnderlineCoversScanLines12And13OfItsCell) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    TextBuffer b;
    for (Cell& c : b.cells) c = {' ', 0x1E};  // yellow on blue
    b.cursorVisible = true;
    b.cursorX = 30;
    b.cursorY = 7;
    console.present(b);
    if (!console.cursorShown()) console.blinkNow();
    const std::vector<uint32_t> screen = console.readScreen();
    ASSERT_FALSE(screen.empty()) << SDL_GetError();
    const uint32_t yellow = vga::argbPalette()[14];
    EXPECT_EQ(rowsOfColour(screen, 30, 7, yellow), (std::vector<int>{12, 13}));
    EXPECT_EQ(rowsOfColour(screen, 31, 7, yellow), std::vector<int>{});
    console.blinkNow();
    EXPECT_EQ(rowsOfColour(console.readScreen(), 30, 7, yellow), std::vector<int>{});
}

TEST(WindowCursor, TheCursorBlinksTwiceAsFastAsTheCharacters) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    TextBuffer b;
    b.at(5, 5) = {'!', 0x8F};  // blinking white on black
    b.cursorVisible = true;
    b.cursorX = 10;
    b.cursorY = 5;
    console.present(b);
    // The blink timer runs in the window's waits; watch both phases for 2.3 s,
    // from a change of the cursor on.
    const auto phases = [&] { return std::pair{console.cursorShown(), console.blinkShown()}; };
    int cursorChanges = -1;
    int textChanges = 0;
    auto last = phases();
    const Uint64 until = SDL_GetTicks64() + 2400;
    Uint64 firstChange = 0;
    while (SDL_GetTicks64() < until) {
        console.delay(3);
        const auto now = phases();
        if (now.first != last.first) {
            if (++cursorChanges == 0) firstChange = SDL_GetTicks64();
        }
        if (cursorChanges >= 0 && now.second != last.second) ++textChanges;
        last = now;
        if (cursorChanges >= 0 && SDL_GetTicks64() >= firstChange + 2283) break;
    }
    // 2283 ms are 160 frames: 20 changes of the cursor, 10 of the characters.
    EXPECT_NEAR(cursorChanges, 20, 1);
    EXPECT_NEAR(textChanges, 10, 1);
    // The two stay in step: the characters change only together with the cursor.
    EXPECT_EQ(console.cursorShown(),
              vga::cursorPhaseAt(SDL_GetTicks64()) == vga::BlinkPhase::Shown);
}

}  // namespace
