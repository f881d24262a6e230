// What a cursor move in a list sends to the terminal: the game's console beside
// a tuned ncurses program given the same two screens (one colour pair for each
// colour combination, line moves allowed), both in a pseudo-terminal of 80x25.
// The figures are bytes, reported as counters; the time is that of the whole run.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "busy_game.h"
#include "frontends/terminal/terminal_console.h"
#include "frontends/terminal/terminal_style.h"
#include "menus/main_menu.h"
#include "platform/key_codes.h"
#include "text/cp437.h"
#include "ui/screen_kit.h"

namespace {

// The screen before and after a move, and every screen the game showed before
// it: the game's console is given them all, as in play.
struct ScreenPair {
    std::vector<TextBuffer> earlier;
    TextBuffer before, after;
};

int rowsDiffering(const TextBuffer& a, const TextBuffer& b) {
    int rows = 0;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        bool same = true;
        for (int x = 1; x <= TextBuffer::kWidth; ++x) same = same && a.at(x, y) == b.at(x, y);
        rows += same ? 0 : 1;
    }
    return rows;
}

std::string rowText(const TextBuffer& b, int y) {
    std::string text;
    for (int x = 1; x <= TextBuffer::kWidth; ++x) text += static_cast<char>(b.at(x, y).ch);
    return text;
}

// FI12 of the busy company in either scheme, reached from the main menu
// after a few new days, the cursor moved down through the whole list: every
// screen shown, and the index of the list's first.
struct Fi12Frames {
    std::vector<TextBuffer> frames;
    std::size_t first = 0;
};

// Every screen the busy company's main menu shows in either scheme for `keys`.
std::vector<TextBuffer> mainMenuScreens(bool colours,
                                        const std::function<void(HeadlessConsole&)>& keys) {
    NoSaves none;
    BusyGame b(none);
    Game& g = b.game;
    g.state.colourDisplay = colours ? 1 : 0;
    g.state.mainMenuActive = 1;
    b.console.clearRecords();
    b.console.keepFrames(true);
    keys(b.console);
    try {
        mainMenu(g);
    } catch (...) {
        // The keys ran out: the frames are all there is to see.
    }
    return b.console.presented();
}

Fi12Frames fi12Frames(bool colours) {
    const auto keys = [](HeadlessConsole& c) {
        for (int day = 0; day < 3; ++day) c.pushExtended(Key::F1);
        c.pushExtended(Key::End);
        c.pushByte(Key::Return);
        c.pushText("fi12");
        c.pushByte(Key::Return);
        for (int i = 0; i < 40; ++i) c.pushExtended(Key::Down);
    };
    Fi12Frames f{mainMenuScreens(colours, keys), 0};
    while (f.first < f.frames.size() &&
           rowText(f.frames[f.first], 25).find("zu begleichende Rechnung") == std::string::npos)
        ++f.first;
    if (f.first + 1 >= f.frames.size()) throw std::runtime_error("FI12 did not open");
    return f;
}

// The first move within the page and the first that scrolls it.
std::pair<ScreenPair, ScreenPair> fi12Moves(bool colours) {
    const Fi12Frames f = fi12Frames(colours);
    const auto& frames = f.frames;
    std::optional<ScreenPair> plain, scrolled;
    for (std::size_t i = f.first + 1; i < frames.size(); ++i) {
        const int rows = rowsDiffering(frames[i - 1], frames[i]);
        if (rows == 0) continue;
        const std::vector<TextBuffer> earlier(frames.begin(), frames.begin() + (i - 1));
        if (rows <= 2 && !plain) plain = ScreenPair{earlier, frames[i - 1], frames[i]};
        if (rows > 2 && !scrolled) scrolled = ScreenPair{earlier, frames[i - 1], frames[i]};
    }
    if (!plain || !scrolled) throw std::runtime_error("FI12 did not move and scroll");
    return {*plain, *scrolled};
}

