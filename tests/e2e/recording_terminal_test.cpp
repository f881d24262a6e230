// A game recorded in a real terminal and replayed by the program itself: the
// recording survives a closed terminal, and its replay reaches the day the
// game had reached, headless or shown in the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/calendar.h"
#include "support/save_fixtures.h"
#include "support/terminal_game.h"
#include "support/tmux_session.h"

namespace {

const std::string kBinary = shellQuote(KALMERANTO_BINARY);

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RecordingInATerminal, SurvivesAClosedTerminalAndReplaysToTheSameDay) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempSaveHome home;
    const std::string file = home.root() + "/spiel.aufzeichnung";
    {
        TmuxSession s("env -u LC_ALL LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(home.root()) + " " +
                      kBinary + " --aufzeichnen " + shellQuote(file));
        foundCompany(s, "Aufnahme");
        for (int day = 0; day < 4; ++day) {
            s.keys("F1");
            // The day's news wait for Space.
            s.waitUntil([](const TmuxSession& t) {
                return t.contains("Weiter mit [SPACE]") || backInMainMenu(t);
            });
            while (s.contains("Weiter mit [SPACE]")) {
                s.keys("Space");
                s.waitUntil([](const TmuxSession& t) { return !t.contains("Weiter mit [SPACE]"); },
                            std::chrono::milliseconds(500));
            }
        }
        ASSERT_TRUE(backInMainMenu(s)) << screenOf(s);
        s.killPane();  // SIGHUP: the game saves itself, the recording gets its end
    }
    const CommandResult waited =
        runCommand("for i in $(seq 50); do grep -q '^ende ' " + shellQuote(file) +
                   " && exit 0; sleep 0.1; done; exit 1");
    ASSERT_EQ(waited.status, 0) << readFileBytes(file);
    const std::string recording = readFileBytes(file);
    // Noticed in a key wait, or at the end of a day that was still running.
    EXPECT_TRUE(has(recording, "\nverloren ") || has(recording, "\nhalt ")) << recording;
    EXPECT_TRUE(has(recording, "\nschreiben autosave.json ok\nende ")) << recording;
    const LoadResult autosaved = FolderSaves().load(kAutosaveSlot);
    ASSERT_TRUE(autosaved.state) << autosaved.error;
    const std::string savedDate = dateText(autosaved.state->dayNumber);

    const CommandResult replayed =
        runCommand(kBinary + " --abspielen " + shellQuote(file) + " 2>&1");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    // The replay reaches the day the game saved itself on, with the recorded checksum.
    EXPECT_EQ(replayed.output.substr(0, 17), "Datum: " + savedDate) << replayed.output;
    EXPECT_TRUE(has(replayed.output, "\nKapital: ")) << replayed.output;
    EXPECT_TRUE(has(replayed.output, "\nPrüfsumme: ")) << replayed.output;

    // Shown in the terminal, it plays the same game at a readable pace; Escape ends it.
    TmuxSession shown("env -u LC_ALL LANG=C.UTF-8 " + kBinary + " --abspielen " + shellQuote(file) +
                      " --zeigen; echo \"EXIT=$?\"; exec sleep 600");
    EXPECT_TRUE(shown.waitForAnywhere("Aufnahme")) << screenOf(shown);
    shown.keys("Escape");
    EXPECT_TRUE(shown.waitForAnywhere("EXIT=0")) << screenOf(shown);
    EXPECT_TRUE(shown.contains("Datum: ")) << screenOf(shown);
}

TEST(RecordingInATerminal, ADamagedRecordingIsRefusedWithItsReason) {
    TempSaveHome home;
    const std::string file = home.root() + "/kaputt.aufzeichnung";
    writeFileBytes(file, "KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0\nsaat 00000000000000\n");
    const CommandResult refused =
        runCommand(kBinary + " --abspielen " + shellQuote(file) + " 2>&1");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(has(refused.output, "Zeile 2: keine 16 Hex-Ziffern")) << refused.output;
    const CommandResult missing =
        runCommand(kBinary + " --abspielen " + shellQuote(home.root() + "/fehlt") + " 2>&1");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(has(missing.output, "fehlt: No such file")) << missing.output;
}

// A recording cut in the middle of a line is replayed to its last complete
// line; the program says that the end is missing, as it says that a replay
// went another way.
TEST(RecordingInATerminal, ACutRecordingReplaysAndSaysItsEndIsMissing) {
    TempSaveHome home;
    const std::string file = home.root() + "/abgeschnitten.aufzeichnung";
    writeFileBytes(file,
                   "KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0\n"
                   "saat 0000000000000001\ntaste 1 65\ntaste 1 6");
    const CommandResult replayed =
        runCommand(kBinary + " --abspielen " + shellQuote(file) + " 2>&1");
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_TRUE(has(replayed.output, "Das Ende der Aufzeichnung fehlt: Zeile 4"))
        << replayed.output;
    EXPECT_TRUE(has(replayed.output, "Datum: 02.01.1993")) << replayed.output;
}

// A FIFO (or a device) is no recording file: refused with the reason at once,
// where open(2) would wait for the FIFO's other end for ever.
TEST(RecordingInATerminal, AFifoIsRefusedAtOnceWithItsReason) {
    TempSaveHome home;
    const std::string fifo = home.root() + "/rohr";
    ASSERT_EQ(runCommand("mkfifo " + shellQuote(fifo)).status, 0);
    for (const char* option : {"--abspielen", "--aufzeichnen"}) {
        const CommandResult refused = runCommand("timeout 20 " + kBinary + " " + option + " " +
                                                 shellQuote(fifo) + " </dev/null 2>&1");
        EXPECT_NE(refused.status, 124) << option << ": it waited in open(2)";
        EXPECT_NE(refused.status, 0) << option;
        EXPECT_TRUE(has(refused.output, fifo + ": keine gewöhnliche Datei"))
            << option << ": " << refused.output;
    }
    const CommandResult device =
        runCommand("timeout 20 " + kBinary + " --abspielen /dev/zero 2>&1");
    EXPECT_EQ(device.status, 2) << device.output;
    EXPECT_TRUE(has(device.output, "/dev/zero: keine gewöhnliche Datei")) << device.output;
}

// A game that cannot start (no terminal here) leaves the file it was to
// record into as it was: an earlier recording is not lost.
TEST(RecordingInATerminal, AGameThatCannotStartLeavesTheRecordingFileAlone) {
    TempSaveHome home;
    const std::string kept = home.root() + "/alt.aufzeichnung";
    writeFileBytes(kept, "eine frühere Aufzeichnung\n");
    const std::string fresh = home.root() + "/neu.aufzeichnung";
    for (const std::string& file : {kept, fresh}) {
        const CommandResult refused = runCommand("env -u TERM " + kBinary + " --aufzeichnen " +
                                                 shellQuote(file) + " </dev/null >/dev/null 2>&1");
        EXPECT_EQ(refused.status, 1) << file;
    }
    EXPECT_EQ(readFileBytes(kept), "eine frühere Aufzeichnung\n");
    EXPECT_FALSE(std::filesystem::exists(fresh));
    const CommandResult noFolder =
        runCommand("env -u TERM " + kBinary + " --aufzeichnen " +
                   shellQuote(home.root() + "/fehlt/x") + " </dev/null 2>&1");
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_TRUE(has(noFolder.output, "Aufzeichnung nicht möglich: ")) << noFolder.output;
}

}  // namespace
