#include "frontends/terminal/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/terminal_style.h"
#include "platform/key_queue.h"
#include "text/cp437.h"

// Last: term.h defines many short lower-case names (lines, columns, bell) as macros.
#include <curses.h>
#include <term.h>
#undef tone  // a terminfo capability of the same name as Console::tone

namespace {

constexpr int kRows = TextBuffer::kHeight;
constexpr int kCols = TextBuffer::kWidth;
constexpr int kEscapeDelayMs = 25;
// Pair 0 until the screen shows which attribute it changes in: white on black.
constexpr uint8_t kFirstPairZeroAttr = 0x0F;
// Up to this many changed cells an update is drawn in pair 0 itself.
constexpr std::size_t kSmallUpdateCells = 80;
// Inputs read in one go before the game gets its key, so that an endless
// stream of input cannot hold it up.
constexpr int kMostInputsPerCollect = 4096;

// What a dying process writes to give the terminal back: everything is
// prepared in advance, because a signal handler may only write and tcsetattr.
struct EmergencyRestore {
    volatile sig_atomic_t armed = 0;
    termios shellMode{};
    bool haveShellMode = false;
    std::array<char, 256> sequence{};
    std::size_t length = 0;
};
EmergencyRestore gRestore;

// Hangup and termination ask the game to stop: the handler only notes the
// signal and wakes the key wait through a pipe, and the game saves itself on
// its ordinary path. Every other signal that ends a process gives the terminal
// back first.
constexpr std::array kStopSignals = {SIGHUP, SIGTERM};
constexpr std::array kDeadlySignals = {
    SIGINT,  SIGQUIT, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL, SIGABRT, SIGTRAP, SIGUSR1,  SIGUSR2,
    SIGXCPU, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGIO,  SIGPWR,  SIGSYS,  SIGSTKFLT};
std::array<struct sigaction, NSIG> gPreviousActions{};
volatile sig_atomic_t gStopSignal = 0;
std::array<int, 2> gWakePipe = {-1, -1};

void restoreFromSignal() {
    if (!gRestore.armed) return;
    gRestore.armed = 0;
    std::size_t done = 0;
    while (done < gRestore.length) {
        const ssize_t n =
            ::write(STDOUT_FILENO, gRestore.sequence.data() + done, gRestore.length - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (gRestore.haveShellMode) ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.shellMode);
}

bool isFault(int sig) {
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP;
}

extern "C" void onDeadlySignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    restoreFromSignal();
    ::sigaction(sig, &gPreviousActions[static_cast<std::size_t>(sig)], nullptr);
    // A real fault returns to the faulting instruction, which then faults again
    // into the handler that was there before (the default, or a sanitizer's);
    // anything sent is sent again.
    if (!isFault(sig) || info == nullptr || info->si_code <= 0) ::raise(sig);
    errno = savedErrno;
}

extern "C" void onStopSignal(int sig) {
    const int savedErrno = errno;
    gStopSignal = sig;
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gWakePipe[1], &wake, 1);
    errno = savedErrno;
}

// The real-time signals also end a process by default; their numbers are
// known only at run time.
template <class Visit>
void forEachDeadlySignal(Visit visit) {
    for (int sig : kDeadlySignals) visit(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) visit(sig);
}

// A signal the launcher ignored (nohup, a shell's trap '' INT QUIT) stays
// ignored: the player's launcher decided about it, and a handler would hand the
// terminal back for a signal that was never going to end the game.
void takeUnlessIgnored(int sig, const struct sigaction& handler) {
    auto& previous = gPreviousActions[static_cast<std::size_t>(sig)];
    if (::sigaction(sig, nullptr, &previous) != 0) return;
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) return;
    ::sigaction(sig, &handler, nullptr);
}

