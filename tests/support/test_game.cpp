/*
 * Sets up a new game on a headless console and reads its screen back as text and roles. Tests
 * queue keys on the console first and then run a screen, which takes them from there; ScreenView
 * afterwards turns the buffer's CP437 cells into UTF-8. Columns and rows count from 1, which
 * leaves 0 free to mean "not found".
 */
#include "support/test_game.h"

#include "menus/direct_selection.h"
#include "state/calendar.h"
#include "state/new_game.h"
#include "text/screen_text.h"

namespace {
std::string utf8FromCodePoint(char32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}
}  // namespace

std::vector<std::string> ScreenView::block(int x, int y, int width, int height) const {
    std::vector<std::string> rows;
    // Rows below the screen are left out, so the result can be shorter than `height`: on 25 rows,
    // y = 24 with height 4 gives two.
    for (int r = y; r < y + height && r <= TextBuffer::kHeight; ++r)
        rows.push_back(text(x, r, width));
    return rows;
}

std::string ScreenView::text(int x, int y, int n) const {
    // Every cell as the glyph the player sees, the control range included (arrows).
    std::string glyphs;
    // Cells past the right edge are dropped: on 80 columns, x = 78 with n = 5 gives three.
    for (int i = 0; i < n && x + i <= TextBuffer::kWidth; ++i) {
        const uint8_t code = b_.at(x + i, y).ch;
        // Code 0 stays a NUL byte, so each cell still yields exactly one character and find() can
        // count columns.
        glyphs += code == 0 ? std::string(1, '\0') : utf8FromCodePoint(codePointFromCp437(code));
    }
    return glyphs;
}

std::string ScreenView::row(int y) const {
    return text(1, y, TextBuffer::kWidth);
}

std::string ScreenView::trimmedRow(int y) const {
    int first = 1, last = TextBuffer::kWidth;
    while (first <= last && b_.at(first, y).ch == ' ') ++first;
    while (last >= first && b_.at(last, y).ch == ' ') --last;
    // On a blank row `first` runs one past the last column, which gives the empty string.
    return first > last ? std::string() : text(first, y, last - first + 1);
}

std::string ScreenView::centredRow(int y) const {
    // Besides blanks and the light shade, the single and double vertical frame lines count as
    // filler, but only at the ends: inside the text they stay.
    auto filler = [&](int x) {
        const uint8_t c = b_.at(x, y).ch;
        return c == ' ' || c == 0xB0 || c == 0xB3 || c == 0xBA;
    };
    int first = 1, last = TextBuffer::kWidth;
    while (first <= last && filler(first)) ++first;
    while (last >= first && filler(last)) --last;
    return first > last ? std::string() : text(first, y, last - first + 1);
}

std::optional<Role> ScreenView::role(int x, int y) const {
    const uint8_t a = b_.at(x, y).attr;
    // The whole byte is compared, blink bit included: both Alert values have 0x80 set, and 0x0C or
    // 0x0F does not match them.
    switch (a) {
        case 0x0E:
        case 0x0F:
            return Role::Normal;
        case 0x50:
        case 0x70:
            return Role::Highlight;
        case 0x8C:
        case 0x8F:
            return Role::Alert;
        case 0x0A:
        case 0x07:
            return Role::Secondary;
        default:
            return std::nullopt;
    }
}

std::optional<Role> ScreenView::roleOf(int x, int y, int n) const {
    const std::optional<Role> first = role(x, y);
    if (!first) return std::nullopt;
    // Compares attributes, not roles: a run mixing 0x0E and 0x0F gives nullopt although both mean
    // Normal.
    for (int i = 1; i < n; ++i)
        if (b_.at(x + i, y).attr != b_.at(x, y).attr) return std::nullopt;
    return first;
}

int ScreenView::find(int y, const std::string& utf8Text) const {
    const std::string r = row(y);
    // `pos` counts bytes, not columns: in a row starting with "Öl" the "l" is at byte 2 but in
    // column 2, as one lead byte precedes it and columns start at 1.
    const auto pos = r.find(utf8Text);
    if (pos == std::string::npos) return 0;
    // Count cells (UTF-8 lead bytes) before pos.
    int cells = 0;
    for (std::size_t i = 0; i < pos; ++i)
        if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80) ++cells;
    return cells + 1;
}

TestGame::TestGame(uint64_t seed) : TestGame(seed, memorySaves_) {}

TestGame::TestGame(uint64_t seed, SaveService& saves) : rng_(seed) {
    // game_ is the last member declared, so it is destroyed before the console and the random
    // source it was given.
    game_ = std::make_unique<Game>(console_, rng_, saves);
    // As program start sets it up: the choosers' DIREKTWAHL opens the window.
    game_->directSelection = directSelection;
    // The new game draws from rng_, so a test's own draws continue the seed's sequence after it.
    startNewGame(game_->state, rng_);
}

void TestGame::type(const std::string& utf8Text) {
    console_.pushText(cp437Bytes(utf8Text));
}

void TestGame::keys(std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes) console_.pushByte(c);
}

void TestGame::scan(std::initializer_list<uint8_t> scanCodes) {
    for (uint8_t c : scanCodes) console_.pushExtended(c);
}

std::vector<int> TestGame::toneHz() const {
    std::vector<int> hz;
    for (const auto& t : console_.tones()) hz.push_back(t.hz);
    return hz;
}

void TestGame::press(const std::vector<KeyStroke>& strokes) {
    // Both kinds go into the same console in the order given, so End followed by '3' is queued
    // just so.
    for (const KeyStroke& k : strokes) {
        if (k.extended)
            console_.pushExtended(k.code);
        else
            console_.pushByte(k.code);
    }
}

GameState newGameState(uint64_t seed) {
    GameState s;
    Rng rng(seed);
    startNewGame(s, rng);
    return s;
}

void PrintTo(Role role, std::ostream* os) {
    // Indexed by the value of the role, so the names must keep the order in which Role declares
    // them.
    constexpr const char* kNames[] = {"Normal", "Highlight", "Alert", "Secondary"};
    *os << kNames[static_cast<int>(role)];
}

GameState drawnState(TestGame& t) {
    return t.state();
}
