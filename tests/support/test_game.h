#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game.h"
#include "platform/headless_console.h"
#include "platform/rng.h"
#include "platform/text_buffer.h"
#include "support/memory_saves.h"
#include "ui/screen_kit.h"

// Failures name the role instead of dumping its bytes.
void PrintTo(Role role, std::ostream* os);

// Reads a presented screen the way the game's descriptions talk about it.
// Texts come back as UTF-8 so tests can compare with readable literals.
class ScreenView {
  public:
    explicit ScreenView(const TextBuffer& buffer) : b_(buffer) {}

    std::string text(int x, int y, int n) const;  // n cells from (x, y)
    std::string row(int y) const;                 // the whole row, 80 cells
    std::string trimmedRow(int y) const;          // the row without leading/trailing blanks
    // The text of row y between the first and last non-blank, non-shade cell.
    std::string centredRow(int y) const;
    // `height` rows of `width` cells from (x, y): compare with rows copied from a layout.
    std::vector<std::string> block(int x, int y, int width, int height) const;
    uint8_t attr(int x, int y) const { return b_.at(x, y).attr; }
    uint8_t ch(int x, int y) const { return b_.at(x, y).ch; }
    bool blink(int x, int y) const { return (b_.at(x, y).attr & 0x80) != 0; }
    int fg(int x, int y) const { return b_.at(x, y).attr & 0x0F; }
    int bg(int x, int y) const { return (b_.at(x, y).attr >> 4) & 0x07; }
    // The role whose attribute the cell carries, in either scheme.
    std::optional<Role> role(int x, int y) const;
    // The role shared by the n cells from (x, y); nullopt when they differ or carry none.
    std::optional<Role> roleOf(int x, int y, int n) const;
    // First column where `utf8Text` starts on row y, or 0.
    int find(int y, const std::string& utf8Text) const;
    int cursorX() const { return b_.cursorX; }
    int cursorY() const { return b_.cursorY; }
    bool cursorVisible() const { return b_.cursorVisible; }

  private:
    const TextBuffer& b_;
};

// One key as the player presses it: a plain character, or an extended key that
// arrives as 0 + scan code. press({extKey(Key::End), '3', Key::Return}).
struct KeyStroke {
    constexpr KeyStroke(uint8_t c, bool ext = false) : code(c), extended(ext) {}
    uint8_t code;
    bool extended;
};
constexpr KeyStroke extKey(uint8_t scanCode) {
    return {scanCode, true};
}

// The state of a new game with a fixed seed, for tests of logic that draws nothing.
GameState newGameState(uint64_t seed);

// A new game on the headless console with a fixed seed. Its saves are kept in
// memory unless the test hands it another place for them.
class TestGame {
  public:
    explicit TestGame(uint64_t seed = 7);
    TestGame(uint64_t seed, SaveService& saves);
    static TestGame newGame(uint64_t seed = 7) { return TestGame(seed); }
    TestGame(TestGame&&) = delete;

    Game& game() { return *game_; }
    GameState& state() { return game_->state; }
    ScreenKit& ui() { return game_->ui; }
    HeadlessConsole& console() { return console_; }
    Rng& rng() { return rng_; }
    MemorySaves& memorySaves() { return memorySaves_; }

    // What the player sees now: the last presented buffer.
    ScreenView screen() const { return ScreenView(console_.screen()); }
    // What is in the buffer right now, presented or not.
    ScreenView buffer() const { return ScreenView(game_->ui.buffer()); }

    // Key script helpers: plain UTF-8 text is converted to CP437.
    void type(const std::string& utf8Text);
    void keys(std::initializer_list<uint8_t> codes);  // plain codes; use ext() for extended keys
    void ext(uint8_t scanCode) { console_.pushExtended(scanCode); }
    // Extended keys by scan code (Key::Up, Key::Home, ...), each sent as 0 + code.
    void scan(std::initializer_list<uint8_t> scanCodes);
    // Plain and extended keys mixed, in order.
    void press(const std::vector<KeyStroke>& strokes);

    // The frequencies started so far, 0 for each silence.
    std::vector<int> toneHz() const;

  private:
    HeadlessConsole console_;
    Rng rng_;
    MemorySaves memorySaves_;
    std::unique_ptr<Game> game_;
};

// A copy of the running game's state, to compare with after a screen that must change
// nothing.
GameState drawnState(TestGame& t);
