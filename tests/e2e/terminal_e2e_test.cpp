// The real program in a real terminal (tmux at 80x25): what the player sees
// and types, and that the terminal is given back on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frontends/native/folder_slot_storage.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "support/tmux_session.h"
#include "text/screen_text.h"

namespace {

using namespace std::chrono_literals;

// After the game: its exit status, then whether the line discipline is back
// in cooked mode with echo; the shell then stays, so the pane keeps showing the
// terminal as the game left it.
std::string gameCommand(const std::string& locale = "C.UTF-8", const std::string& extra = "") {
    return "env -u LC_ALL -u ESCDELAY LANG=" + locale + " " + extra + " " +
           shellQuote(KALMERANTO_BINARY) +
           "; echo \"EXIT=$?\"; printf 'TTY:'; stty -a | tr ' ;' '\\n\\n' | "
           "grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo; exec sleep 600";
}

class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }

    void start(int cols = 80, int rows = 25, const std::string& locale = "C.UTF-8") {
        session = std::make_unique<TmuxSession>(gameCommand(locale), cols, rows);
    }

    // Title page, a name, the main menu.
    void startToMainMenu(const std::string& name = "Test") {
        start();
        ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
        session->type(name);
        session->keys("Enter");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    }

    // The game has ended: the shell's report after it, as "EXIT=<status>".
    std::string waitForExit() {
        EXPECT_TRUE(session->waitForAnywhere("TTY:")) << screen();
        for (const auto& line : session->capture()) {
            std::string s(line.begin(), line.end());
            if (s.rfind("EXIT=", 0) == 0) return s;
        }
        return "";
    }

    void expectTerminalRestored() {
        // The shell may have written "TTY:" before the modes behind it.
        EXPECT_TRUE(session->waitForAnywhere("TTY:icanon echo")) << screen();
        EXPECT_EQ(session->display("#{alternate_on}"), "0");
        EXPECT_EQ(session->display("#{cursor_flag}"), "1");
        // Nothing of the game is left on the screen.
        EXPECT_FALSE(session->contains("░")) << screen();
    }

    // Presses F1 (in the encoding `send` uses) until the status line shows
    // `date`. A day may bring news that waits for the space bar and swallows
    // the next key; that key is sent again once the main menu is back.
    bool advanceTo(const std::string& date, const std::function<void()>& send) {
        send();
        bool resend = false;
        return session->waitUntil([&](const TmuxSession& s) {
            if (s.text(13, 23, 10) == date) return true;
            const std::string help = s.row(25);
            if (help.find("Weiter mit [SPACE]!!!") != std::string::npos) {
                session->keys("Space");
                s.waitUntil([](const TmuxSession& t) {
                    return t.row(25).find("Weiter mit [SPACE]!!!") == std::string::npos;
                });
                resend = true;
            } else if (resend && help.find("Bitte Option auswählen") != std::string::npos) {
                send();
                resend = false;
            }
            return false;
        });
    }

    std::string screen() const {
        std::string s;
        for (int y = 1; y <= 25; ++y) s += session->row(y) + "\n";
        return s;
    }

    // The game's own process: the shell's child in the pane.
    int gamePid() const {
        const int shell = session->panePid();
        std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                               "/children");
        int pid = -1;
        children >> pid;
        return pid;
    }

    // How often the process has gone to sleep, and its state: it has read
    // what was sent once it has woken and is asleep again.
    static long voluntarySwitches(int pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
        return -1;
    }
    static char processState(int pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = all.rfind(')');
        return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
    }

    // The colour capture once the game has taken every key and drawn: asleep,
    // and the screen the same for a while.
    std::string settledScreen() const {
        std::string last = session->captureWithColours();
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(300ms);
            std::string now = session->captureWithColours();
            if (now == last && processState(gamePid()) == 'S') return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the screen did not settle";
        return last;
    }

    std::unique_ptr<TmuxSession> session;
};