void installSignalHandlers() {
    if (gWakePipe[0] < 0 && ::pipe2(gWakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        gWakePipe = {-1, -1};
    gStopSignal = 0;
    struct sigaction deadly {};
    deadly.sa_sigaction = onDeadlySignal;
    deadly.sa_flags = SA_SIGINFO;
    sigemptyset(&deadly.sa_mask);
    forEachDeadlySignal([&](int sig) { takeUnlessIgnored(sig, deadly); });
    // Restarted, so that a stop asked for while a save is being written does
    // not break the save off; the key wait is woken by the pipe.
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    for (int sig : kStopSignals) takeUnlessIgnored(sig, stop);
}

void removeSignalHandlers() {
    forEachDeadlySignal([](int sig) {
        ::sigaction(sig, &gPreviousActions[static_cast<std::size_t>(sig)], nullptr);
    });
    for (int sig : kStopSignals)
        ::sigaction(sig, &gPreviousActions[static_cast<std::size_t>(sig)], nullptr);
}

const char* stopReason(int sig) {
    return sig == SIGHUP ? "Das Terminal ist weg (SIGHUP)." : "Beendet durch SIGTERM.";
}

void appendCapability(std::string& out, const char* cap) {
    if (cap != nullptr && cap != reinterpret_cast<const char*>(-1)) out += cap;
}

const char* stringCapability(const char* name) {
    const char* cap = tigetstr(name);
    return cap == reinterpret_cast<const char*>(-1) ? nullptr : cap;
}

// The wide character and attribute that show one CP437 code here.
struct Glyph {
    wchar_t ch = L' ';
    attr_t attr = A_NORMAL;
};

bool localeShows(char32_t cp) {
    const auto wc = static_cast<wchar_t>(cp);
    if (::wcwidth(wc) != 1) return false;
    std::array<char, 16> bytes{};
    std::mbstate_t state{};
    return std::wcrtomb(bytes.data(), wc, &state) != static_cast<std::size_t>(-1);
}

Glyph glyphOf(uint8_t code) {
    const char32_t cp = code == 0 ? U' ' : codePointFromCp437(code);
    if ((cp >= 0x20 && cp < 0x7F) || localeShows(cp)) return {static_cast<wchar_t>(cp), A_NORMAL};
    const GlyphFallback fallback = glyphFallbackForCp437(code);
    if (!fallback.lineDrawing) return {static_cast<wchar_t>(fallback.ch), A_NORMAL};
    Glyph g;
    wchar_t wch[CCHARW_MAX + 1] = {};
    short pair = 0;
    getcchar(NCURSES_WACS(fallback.ch), wch, &g.attr, &pair, nullptr);
    g.ch = wch[0];
    return g;
}

}  // namespace

struct TerminalConsole::Impl : TermInputSource {
    SCREEN* screen = nullptr;
    int colours = 0;
    ColourPairs pairs{0, -1, -1};
    int busiestRow = 1;
    uint8_t pairZeroAttr = kFirstPairZeroAttr;
    short pairZeroTwin = 0;  // pair 0's colours in a pair of their own; 0 if none
    std::array<Glyph, 256> glyphs{};
    std::array<attr_t, 256> styleAttr{};
    std::array<short, 256> stylePair{};
    std::array<short, 256> styleBackground{};  // the background the pair really shows
    std::bitset<256> styleReady;
    const char* cursorShapeReset = nullptr;

    TextBuffer wanted;                             // the last buffer the game presented
    TextBuffer shown;                              // what curses holds for the terminal
    std::array<short, kRows * kCols> shownPair{};  // the pair each shown cell was drawn in
    bool shownValid = false;
    bool presented = false;  // the game has handed over a screen
    // What the terminal was last set to by drawDirectly; curses is told the
    // same. Invalid after curses has drawn: it ends every update in pair 0.
    struct SetStyle {
        attr_t attr = A_NORMAL;
        short fg = -1;
        short bg = -1;
    };
    std::optional<SetStyle> directStyle;
    // Where drawDirectly left the cursor. Curses cannot be told it: its mvcur
    // skips a move to where it already is, so it keeps believing the cursor
    // stands where its own last update left it, and its next relative move
    // (a carriage return, a line feed) would write on the wrong row.
    std::optional<std::pair<int, int>> directCursor;
    bool cursorVisible = false;
    bool tooSmall = false;

    KeyDecoder decoder{kEscapeDelayMs};
    KeyQueue typedAhead;

    void start();
    void setPairZero(uint8_t vgaAttr);
    void style(uint8_t vgaAttr, attr_t& attr, short& pair);
    void putRow(int y, const Cell* cells, int count, const Cell* before = nullptr,
                short* pairsUsed = nullptr, bool small = false, WINDOW* mirror = nullptr);
    bool drawDirectly(std::size_t differing);
    bool canDrawDirectly(std::size_t differing);
    void writeDirectly();
    void handCursorToCurses();
    void draw();
    void drawSizeMessage(int rows, int cols);
    void checkSize();
    int collectTypeAhead();
    void take(const DosKey& key);
    int readInput(int timeoutMs);

    TermInput next(int timeoutMs) override;
    std::string keyName(int keyCode) override {
        const char* name = keyname(keyCode);
        return name != nullptr ? name : "";
    }
};

void TerminalConsole::Impl::start() {
    std::setlocale(LC_ALL, "");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw TerminalUnavailable(
            "KALMERANTO 1993 braucht ein Terminal: Standardeingabe und Standardausgabe müssen "
            "ein Terminal sein.");

    // The terminal's description is looked at before curses takes the screen:
    // newterm keeps memory of its own when it refuses one. A terminal that
    // cannot place the cursor (TERM=dumb) cannot show a screen either.
    int setupError = 0;
    bool drivable = setupterm(nullptr, STDOUT_FILENO, &setupError) == OK;
    if (drivable) {
        drivable = cursor_address != nullptr;
        del_curterm(cur_term);
    }
    if (drivable) {
        gRestore.haveShellMode = ::tcgetattr(STDIN_FILENO, &gRestore.shellMode) == 0;
        // Before newterm: curses keeps its own handlers off signals already taken.
        installSignalHandlers();
        screen = newterm(nullptr, stdout, stdin);
        if (screen == nullptr) removeSignalHandlers();
    }
    if (screen == nullptr) {
        const char* term = std::getenv("TERM");
        throw TerminalUnavailable(
            std::string("KALMERANTO 1993 kann dieses Terminal nicht ansteuern "
                        "(TERM=") +
            (term != nullptr ? term : "") + ").");
    }
    set_term(screen);
    raw();  // Ctrl-C, Ctrl-S and Ctrl-Z are keys like any other
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    typeahead(-1);  // a screen is always drawn whole, even with keys waiting
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
    decoder = KeyDecoder(get_escdelay());
    curs_set(0);
    leaveok(stdscr, TRUE);

    if (has_colors() && start_color() == OK) {
        colours = COLORS;
        setPairZero(kFirstPairZeroAttr);
    }
    for (int c = 0; c < 256; ++c)
        glyphs[static_cast<std::size_t>(c)] = glyphOf(static_cast<uint8_t>(c));

    // The visible cursor is an underline where the terminal can say so.
    if (const char* shape = stringCapability("Ss")) {
        cursorShapeReset = stringCapability("Se");
        putp(tiparm(shape, 4));
        std::fflush(stdout);  // putp goes through stdio, curses past it
    }

    std::string restore;
    appendCapability(restore, exit_attribute_mode);
    appendCapability(restore, cursor_normal);
    appendCapability(restore, cursorShapeReset);
    appendCapability(restore, keypad_local);
    appendCapability(restore, exit_ca_mode);
    if (restore.size() <= gRestore.sequence.size()) {
        std::memcpy(gRestore.sequence.data(), restore.data(), restore.size());
        gRestore.length = restore.size();
    }
    gRestore.armed = 1;
    checkSize();
}

// Curses returns to pair 0 after every update and must switch colours again
// for the next change unless that change is in pair 0 itself: pair 0 gets the
// colours in which the screen changes most, and a quiet day's F1 costs a few
// bytes. With 8 colours that cannot work: bright is bold, and curses ends every
// update with a reset of all attributes, after which it would set pair 0's
// colours again. There pair 0 keeps the terminal's own colours and no cell
// uses it, so the reset is all the return costs. Every pair is handed out
// anew, so the caller draws everything again.
void TerminalConsole::Impl::setPairZero(uint8_t vgaAttr) {
    pairZeroAttr = vgaAttr;
    pairZeroTwin = 0;
    styleReady.reset();
    if (colours < 16) {
        use_default_colors();
        pairs = ColourPairs(COLOR_PAIRS, ColourPairs::kNoColour, ColourPairs::kNoColour);
        return;
    }
    const TerminalStyle home = terminalStyleFor(vgaAttr, colours);
    assume_default_colors(home.fg, home.bg);
    pairs = ColourPairs(COLOR_PAIRS, home.fg, home.bg);
    const ColourPairs::Lookup twin = pairs.pairFor(home.fg, home.bg, false);
    if (twin.isNew) {
        init_pair(static_cast<short>(twin.pair), home.fg, home.bg);
        pairZeroTwin = static_cast<short>(twin.pair);
    }
}

void TerminalConsole::Impl::style(uint8_t vgaAttr, attr_t& attr, short& pair) {
    if (!styleReady[vgaAttr]) {
        const TerminalStyle s = terminalStyleFor(vgaAttr, colours);
        attr_t a = A_NORMAL;
        if (s.bold) a |= A_BOLD;
        if (s.blink) a |= A_BLINK;
        if (s.reverse) a |= A_REVERSE;
        short p = 0;
        if (colours > 0) {
            const ColourPairs::Lookup lookup = pairs.pairFor(s.fg, s.bg);
            if (lookup.isNew) init_pair(static_cast<short>(lookup.pair), s.fg, s.bg);
            p = static_cast<short>(lookup.pair);
        }
        short pairFg = -1;
        short pairBg = -1;
        if (colours > 0) pair_content(p, &pairFg, &pairBg);
        styleAttr[vgaAttr] = a;
        stylePair[vgaAttr] = p;
        styleBackground[vgaAttr] = pairBg;
        styleReady[vgaAttr] = true;
    }
    attr = styleAttr[vgaAttr];
    pair = stylePair[vgaAttr];
}

// Entering pair 0 from another pair costs curses a reset of every attribute
// and both colours set again, since pair 0 is not the terminal's own colours;
// entering any other pair costs the two colours alone. So a larger update, or
// one with cells of other colours, draws pair 0's colours in their twin pair
// and pays the reset once at its end; a small one in pair 0's colours alone
// (the figures of a new day, a cursor bar) draws them in pair 0 and pays
// nothing. In a small update a cell that stays keeps the pair it has, or curses
// would draw it again; in a larger one only on the busiest row, since curses
// may move the lines of a list, and a moved line is only recognised in the
// same pairs. A blank shows nothing but its background: where that is the one
// of the cell on its left, it is written in that cell's colours and costs no
// colour switch (not in reverse video, where the foreground is what shows).
void TerminalConsole::Impl::putRow(int y, const Cell* cells, int count, const Cell* before,
                                   short* pairsUsed, bool small, WINDOW* mirror) {
    std::array<cchar_t, kCols> row{};
    attr_t leftAttr = A_NORMAL;
    short leftPair = 0;
    short leftBackground = -1;
    for (int x = 0; x < count; ++x) {
        const Cell& cell = cells[x];
        attr_t attr = A_NORMAL;
        short pair = 0;
        style(cell.attr, attr, pair);
        const short background = styleBackground[cell.attr];
        if (pair == 0 && pairZeroTwin != 0) {
            if (before != nullptr && before[x] == cell && (small || y + 1 == busiestRow))
                pair = pairsUsed[x];
            else if (!small)
                pair = pairZeroTwin;
        }
        if (x > 0 && cell.ch == ' ' && background == leftBackground &&
            ((attr | leftAttr) & A_REVERSE) == 0) {
            attr = leftAttr;
            pair = leftPair;
        }
        leftAttr = attr;
        leftPair = pair;
        leftBackground = background;
        if (pairsUsed != nullptr) pairsUsed[x] = pair;
        const Glyph& g = glyphs[cell.ch];
        const wchar_t text[2] = {g.ch, L'\0'};
        setcchar(&row[static_cast<std::size_t>(x)], text, attr | g.attr, pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, y, 0, row.data(), count);
    if (mirror != nullptr) mvwadd_wchnstr(mirror, y, 0, row.data(), count);
}

namespace {
int discardByte(int c) {
    return c;
}
void appendParm(std::string& out, const char* cap, int value) {
    if (cap != nullptr) appendCapability(out, tiparm(cap, value));
}
}  // namespace

// Curses ends every update with all attributes reset and pair 0 set again; on
// a terminal where bright is bold that is most of what a new day costs. A few
// changed cells of the busiest row (the figures of a new day) are therefore
// written here, leaving the terminal as the last cell needs it, and curses is
// told the cells, the attribute and the cursor as they now are. Only that row:
// curses remembers a hash of every line it drew, to find lines that moved, and
// a line changed behind its back keeps its old one, so a list scrolled after
// its cursor bar was drawn here would be drawn anew in full. Anything out of
// the ordinary is left to curses.
bool TerminalConsole::Impl::drawDirectly(std::size_t differing) {
    if (!canDrawDirectly(differing)) return false;
    writeDirectly();
    return true;
}

// Only a few plain cells away from the right margin, in colours and attributes the
// terminal has capabilities for, with the cursor hidden before and after.
bool TerminalConsole::Impl::canDrawDirectly(std::size_t differing) {
    if (!shownValid || cursorVisible || wanted.cursorVisible || differing == 0 ||
        differing > kSmallUpdateCells || colours == 0 || cursor_address == nullptr ||
        set_a_foreground == nullptr || set_a_background == nullptr ||
        exit_attribute_mode == nullptr)
        return false;
    for (std::size_t i = 0; i < wanted.cells.size(); ++i) {
        const Cell& cell = wanted.cells[i];
        if (cell == shown.cells[i]) continue;
        if (i % kCols == kCols - 1) return false;                         // the right margin wraps
        if (static_cast<int>(i / kCols) + 1 != busiestRow) return false;  // see above
        if (glyphs[cell.ch].attr != A_NORMAL) return false;
        attr_t attr = A_NORMAL;
        short pair = 0;
        style(cell.attr, attr, pair);
        if ((attr & A_BOLD) != 0 && enter_bold_mode == nullptr) return false;
        if ((attr & A_BLINK) != 0 && enter_blink_mode == nullptr) return false;
        if ((attr & A_REVERSE) != 0 && enter_reverse_mode == nullptr) return false;
        short fg = -1;
        short bg = -1;
        pair_content(pair, &fg, &bg);
        if (fg < 0 || bg < 0) return false;  // the terminal's own colours
    }
    return true;
}

// Tells curses the new cells, then writes them with the fewest attribute changes and
// leaves curses believing what the terminal now holds.
void TerminalConsole::Impl::writeDirectly() {
    const std::array<Cell, kRows* kCols> before = shown.cells;
    for (int y = 0; y < kRows; ++y) {
        const Cell* want = &wanted.cells[static_cast<std::size_t>(y * kCols)];
        Cell* have = &shown.cells[static_cast<std::size_t>(y * kCols)];
        if (std::equal(want, want + kCols, have)) continue;
        putRow(y, want, kCols, have, &shownPair[static_cast<std::size_t>(y * kCols)], true, curscr);
        std::copy(want, want + kCols, have);
    }
    wnoutrefresh(stdscr);  // curses now holds what the terminal is about to show

    SetStyle now = directStyle.value_or(SetStyle{});
    bool coloursKnown = directStyle.has_value();
    if (!directStyle) {
        short fg0 = -1;
        short bg0 = -1;
        pair_content(0, &fg0, &bg0);
        now.fg = fg0;
        now.bg = bg0;
        coloursKnown = fg0 >= 0 && bg0 >= 0;
    }
    std::string out;
    int atY = -1;
    int atX = -1;
    short lastPair = 0;
    for (std::size_t i = 0; i < wanted.cells.size(); ++i) {
        const Cell& cell = wanted.cells[i];
        if (cell == before[i]) continue;
        const int y = static_cast<int>(i) / kCols;
        const int x = static_cast<int>(i) % kCols;
        if (y != atY || x != atX) out += tiparm(cursor_address, y, x);
        attr_t attr = A_NORMAL;
        short ignored = 0;
        style(cell.attr, attr, ignored);
        const short pair = shownPair[i];
        short fg = -1;
        short bg = -1;
        pair_content(pair, &fg, &bg);
        const attr_t flags = A_BOLD | A_BLINK | A_REVERSE;
        if ((now.attr & flags & ~attr) != 0) {
            appendCapability(out, exit_attribute_mode);
            now.attr = A_NORMAL;
            coloursKnown = false;
        }
        const attr_t turnOn = attr & flags & ~now.attr;
        if ((turnOn & A_BOLD) != 0) appendCapability(out, enter_bold_mode);
        if ((turnOn & A_BLINK) != 0) appendCapability(out, enter_blink_mode);
        if ((turnOn & A_REVERSE) != 0) appendCapability(out, enter_reverse_mode);
        now.attr = attr & flags;
        if (!coloursKnown || fg != now.fg) appendParm(out, set_a_foreground, fg);
        if (!coloursKnown || bg != now.bg) appendParm(out, set_a_background, bg);
        now.fg = fg;
        now.bg = bg;
        coloursKnown = true;
        std::array<char, MB_LEN_MAX> bytes{};
        std::mbstate_t state{};
        const std::size_t n = std::wcrtomb(bytes.data(), glyphs[cell.ch].ch, &state);
        out.append(bytes.data(), n == static_cast<std::size_t>(-1) ? 0 : n);
        atY = y;
        atX = x + 1;
        lastPair = pair;
    }
    std::fflush(stdout);
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Curses believes the terminal to be in the attributes this left it in.
    vid_puts(now.attr, lastPair, nullptr, discardByte);
    directStyle = now;
    directCursor = {atY, atX};
}

// Only when curses draws again: a real move away from where the cursor stands
// makes its position known to curses, for a few bytes at that moment only.
void TerminalConsole::Impl::handCursorToCurses() {
    if (!directCursor) return;
    const auto [y, x] = *directCursor;
    directCursor.reset();
    mvcur(y, x, y == 0 ? 1 : 0, 0);
    std::fflush(stdout);  // mvcur writes through stdio, ahead of curses' own buffer
}

void TerminalConsole::Impl::draw() {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < wanted.cells.size(); ++i)
        differing += shown.cells[i] == wanted.cells[i] ? 0U : 1U;
    // Moving pair 0 repaints what was drawn in the old and the new pair 0:
    // only worth it when most of the screen is drawn anew anyway.
    if (colours >= 16) {
        const std::optional<uint8_t> home = homeAttributeOf(wanted, busiestRow);
        if (home && *home != pairZeroAttr) {
            if (!shownValid || differing * 2 >= wanted.cells.size()) {
                setPairZero(*home);
                shownValid = false;
            }
        }
    }
    if (drawDirectly(differing)) return;
    // Pair 0 saves the colour switches only where nothing else changes: among
    // cells of other colours, entering it costs curses a reset of everything.
    bool onlyPairZero = true;
    for (std::size_t i = 0; i < wanted.cells.size() && onlyPairZero; ++i) {
        if (shown.cells[i] == wanted.cells[i]) continue;
        attr_t attr = A_NORMAL;
        short pair = 0;
        style(wanted.cells[i].attr, attr, pair);
        onlyPairZero = pair == 0;
    }
    bool changed = false;
    for (int y = 0; y < kRows; ++y) {
        const Cell* want = &wanted.cells[static_cast<std::size_t>(y * kCols)];
        Cell* have = &shown.cells[static_cast<std::size_t>(y * kCols)];
        if (shownValid && std::equal(want, want + kCols, have)) continue;
        putRow(y, want, kCols, shownValid ? have : nullptr,
               &shownPair[static_cast<std::size_t>(y * kCols)],
               shownValid && differing <= kSmallUpdateCells && onlyPairZero);
        std::copy(want, want + kCols, have);
        changed = true;
    }
    const bool cursorMoved = !shownValid || wanted.cursorVisible != shown.cursorVisible ||
                             wanted.cursorX != shown.cursorX || wanted.cursorY != shown.cursorY;
    if (wanted.cursorVisible != cursorVisible) {
        cursorVisible = wanted.cursorVisible;
        curs_set(cursorVisible ? 1 : 0);
        // A hidden cursor need not be put back after every update.
        leaveok(stdscr, cursorVisible ? FALSE : TRUE);
        changed = true;
    }
    if (cursorVisible && (changed || cursorMoved)) {
        wmove(stdscr, std::clamp(wanted.cursorY, 1, kRows) - 1,
              std::clamp(wanted.cursorX, 1, kCols) - 1);
        changed = true;
    }
    shown.cursorVisible = wanted.cursorVisible;
    shown.cursorX = wanted.cursorX;
    shown.cursorY = wanted.cursorY;
    shownValid = true;
    if (changed) {
        handCursorToCurses();
        wrefresh(stdscr);
        directStyle.reset();
    }
}

void TerminalConsole::Impl::drawSizeMessage(int rows, int cols) {
    const std::string message[] = {
        cp437Bytes("Das Fenster ist zu klein: " + std::to_string(cols) + "x" +
                   std::to_string(rows) + " Zeichen."),
        cp437Bytes("KALMERANTO 1993 braucht mindestens 80x25 Zeichen."),
        cp437Bytes("Bitte vergrößern Sie das Fenster."),
    };
    werase(stdscr);
    for (int i = 0; i < 3 && i < rows; ++i) {
        std::array<Cell, kCols> line{};
        const int n = std::min({static_cast<int>(message[i].size()), cols, kCols});
        for (int x = 0; x < n; ++x)
            line[static_cast<std::size_t>(x)].ch =
                static_cast<uint8_t>(message[i][static_cast<std::size_t>(x)]);
        putRow(i, line.data(), n);
    }
    directStyle.reset();
    if (cursorVisible) {
        cursorVisible = false;
        curs_set(0);
        leaveok(stdscr, TRUE);
    }
    handCursorToCurses();
    wrefresh(stdscr);
}

void TerminalConsole::Impl::checkSize() {
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kCols) {
        tooSmall = true;
        drawSizeMessage(rows, cols);
        return;
    }
    // Large enough (again): the whole screen anew, at the top left.
    tooSmall = false;
    werase(stdscr);
    shownValid = false;
    // Before the game's first screen there is nothing to draw: a blank screen
    // in the game's grey would only be drawn over at once.
    if (presented) draw();
}

