// What the game sends a terminal for a new day: the bytes themselves, read from
// a pseudo-terminal, so a change that makes every update dearer shows here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class PtyGame {
  public:
    explicit PtyGame(const std::string& term) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::setenv("TERM", term.c_str(), 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::unsetenv("ESCDELAY");
            ::execl(KALMERANTO_BINARY, KALMERANTO_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyGame() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the game writes until it has been quiet for `quiet`.
    std::string burst(std::chrono::milliseconds quiet = 400ms) {
        std::string data;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) {
                if (!data.empty()) break;
                continue;
            }
            char buf[65536];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            data.append(buf, static_cast<std::size_t>(n));
        }
        return data;
    }
    // Sends `bytes`, then waits until the game shows `text` (UTF-8) somewhere
    // in what it writes; what it wrote, empty if it never did.
    std::string sendUntil(const std::string& bytes, const std::string& text) {
        send(bytes);
        std::string all;
        for (int i = 0; i < 20; ++i) {
            all += burst();
            if (all.find(text) != std::string::npos) return all;
        }
        return "";
    }

  private:
    int fd_ = -1;
    pid_t pid_ = -1;
};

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