TEST_F(Terminal, TitlePageStandsAtItsPlaces) {
    start();
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    auto& s = *session;
    EXPECT_EQ(s.text(18, 8, 45), "* * *   K A L M E R A N T O   1 9 9 3   * * *");
    EXPECT_EQ(s.text(11, 10, 56), "In dem Handelsspiel KALMERANTO 1993 schlüpfen Sie in die");
    EXPECT_EQ(s.text(11, 11, 59), "Rolle eines Industriemanagers und versuchen Ihr Unternehmen");
    EXPECT_EQ(s.text(11, 12, 57), "zu einem multinationalen Konzern aufbauen. Startdatum des");
    EXPECT_EQ(s.text(11, 13, 53), "Spieles ist der 02.01.1993, da die Verwirklichung des");
    EXPECT_EQ(s.text(11, 14, 58), "EG-Binnenmarktes den Hintergrund dieses Spieles darstellt.");
    EXPECT_EQ(s.text(29, 16, 22), "*** VIEL VERGNÜGEN ***");
    EXPECT_EQ(s.text(10, 7, 1), "╒");
    EXPECT_EQ(s.text(70, 7, 1), "╕");
    EXPECT_EQ(s.text(10, 17, 1), "╘");
    EXPECT_EQ(s.text(70, 17, 1), "╛");
    EXPECT_EQ(s.text(10, 8, 1), "│");
    EXPECT_EQ(s.text(1, 1, 3), "░░░");
    EXPECT_EQ(s.text(71, 8, 2), "  ");  // the window's shadow
    // The cursor waits visibly in the name field.
    EXPECT_EQ(s.display("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 35 18");
}

TEST_F(Terminal, NameWithUmlautMainMenuAndF1) {
    start();
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    session->type("Müller");
    ASSERT_TRUE(session->waitForText(36, 19, "Müller")) << screen();
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    EXPECT_EQ(session->text(13, 8, 15), "EI00 Einkauf   ");
    EXPECT_EQ(session->text(15, 18, 10), "DIREKTWAHL");
    EXPECT_EQ(session->text(6, 23, 17), "DATUM: 02.01.1993");
    EXPECT_EQ(session->trimmedRow(25),
              "Bitte Option auswählen mit [↑] und [↓] oder [F1] für Zeitverschiebung");
    EXPECT_EQ(session->display("#{cursor_flag}"), "0");
    session->keys("F1");
    EXPECT_TRUE(session->waitForText(13, 23, "03.01.1993")) << screen();
}

TEST_F(Terminal, HomeEndAndF1InTheirOtherEncodings) {
    start();
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    session->type("ab");
    session->sendBytes("\x1b[1~");  // Home, as the VT220 keypad sends it
    session->type("X");
    ASSERT_TRUE(session->waitForText(36, 19, "Xab")) << screen();
    session->sendBytes("\x1b[4~");  // End
    session->type("Y");
    ASSERT_TRUE(session->waitForText(36, 19, "XabY")) << screen();
    session->sendBytes("\x1b[H");
    session->type("1");
    session->sendBytes("\x1bOF");
    session->type("2");
    ASSERT_TRUE(session->waitForText(36, 19, "1XabY2")) << screen();
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    // F1 of old xterms, of the Linux console, and in application mode.
    ASSERT_TRUE(advanceTo("03.01.1993", [&] { session->sendBytes("\x1b[11~"); })) << screen();
    ASSERT_TRUE(advanceTo("04.01.1993", [&] { session->sendBytes("\x1b[[A"); })) << screen();
    EXPECT_TRUE(advanceTo("05.01.1993", [&] { session->sendBytes("\x1bOP"); })) << screen();
}

TEST_F(Terminal, EscapeAnswersAtOnce) {
    startToMainMenu();
    session->keys("Enter");  // EI00
    ASSERT_TRUE(session->waitForAnywhere("--- EINKAUF ---")) << screen();
    const auto sent = std::chrono::steady_clock::now();
    session->keys("Escape");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---", 5s)) << screen();
    const auto took = std::chrono::steady_clock::now() - sent;
    // curses' own default would wait a whole second for a sequence to follow.
    EXPECT_LT(took, 700ms) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                           << " ms";
}

TEST_F(Terminal, ExitThroughDirectSelectionRestoresTheTerminal) {
    startToMainMenu();
    session->keys("End Enter");
    ASSERT_TRUE(session->waitForAnywhere("--- DIREKTWAHL ---")) << screen();
    session->type("exit");
    session->keys("Enter");
    EXPECT_EQ(waitForExit(), "EXIT=0");
    expectTerminalRestored();
}

// What a player sees in each cell of a colour capture: the character and the
// colours and attributes that show on it. A blank shows no foreground, bold
// or blink, so how it was written (printed or erased) does not matter.
std::vector<std::string> visibleCells(const std::string& capture) {
    std::vector<std::string> cells;
    std::string fg = "39";
    std::string bg = "49";
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < capture.size();) {
        if (capture.compare(i, 2, "\x1b[") == 0) {
            const std::size_t end = capture.find('m', i);
            if (end == std::string::npos) break;
            std::vector<std::string> params;
            std::string param;
            for (char c : capture.substr(i + 2, end - i - 2) + ";") {
                if (c != ';') {
                    param += c;
                    continue;
                }
                params.push_back(param.empty() ? "0" : param);
                param.clear();
            }
            for (std::size_t k = 0; k < params.size(); ++k) {
                const int n = std::stoi(params[k]);
                if (n == 0) {
                    fg = "39", bg = "49", bold = blink = reverse = false;
                } else if (n == 1) {
                    bold = true;
                } else if (n == 5) {
                    blink = true;
                } else if (n == 7) {
                    reverse = true;
                } else if (n == 22) {
                    bold = false;
                } else if (n == 25) {
                    blink = false;
                } else if (n == 27) {
                    reverse = false;
                } else if ((n == 38 || n == 48) && k + 2 < params.size()) {
                    (n == 38 ? fg : bg) = params[k + 1] + ":" + params[k + 2];
                    k += 2;
                } else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) {
                    fg = params[k];
                } else {
                    bg = params[k];
                }
            }
            i = end + 1;
            continue;
        }
        std::size_t next = i + 1;
        while (next < capture.size() && (static_cast<unsigned char>(capture[next]) & 0xC0) == 0x80)
            ++next;
        const std::string ch = capture.substr(i, next - i);
        i = next;
        if (ch == "\n") {
            // tmux leaves out blanks at the end of a line that were erased
            // rather than written, whatever their colour: the blanks that end a
            // line are compared as blanks alone.
            const std::size_t lineStart = 80 * lines++;
            while (cells.size() > lineStart && cells.back().rfind("  bg", 0) == 0) cells.pop_back();
            while (cells.size() < lineStart + 80) cells.push_back(" at the end");
            continue;
        }
        const bool blank = ch == " ";
        cells.push_back(ch + (blank && !reverse ? "" : " fg" + fg) + " bg" + bg +
                        (bold && !blank ? " bold" : "") + (blink && !blank ? " blink" : "") +
                        (reverse ? " reverse" : ""));
    }
    return cells;
}