// One byte or curses key code, or ERR: nothing came in time or, waiting without
// a timeout, nothing can come any more (the terminal is gone, or a stop was
// asked for). The endless wait sleeps in poll, which the stop pipe wakes even
// when the signal came just before it.
int TerminalConsole::Impl::readInput(int timeoutMs) {
    if (timeoutMs >= 0) {
        wtimeout(stdscr, timeoutMs);
        return wgetch(stdscr);
    }
    for (;;) {
        if (gStopSignal != 0) return ERR;
        wtimeout(stdscr, 0);
        const int c = wgetch(stdscr);
        if (c != ERR) return c;
        std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}}};
        if (::poll(fds.data(), gWakePipe[0] >= 0 ? 2 : 1, -1) < 0) continue;  // a resize
        if (fds[1].revents != 0) {
            std::array<char, 16> drained{};
            while (::read(gWakePipe[0], drained.data(), drained.size()) > 0) {
            }
            continue;
        }
        // Input, or the terminal's end: either way curses can read without waiting.
        wtimeout(stdscr, -1);
        errno = 0;
        const int d = wgetch(stdscr);
        if (d != ERR) return d;
        if (errno != EINTR) return ERR;
    }
}

// Characters are put together from the bytes here rather than by wget_wch: curses
// keeps collecting after a byte the locale cannot decode (a Latin-1 "ä" on a UTF-8
// terminal, any umlaut under LANG=C) and swallows the keys that follow it, then
// fails the read as if the terminal had gone. A byte that starts no character is
// dropped; one that breaks off a character is read again as a start of its own.
TermInput TerminalConsole::Impl::next(int timeoutMs) {
    std::mbstate_t state{};
    bool midCharacter = false;
    for (;;) {
        const int c = readInput(timeoutMs);
        if (c == ERR) return {};
        if (c >= KEY_MIN) return keyInput(c);
        for (;;) {
            const char byte = static_cast<char>(c);
            wchar_t wch = 0;
            const std::size_t n = std::mbrtowc(&wch, &byte, 1, &state);
            if (n == static_cast<std::size_t>(-2)) {
                midCharacter = true;
                break;
            }
            if (n != static_cast<std::size_t>(-1)) return charInput(static_cast<char32_t>(wch));
            state = std::mbstate_t{};
            if (!midCharacter) break;
            midCharacter = false;
        }
    }
}

