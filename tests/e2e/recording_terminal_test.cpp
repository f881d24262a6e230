// A game recorded in a real terminal and replayed by the program itself: the
// recording survives a closed terminal, and its replay reaches the day the
// game had reached, headless or shown in the terminal.
#include <gtest/gtest.h>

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
    writeFileBytes(file, "KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0\nsaat 00000000000000");
    const CommandResult refused =
        runCommand(kBinary + " --abspielen " + shellQuote(file) + " 2>&1");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(has(refused.output, "Zeile 2: die letzte Zeile ist nicht vollständig"))
        << refused.output;
    const CommandResult missing =
        runCommand(kBinary + " --abspielen " + shellQuote(home.root() + "/fehlt") + " 2>&1");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(has(missing.output, "fehlt: No such file")) << missing.output;
}

}  // namespace