// Everything written to `fd` until it has been quiet for a while.
std::string burst(int fd) {
    std::string data;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, data.empty() ? 1000 : 150) <= 0) return data;
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return data;
        data.append(buf, static_cast<std::size_t>(n));
    }
}

// Runs `child(0)`, `child(1)`, ... `child(steps - 1)` in a child on a
// pseudo-terminal, waiting for a byte before each step after the first; the
// bytes each step wrote.
std::vector<std::size_t> drawings(const char* term, int steps,
                                  const std::function<void(int step)>& child) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int fd = -1;
    const pid_t pid = ::forkpty(&fd, nullptr, nullptr, &size);
    if (pid == 0) {
        ::setenv("TERM", term, 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        for (int step = 0; step < steps; ++step) {
            char c;
            if (step > 0)
                while (::read(0, &c, 1) != 1) {
                }
            child(step);
        }
        for (;;) ::pause();
    }
    std::vector<std::size_t> sizes;
    for (int step = 0; step < steps; ++step) {
        if (step > 0) ::write(fd, "x", 1);
        const std::string out = burst(fd);
        sizes.push_back(out.size());
        if (const char* dump = std::getenv("TERMINAL_BENCH_DUMP")) {
            static int n = 0;
            const std::string path = std::string(dump) + "." + std::to_string(n++);
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(out.data(), 1, out.size(), f);
                std::fclose(f);
            }
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fd);
    return sizes;
}

std::size_t secondDrawing(const char* term, const std::function<void(int step)>& child) {
    return drawings(term, 2, child)[1];
}

std::size_t gameConsoleBytes(const char* term, const ScreenPair& screens) {
    return secondDrawing(term, [&](int step) {
        static TerminalConsole* console = nullptr;
        if (!console) console = new TerminalConsole(kStatusLineRow);
        if (step == 0)
            for (const TextBuffer& earlier : screens.earlier) console->present(earlier);
        console->present(step == 0 ? screens.before : screens.after);
    });
}

// The reference: curses told every cell, each colour combination in a pair of
// its own, allowed to move lines.
void tunedCursesDraw(const TextBuffer& screen) {
    static std::map<std::pair<short, short>, short> pairs;
    static bool started = false;
    if (!started) {
        started = true;
        std::setlocale(LC_ALL, "");
        newterm(nullptr, stdout, stdin);
        raw();
        noecho();
        start_color();
        use_default_colors();
        idlok(stdscr, TRUE);
        leaveok(stdscr, TRUE);
        curs_set(0);
    }
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        cchar_t row[TextBuffer::kWidth];
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            const Cell& cell = screen.at(x, y);
            const TerminalStyle s = terminalStyleFor(cell.attr, COLORS);
            const auto key = std::make_pair(s.fg, s.bg);
            auto it = pairs.find(key);
            if (it == pairs.end()) {
                const auto p = static_cast<short>(pairs.size() + 1);
                init_pair(p, s.fg, s.bg);
                it = pairs.emplace(key, p).first;
            }
            attr_t a = A_NORMAL;
            if (s.bold) a |= A_BOLD;
            if (s.blink) a |= A_BLINK;
            if (s.reverse) a |= A_REVERSE;
            std::size_t at = 0;
            const std::string utf8 = utf8FromCp437Bytes(std::string(1, static_cast<char>(cell.ch)));
            const wchar_t text[2] = {static_cast<wchar_t>(decodeUtf8(utf8, at)), L'\0'};
            setcchar(&row[x - 1], text, a, it->second, nullptr);
        }
        mvwadd_wchnstr(stdscr, y - 1, 0, row, TextBuffer::kWidth);
    }
    refresh();
}

std::size_t tunedCursesBytes(const char* term, const ScreenPair& screens) {
    return secondDrawing(
        term, [&](int step) { tunedCursesDraw(step == 0 ? screens.before : screens.after); });
}

const char* const kTerms[] = {"xterm-256color", "screen", "linux"};