// Small updates are written past curses, which is told what they left behind;
// whatever curses draws next must still come out in the right colours.
TEST_F(Terminal, NewDaysAndMenuMovesLeaveTheColoursOfAFullRepaint) {
    for (const std::string term : {"xterm-256color", "screen", "linux"}) {
        SCOPED_TRACE(term);
        session = std::make_unique<TmuxSession>(gameCommand("C.UTF-8", "TERM=" + term));
        ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
        session->type("Test");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
        // The colour scheme: its figures are bright, which is bold on 8 colours.
        session->keys("End");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForAnywhere("OPTION:")) << screen();
        session->type("sy50");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForAnywhere("Farbanzeige")) << screen();
        session->keys("Down");
        session->keys("Enter");
        session->keys("Escape");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
        for (const char* date : {"03.01.1993", "04.01.1993", "05.01.1993"})
            ASSERT_TRUE(advanceTo(date, [&] { session->keys("F1"); })) << screen();
        session->keys("Down");
        session->keys("Down");
        session->keys("Up");
        const auto drawnBitByBit = visibleCells(settledScreen());
        ASSERT_EQ(drawnBitByBit.size(), 80U * 25U);

        session->resize(79, 25);
        ASSERT_TRUE(session->waitForAnywhere("Das Fenster ist zu klein")) << screen();
        session->resize(80, 25);
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
        const auto repainted = visibleCells(settledScreen());
        ASSERT_EQ(repainted.size(), drawnBitByBit.size());
        int differing = 0;
        for (std::size_t i = 0; i < repainted.size(); ++i)
            if (repainted[i] != drawnBitByBit[i] && ++differing <= 3)
                ADD_FAILURE() << "cell " << i % 80 + 1 << "," << i / 80 + 1 << ": "
                              << drawnBitByBit[i] << " drawn bit by bit, " << repainted[i]
                              << " when drawn whole";
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Terminal, TooSmallWindowAsksForMoreAndTheGameCarriesOn) {
    start(80, 24);
    ASSERT_TRUE(session->waitForAnywhere("Das Fenster ist zu klein: 80x24 Zeichen.")) << screen();
    EXPECT_TRUE(session->contains("80x25"));
    session->resize(80, 25);
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    session->type("Klein");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    // Shrinking while the game waits for a key.
    session->resize(79, 25);
    ASSERT_TRUE(session->waitForAnywhere("Das Fenster ist zu klein: 79x25 Zeichen.")) << screen();
    // Keys typed while the game cannot be seen are not acted on.
    const long switches = voluntarySwitches(gamePid());
    session->keys("F1");
    ASSERT_TRUE(session->waitUntil([&](const TmuxSession&) {
        return voluntarySwitches(gamePid()) > switches && processState(gamePid()) == 'S';
    })) << "the game did not take the key";
    session->resize(100, 30);
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    EXPECT_EQ(session->text(6, 23, 17), "DATUM: 02.01.1993");
    EXPECT_EQ(session->text(81, 1, 20), std::string(20, ' '));  // the rest stays empty
    session->keys("F1");
    EXPECT_TRUE(session->waitForText(13, 23, "03.01.1993")) << screen();
}

