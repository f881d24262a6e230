#include "support/test_game.h"

#include "state/new_game.h"
#include "state/text.h"

std::string ScreenView::text(int x, int y, int n) const {
    std::string cp;
    for (int i = 0; i < n && x + i <= TextBuffer::kWidth; ++i)
        cp += static_cast<char>(b_.at(x + i, y).ch);
    return utf8FromCp437(cp);
}

std::string ScreenView::row(int y) const {
    return text(1, y, TextBuffer::kWidth);
}

std::string ScreenView::trimmedRow(int y) const {
    int first = 1, last = TextBuffer::kWidth;
    while (first <= last && b_.at(first, y).ch == ' ') ++first;
    while (last >= first && b_.at(last, y).ch == ' ') --last;
    return first > last ? std::string() : text(first, y, last - first + 1);
}

std::string ScreenView::centredRow(int y) const {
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

int ScreenView::find(int y, const std::string& utf8Text) const {
    const std::string r = row(y);
    const auto pos = r.find(utf8Text);
    if (pos == std::string::npos) return 0;
    // Count cells (UTF-8 lead bytes) before pos.
    int cells = 0;
    for (std::size_t i = 0; i < pos; ++i)
        if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80) ++cells;
    return cells + 1;
}

TestGame::TestGame(uint64_t seed) : rng_(seed) {
    game_ = std::make_unique<Game>(console_, rng_);
    startNewGame(game_->state, rng_);
}

void TestGame::type(const std::string& utf8Text) {
    console_.pushText(cp437(utf8Text));
}

void TestGame::keys(std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes) console_.pushByte(c);
}