void BM_Fi12CursorMoves(benchmark::State& st) {
    const char* term = kTerms[st.range(0)];
    const bool colours = st.range(1) == 1;
    const auto [plain, scrolled] = fi12Moves(colours);
    std::size_t ours[2] = {}, reference[2] = {};
    for (auto _ : st) {
        ours[0] = gameConsoleBytes(term, plain);
        reference[0] = tunedCursesBytes(term, plain);
        ours[1] = gameConsoleBytes(term, scrolled);
        reference[1] = tunedCursesBytes(term, scrolled);
    }
    st.SetLabel(std::string(term) + (colours ? " colour" : " monochrome"));
    st.counters["move_game_B"] = static_cast<double>(ours[0]);
    st.counters["move_curses_B"] = static_cast<double>(reference[0]);
    st.counters["scroll_game_B"] = static_cast<double>(ours[1]);
    st.counters["scroll_curses_B"] = static_cast<double>(reference[1]);
}
BENCHMARK(BM_Fi12CursorMoves)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every move of `f` beside tuned curses given the screens before and after it:
// the worst ratio of all, the sums, and each move's bytes (game/curses) in the label.
void everyMove(benchmark::State& st, const Fi12Frames& f) {
    const char* term = kTerms[st.range(0)];
    const bool colours = st.range(1) == 1;
    const int steps = static_cast<int>(f.frames.size() - f.first);
    std::vector<std::size_t> ours, reference;
    for (auto _ : st) {
        ours = drawings(term, steps, [&](int step) {
            static TerminalConsole* console = nullptr;
            if (!console) console = new TerminalConsole(kStatusLineRow);
            if (step == 0)
                for (std::size_t i = 0; i < f.first; ++i) console->present(f.frames[i]);
            console->present(f.frames[f.first + static_cast<std::size_t>(step)]);
        });
        reference = drawings(term, steps, [&](int step) {
            tunedCursesDraw(f.frames[f.first + static_cast<std::size_t>(step)]);
        });
    }
    double worst = 0;
    std::size_t oursSum = 0, referenceSum = 0;
    std::string each;
    for (int k = 1; k < steps; ++k) {
        const std::size_t o = ours[static_cast<std::size_t>(k)];
        const std::size_t r = reference[static_cast<std::size_t>(k)];
        oursSum += o;
        referenceSum += r;
        char pair[48];
        std::snprintf(pair, sizeof pair, " %zu/%zu", o, r);
        each += pair;
        if (r > 0) worst = std::max(worst, static_cast<double>(o) / static_cast<double>(r));
    }
    st.SetLabel(std::string(term) + (colours ? " colour" : " monochrome") + each);
    st.counters["moves"] = steps - 1;
    st.counters["game_B"] = static_cast<double>(oursSum);
    st.counters["curses_B"] = static_cast<double>(referenceSum);
    st.counters["worst_ratio"] = worst;
}

void BM_Fi12EveryMove(benchmark::State& st) {
    everyMove(st, fi12Frames(st.range(1) == 1));
}
BENCHMARK(BM_Fi12EveryMove)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The main menu of the busy company in either scheme, its bar moved down
// through every entry, up again, to the end and home: every screen shown, and
// the index of the first that shows the menu.
Fi12Frames mainMenuFrames(bool colours) {
    Fi12Frames f{mainMenuScreens(colours,
                                 [](HeadlessConsole& c) {
                                     c.pushExtended(Key::F1);
                                     for (int i = 0; i < 12; ++i) c.pushExtended(Key::Down);
                                     for (int i = 0; i < 4; ++i) c.pushExtended(Key::Up);
                                     c.pushExtended(Key::End);
                                     c.pushExtended(Key::Home);
                                 }),
                 0};
    // The moves begin after the new day's screen.
    f.first = f.frames.size() - 1 - 18;
    return f;
}

// Every move of the main menu's bar beside tuned curses.
void BM_MainMenuEveryMove(benchmark::State& st) {
    everyMove(st, mainMenuFrames(st.range(1) == 1));
}
BENCHMARK(BM_MainMenuEveryMove)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