// Keys typed while the game cannot be seen would act blindly.
void TerminalConsole::Impl::take(const DosKey& key) {
    if (!tooSmall) typedAhead.push(key);
}

// Takes in what has arrived, without waiting; the number of events read.
int TerminalConsole::Impl::collectTypeAhead() {
    for (int events = 0; events < kMostInputsPerCollect; ++events) {
        const KeyDecoder::Event ev = decoder.next(*this, 0);
        switch (ev.kind) {
            case KeyDecoder::Event::Kind::Nothing:
            case KeyDecoder::Event::Kind::Closed:
                return events;
            case KeyDecoder::Event::Kind::Resized:
                checkSize();
                break;
            case KeyDecoder::Event::Kind::Key:
                take(ev.key);
                break;
        }
    }
    return kMostInputsPerCollect;
}

TerminalConsole::TerminalConsole(int busiestRow) : impl_(std::make_unique<Impl>()) {
    impl_->busiestRow = busiestRow;
    impl_->start();
}

TerminalConsole::~TerminalConsole() {
    if (impl_->screen == nullptr) return;
    werase(stdscr);
    impl_->handCursorToCurses();
    wrefresh(stdscr);
    if (impl_->cursorShapeReset != nullptr) {
        putp(impl_->cursorShapeReset);
        std::fflush(stdout);
    }
    endwin();
    // Without an alternate screen the game's last screen would stay: leave a
    // cleared one with the prompt at its top.
    if (exit_ca_mode == nullptr || *exit_ca_mode == '\0') {
        putp(clear_screen);
        std::fflush(stdout);
    }
    gRestore.armed = 0;
    removeSignalHandlers();
}

