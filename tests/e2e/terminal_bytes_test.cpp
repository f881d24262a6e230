// What the game sends a terminal for a new day: the bytes themselves, read from
// a pseudo-terminal, so a change that makes every update dearer shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/pty_game.h"

namespace {

// The cells an update writes, if it is nothing but absolute cursor moves,
// attribute changes and characters; nothing when it does anything else.
struct Written {
    int x;
    int y;
};
std::optional<std::vector<Written>> cellsWritten(const std::string& out) {
    std::vector<Written> cells;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < out.size();) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x1B && i + 1 < out.size() && out[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
            if (j >= out.size()) return std::nullopt;
            const std::string params = out.substr(i + 2, j - i - 2);
            if (out[j] == 'H') {
                const auto semi = params.find(';');
                y = semi == std::string::npos ? 1 : std::atoi(params.c_str());
                x = semi == std::string::npos ? 1 : std::atoi(params.c_str() + semi + 1);
            } else if (out[j] != 'm') {
                return std::nullopt;
            }
            i = j + 1;
        } else if (c == 0x1B && i + 2 < out.size() && out[i + 1] == '(') {
            i += 3;  // character set
        } else if (c < 0x20 || c == 0x7F) {
            if (c != 0x0E && c != 0x0F) return std::nullopt;
            ++i;
        } else {
            cells.push_back({x++, y});
            ++i;
            while (i < out.size() && (static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return cells;
}

// F1 day after day: the sizes of the days on which only the date changed.
std::vector<std::size_t> quietDays(PtyGame& game, const std::string& f1) {
    std::vector<std::size_t> sizes;
    for (int day = 0; day < 12; ++day) {
        game.send(f1);
        const std::string out = game.burst();
        if (out.find("Weiter mit [SPACE]") != std::string::npos) {
            // News: it waits for the space bar.
            EXPECT_NE(game.sendUntil(" ", "Zeitverschiebung"), "");
            continue;
        }
        const auto cells = cellsWritten(out);
        if (!cells || cells->empty()) continue;
        bool dateOnly = true;
        for (const Written& w : *cells) dateOnly = dateOnly && w.y == 23 && w.x >= 13 && w.x <= 22;
        if (dateOnly) sizes.push_back(out.size());
    }
    return sizes;
}

struct QuietDayCase {
    const char* term;
    const char* f1;
};

void PrintTo(const QuietDayCase& c, std::ostream* os) {
    *os << "TERM=" << c.term;
}
std::string terminalName(const ::testing::TestParamInfo<QuietDayCase>& param) {
    std::string name = param.param.term;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

class QuietDay : public ::testing::TestWithParam<QuietDayCase> {};

TEST_P(QuietDay, CostsLittleMoreThanTheNewDigitsInEitherScheme) {
    PtyGame game(GetParam().term);
    ASSERT_TRUE(game.started());
    ASSERT_NE(game.sendUntil("", "NAME IHRES UNTERNEHMENS"), "");
    ASSERT_NE(game.sendUntil("Test\r", "HAUPTMENU"), "");

    // One cursor move and a few digits: far below what any colour switch adds.
    constexpr std::size_t kLimit = 30;
    const auto mono = quietDays(game, GetParam().f1);
    ASSERT_FALSE(mono.empty()) << "no quiet day in 12";
    for (std::size_t bytes : mono) EXPECT_LE(bytes, kLimit) << "monochrome scheme";

    // The colour scheme, switched on in the options.
    ASSERT_NE(game.sendUntil("\x1b[F\r", "OPTION"), "");
    ASSERT_NE(game.sendUntil("sy50\r", "Farbanzeige"), "");
    game.send("\x1b[B");
    game.burst();
    game.send("\r");
    game.burst();
    const std::string menu = game.sendUntil("\x1b", "HAUPTMENU");
    // The background pattern on magenta: the colour scheme is on.
    ASSERT_NE(menu.find("\x1b[45m"), std::string::npos);
    const auto colour = quietDays(game, GetParam().f1);
    ASSERT_FALSE(colour.empty()) << "no quiet day in 12";
    for (std::size_t bytes : colour) EXPECT_LE(bytes, kLimit) << "colour scheme";
}

INSTANTIATE_TEST_SUITE_P(Terminals, QuietDay,
                         ::testing::Values(QuietDayCase{"xterm-256color", "\x1bOP"},
                                           // Bright is bold here: curses alone would
                                           // reset it after every update.
                                           QuietDayCase{"screen", "\x1bOP"},
                                           QuietDayCase{"linux", "\x1b[[A"}),
                         terminalName);

}  // namespace