TEST_F(Terminal, PlainLocaleStillLinesUp) {
    start(80, 25, "C");
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    auto& s = *session;
    EXPECT_EQ(s.text(18, 8, 45), "* * *   K A L M E R A N T O   1 9 9 3   * * *");
    EXPECT_EQ(s.text(11, 10, 56), "In dem Handelsspiel KALMERANTO 1993 schlupfen Sie in die");
    EXPECT_EQ(s.text(29, 16, 22), "*** VIEL VERGNUGEN ***");
    // The frame's right edge and shadow stay in their columns.
    EXPECT_EQ(s.text(70, 8, 1), s.text(10, 8, 1));
    EXPECT_EQ(s.text(71, 8, 2), "  ");
    EXPECT_NE(s.text(10, 8, 1), " ");
}

TEST_F(Terminal, TerminationBySignalRestoresTheTerminal) {
    start();
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    const int pid = gamePid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(), "EXIT=" + std::to_string(128 + SIGTERM));
    expectTerminalRestored();
}

TEST_F(Terminal, CrashStillRestoresTheTerminal) {
    start();
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    const int pid = gamePid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGSEGV), 0);
    EXPECT_NE(waitForExit(), "EXIT=0");
    expectTerminalRestored();
}

TEST_F(Terminal, CtrlCIsAnOrdinaryKey) {
    startToMainMenu();
    session->keys("C-c");
    session->keys("F1");
    EXPECT_TRUE(session->waitForText(13, 23, "03.01.1993")) << screen();
}

TEST_F(Terminal, RefusesTerminalsItCannotDrive) {
    struct Case {
        const char* what;
        std::string command;
        const char* message;
    };
    const Case cases[] = {
        {"unknown terminal type", gameCommand("C.UTF-8", "TERM=nosuchterminal"),
         "nicht ansteuern (TERM=nosuchterminal)."},
        {"no cursor addressing", gameCommand("C.UTF-8", "TERM=dumb"),
         "nicht ansteuern (TERM=dumb)."},
        {"empty terminal type", gameCommand("C.UTF-8", "TERM="), "nicht ansteuern (TERM=)."},
        {"no terminal type",
         "env -u TERM LANG=C.UTF-8 " + shellQuote(KALMERANTO_BINARY) +
             "; echo \"EXIT=$?\"; exec sleep 600",
         "nicht ansteuern (TERM=)."},
        {"output not to the terminal",
         "env LANG=C.UTF-8 " + shellQuote(KALMERANTO_BINARY) +
             " >/dev/null; echo \"EXIT=$?\"; exec sleep 600",
         "braucht ein Terminal"},
    };
    for (const auto& c : cases) {
        session = std::make_unique<TmuxSession>(c.command);
        EXPECT_TRUE(session->waitForAnywhere("EXIT=1")) << c.what << "\n" << screen();
        EXPECT_TRUE(session->contains(c.message)) << c.what << "\n" << screen();
        // The ASan build would report the terminal description curses kept.
        EXPECT_FALSE(session->contains("LeakSanitizer")) << c.what << "\n" << screen();
    }
}