void TerminalConsole::present(const TextBuffer& buffer) {
    if (lost()) return;  // nobody to show it to
    impl_->wanted = buffer;
    impl_->presented = true;
    // While the window is too small its message stays; the game is drawn again
    // as soon as it fits.
    if (!impl_->tooSmall) impl_->draw();
}

uint8_t TerminalConsole::nextByte() {
    auto& in = *impl_;
    if (in.typedAhead.midKey()) return in.typedAhead.nextByte();
    if (gStopSignal != 0) throw TerminalLost(stopReason(gStopSignal));
    in.collectTypeAhead();
    while (!in.typedAhead.ready()) {
        const KeyDecoder::Event ev = in.decoder.next(in);
        switch (ev.kind) {
            case KeyDecoder::Event::Kind::Resized:
                in.checkSize();
                break;
            case KeyDecoder::Event::Kind::Nothing:
            case KeyDecoder::Event::Kind::Closed:
                throw TerminalLost(gStopSignal != 0 ? stopReason(gStopSignal)
                                                    : "Das Terminal ist weg.");
            case KeyDecoder::Event::Kind::Key:
                in.take(ev.key);
                break;
        }
    }
    return in.typedAhead.nextByte();
}

std::optional<DosKey> TerminalConsole::takeTypedKey() {
    if (lost()) return std::nullopt;
    impl_->collectTypeAhead();
    return impl_->typedAhead.takeKey();
}

const char* TerminalConsole::stopRequest() const {
    return gStopSignal != 0 ? stopReason(gStopSignal) : nullptr;
}

int TerminalConsole::stopSignal() {
    return gStopSignal;
}

// The terminal has a bell and nothing else: the error beep rings it, every
// other tone stays silent.
void TerminalConsole::tone(int) {}

void TerminalConsole::errorBeep() {
    if (!lost()) beep();
    delay(kErrorBeepMs);
}

void TerminalConsole::silence() {}

// Keys typed during a wait go into the type-ahead as they come, as they went
// into the keyboard buffer while a DOS program waited.
void TerminalConsole::delay(int ms) {
    if (ms <= 0 || lost()) return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, static_cast<int>(left));
        if (ready > 0 && impl_->collectTypeAhead() == 0) {
            // Readable yet nothing to read: the terminal has gone. Wait out the rest.
            timespec rest{left / 1000, static_cast<long>(left % 1000) * 1'000'000L};
            while (::nanosleep(&rest, &rest) == -1 && errno == EINTR) {
            }
            return;
        }
    }
}