TEST(TerminalRefusal, WithoutATerminalTheGameDoesNotStart) {
    const std::string bin = shellQuote(KALMERANTO_BINARY);
    const CommandResult noStdin = runCommand(bin + " </dev/null 2>&1");
    EXPECT_EQ(noStdin.status, 1);
    EXPECT_NE(noStdin.output.find("braucht ein Terminal"), std::string::npos) << noStdin.output;
    // No curses output either: nothing but the message.
    EXPECT_EQ(noStdin.output.find('\x1b'), std::string::npos) << noStdin.output;
}

// ---- a game is never lost to a closed terminal ----

// The game in a pane, keeping its saves under `saveRoot`.
std::string savingGameCommand(const TempSaveHome& home, const std::string& before = "") {
    return before + gameCommand("C.UTF-8", "XDG_DATA_HOME=" + shellQuote(home.root()));
}

class ClosedTerminal : public Terminal {
  protected:
    // Gone, or a zombie nobody has reaped yet.
    static bool processEnded(int pid) {
        const char state = processState(pid);
        return state == '?' || state == 'Z';
    }

    void startSaving(const std::string& name, const std::string& before = "") {
        session = std::make_unique<TmuxSession>(savingGameCommand(home, before));
        ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
        session->type(name);
        session->keys("Enter");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    }

    // News of the day may still wait for the space bar after its date shows,
    // several of them, each announced by tones the game sleeps through.
    bool backAtMainMenu() {
        const auto atMenu = [&](const TmuxSession& s) {
            return s.row(25).find("Bitte Option auswählen") != std::string::npos &&
                   processState(gamePid()) == 'S';
        };
        return session->waitUntil([&](const TmuxSession& s) {
            if (s.row(25).find("Weiter mit [SPACE]!!!") != std::string::npos) {
                session->keys("Space");
                std::this_thread::sleep_for(100ms);
                return false;
            }
            if (!atMenu(s)) return false;
            std::this_thread::sleep_for(500ms);
            return atMenu(s);
        });
    }

    TempSaveHome home;
};

TEST_F(ClosedTerminal, ClosingThePaneSavesTodaysGame) {
    startSaving("Abend");
    for (const char* date : {"03.01.1993", "04.01.1993", "05.01.1993", "06.01.1993"})
        ASSERT_TRUE(advanceTo(date, [&] { session->keys("F1"); })) << screen();
    ASSERT_TRUE(backAtMainMenu()) << screen();
    const std::string capital = session->text(33, 23, 13);
    const int pid = gamePid();
    ASSERT_GT(pid, 0);
    session->killPane();
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!processEnded(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(processEnded(pid)) << "the game did not end with its terminal";

    const LoadResult saved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(saved.state) << saved.error;
    EXPECT_EQ(saved.state->companyName, "Abend"_cp);
    EXPECT_EQ(saved.state->dayNumber, dayNumberOfDate({6, 1, 1993}));
    EXPECT_EQ(formatReal(saved.state->capital, 13, 2), capital);
}

TEST_F(ClosedTerminal, SigtermWhileAQuestionWaitsSavesAndGivesTheTerminalBack) {
    startSaving("Frage");
    ASSERT_TRUE(advanceTo("03.01.1993", [&] { session->keys("F1"); })) << screen();
    ASSERT_TRUE(backAtMainMenu()) << screen();
    session->keys("End Enter");
    ASSERT_TRUE(session->waitForAnywhere("--- DIREKTWAHL ---")) << screen();
    session->type("sy10");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForAnywhere("SIND SIE SICHER [J/N]???")) << screen();
    ASSERT_EQ(::kill(gamePid(), SIGTERM), 0);
    EXPECT_EQ(waitForExit(), "EXIT=" + std::to_string(128 + SIGTERM));
    expectTerminalRestored();
    EXPECT_TRUE(session->contains("Der Spielstand wurde gesichert")) << screen();

    const LoadResult saved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(saved.state) << saved.error;
    EXPECT_EQ(saved.state->companyName, "Frage"_cp);
    EXPECT_EQ(saved.state->dayNumber, dayNumberOfDate({3, 1, 1993}));
}

TEST_F(Terminal, EveryTerminatingSignalGivesTheTerminalBack) {
    for (const int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGXCPU, SIGALRM, SIGPIPE, SIGRTMIN + 3}) {
        SCOPED_TRACE(sig);
        startToMainMenu();
        ASSERT_EQ(::kill(gamePid(), sig), 0);
        EXPECT_EQ(waitForExit(), "EXIT=" + std::to_string(128 + sig));
        expectTerminalRestored();
    }
}

// A launcher that ignores signals (trap '' INT QUIT) keeps them ignored: the
// game neither ends nor gives the terminal back when one arrives, and the next
// key reaches it at once.
TEST_F(Terminal, SignalsIgnoredByTheLauncherLeaveTheGameInItsTerminal) {
    session = std::make_unique<TmuxSession>("trap '' INT QUIT PIPE USR1; " + gameCommand());
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    session->type("Test");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    const int pid = gamePid();
    ASSERT_GT(pid, 0);
    for (const int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGUSR1}) ASSERT_EQ(::kill(pid, sig), 0);
    std::this_thread::sleep_for(300ms);
    session->keys("F1");
    EXPECT_TRUE(session->waitForText(13, 23, "03.01.1993", 5s)) << screen();
    EXPECT_EQ(session->display("#{alternate_on}"), "1");
    EXPECT_EQ(processState(pid), 'S');
}

// A save that outgrows the file-size limit fails like one on a full disk: the
// game goes on, the old save and the folder stay as they were.
TEST_F(ClosedTerminal, AFileSizeLimitFailsTheSaveWithoutKillingTheGame) {
    ASSERT_TRUE(FolderSaves().save(newGameState(3), 1).ok);
    const std::string before = readFileBytes(home.slotPath(1));
    startSaving("Limit", "ulimit -f 4; ");
    session->keys("End Enter");
    ASSERT_TRUE(session->waitForAnywhere("--- DIREKTWAHL ---")) << screen();
    session->type("sy30");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForAnywhere("--- Spielstand speichern ---")) << screen();
    session->keys("Enter");
    ASSERT_TRUE(session->waitForAnywhere("SIND SIE SICHER [J/N]???")) << screen();
    session->type("j");
    ASSERT_TRUE(session->waitForAnywhere("Das Spiel wurde NICHT gespeichert:")) << screen();
    EXPECT_TRUE(session->contains("Dateigröße")) << screen();
    session->keys("Space");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    session->keys("F1");
    EXPECT_TRUE(session->waitForText(13, 23, "03.01.1993")) << screen();

    EXPECT_EQ(readFileBytes(home.slotPath(1)), before);
    for (const auto& entry : std::filesystem::directory_iterator(home.saveDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
            << entry.path();
}

// ---- keys ----

TEST_F(Terminal, QuestionMarkShowsTheKeysAndAnyKeyReturnsToTheSameEntry) {
    startToMainMenu();
    session->keys("Down");
    session->type("?");
    ASSERT_TRUE(session->waitForAnywhere("--- Tastenhilfe ---")) << screen();
    EXPECT_TRUE(session->contains("[F1] oder [;]   im Hauptmenü: ein Tag weiter")) << screen();
    EXPECT_TRUE(session->contains("Zurück mit einer beliebigen Taste")) << screen();
    session->keys("Left");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    session->keys("Enter");  // still the second entry
    EXPECT_TRUE(session->waitForAnywhere("--- LAGER ---")) << screen();
}

// Pasted junk is held fifteen keys deep, as the PC's keyboard buffer held it:
// wrong keys beyond that would each cost an error beep, for over an hour.
TEST_F(Terminal, APastedFloodIsOverWithinSeconds) {
    startToMainMenu();
    session->paste(std::string(100 * 1024, 'x'));
    const auto pasted = std::chrono::steady_clock::now();
    // F1 until one is taken: while the buffer is full, keys are lost.
    const bool answered = session->waitUntil(
        [&](const TmuxSession& s) {
            if (s.text(13, 23, 10) != "02.01.1993") return true;
            session->keys("F1");
            std::this_thread::sleep_for(200ms);
            return false;
        },
        60s);
    const auto took = std::chrono::steady_clock::now() - pasted;
    ASSERT_TRUE(answered) << screen();
    EXPECT_LT(took, 8s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                        << " ms";
}

}  // namespace
