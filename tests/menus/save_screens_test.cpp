/*
 * Runs the save and load screens against real files in a temporary folder and checks both what the
 * player reads and what happens to the files and the running game. Tests prepare slots with
 * FolderSaves or raw bytes, queue keys on a TestGame, call a screen and compare rows, beeps and
 * the game state. A call inside runsOutOfKeys stops at the message or question under test; the
 * next call on the same game starts again from the list. Slots 1 to 9 stand on rows 10 to 18 and
 * the autosave on row 19, which is how slot numbers, keys and rows fit together.
 */
#include "menus/save_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/calendar.h"
#include "state/save_slots.h"
#include "support/menu_run.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

constexpr int64_t kSavedAt = 1798000000;  // 23.12.2026 04:26 UTC

// Saved times are shown in local time; the tests read them in UTC.
class SaveScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv need not survive the setenv below.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ reliably only after tzset, so both SetUp and
        // TearDown call it.
        tzset();
    }
    void TearDown() override {
        // A variable that was unset must be removed again, since an empty TZ is not the same as
        // none.
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Declared before `files`, so the temporary home exists first and is removed last.
    TempSaveHome home;
    FolderSaves files;  // the screens read and write the folder of `home`

  private:
    std::optional<std::string> oldTz_;
};

// Builds a state that can be told from the running game by its name, day and capital. The state is
// copied, as the game it comes from ends with this function.
GameState otherGame(const char* name, int day, double capital) {
    TestGame other(99);
    GameState s = other.state();
    s.companyName = cp437(name);
    s.dayNumber = static_cast<DayNumber>(day);
    s.capital = capital;
    return s;
}

// The text of a row inside the message and question windows (columns 5..75).
std::string inWindow(const ScreenView& v, int y) {
    std::string row = v.text(5, y, 71);
    const auto first = row.find_first_not_of(' ');
    const auto last = row.find_last_not_of(' ');
    // A blank row gives an empty string; without this case substr would be called with npos and
    // throw.
    return first == std::string::npos ? "" : row.substr(first, last - first + 1);
}

// Finds the list row drawn as Normal in rows 10 to 19. Gives 0 if there is none and -1 if there
// are several, so comparing with a row also proves that the cursor is unique.
int cursorRow(const ScreenView& v) {
    int found = 0;
    for (int y = 10; y <= 19; ++y)
        if (v.role(6, y) == Role::Normal) found = found == 0 ? y : -1;
    return found;
}

TEST_F(SaveScreens, SlotListShowsEverySlotInTheGamesLook) {
    ASSERT_TRUE(FolderSaves().save(otherGame("Kühn KG", 73, 1234567.5), 2, kSavedAt).ok);
    // Saved a minute after slot 2, so the autosave is the newest file of all when the cursor's
    // starting row is checked.
    ASSERT_TRUE(
        FolderSaves().save(otherGame("Auto AG", 400, -50.25), kAutosaveSlot, kSavedAt + 60).ok);
    // The start of a save file that breaks off in the middle of a string; the list has to show the
    // reason in that slot's line and still draw the others.
    writeFileBytes(home.slotPath(5), "{\"format\": \"KALMER");

    TestGame t(7, files);
    const GameState before = drawnState(t);
    // Escape leaves the list without clearing it, so the screen can be read after the call.
    t.press({Key::Escape});
    saveGameScreen(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Spielstand speichern ---");
    EXPECT_EQ(v.text(4, 7, 1), "╒");
    EXPECT_EQ(v.text(76, 20, 1), "╛");
    EXPECT_EQ(v.text(6, 8, 67),
              "  Nr  Firma            Spieldatum       Kapital ECU  gespeichert am");
    EXPECT_EQ(v.role(6, 8), Role::Highlight);
    EXPECT_EQ(v.text(6, 10, 10), "   1  frei");
    // Day 73 appears as 15.03.1993, as day 0 is 01.01.1993.
    EXPECT_EQ(v.text(6, 11, 69),
              "   2  Kühn KG          15.03.1993    1234567.50 ECU  23.12.2026 04:26");
    EXPECT_EQ(v.text(6, 14, 64),
              "   5  nicht ladbar: Die Datei ist unvollständig (abgeschnitten).");
    EXPECT_EQ(v.text(6, 18, 10), "   9  frei");
    EXPECT_EQ(v.text(6, 19, 69),
              "Auto  Auto AG          05.02.1994        -50.25 ECU  23.12.2026 04:27");
    EXPECT_EQ(v.centredRow(25),
              "Spielstand wählen mit [↑] und [↓] und [RETURN] oder ZURÜCK mit [ESCAPE]");
    // The cursor starts on the newest of the player's saves; the rest is Highlight.
    EXPECT_EQ(cursorRow(v), 11);
    EXPECT_EQ(v.roleOf(6, 11, 69), Role::Normal);
    EXPECT_EQ(v.roleOf(6, 19, 69), Role::Highlight);
    // Looking at the list must not change the running game.
    EXPECT_TRUE(t.state() == before);
}

// Left to itself for ninety years, a company's interest grows its capital past
// the 13 places of the list; the line still ends with the time of the save.
TEST_F(SaveScreens, AHugeCapitalKeepsTheSlotLineInShape) {
    ASSERT_TRUE(
        FolderSaves().save(otherGame("Reich AG", 32766, 129292670569423962112.0), 1, kSavedAt).ok);
    ASSERT_TRUE(FolderSaves().save(otherGame("Arm AG", 32766, -1.5e29), 2, kSavedAt).ok);
    ASSERT_TRUE(FolderSaves().save(otherGame("Genau AG", 32766, 9999999999.99), 3, kSavedAt).ok);

    TestGame t(7, files);
    t.press({Key::Escape});
    loadGameScreen(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(6, 10, 69),
              "   1  Reich AG         17.09.2082 1.2929267E+20 ECU  23.12.2026 04:26");
    EXPECT_EQ(v.text(6, 11, 69),
              "   2  Arm AG           17.09.2082 -1.500000E+29 ECU  23.12.2026 04:26");
    EXPECT_EQ(v.text(6, 12, 69),
              "   3  Genau AG         17.09.2082 9999999999.99 ECU  23.12.2026 04:26");
    // The frame is still in place, so the long amount has not pushed the line over the border.
    EXPECT_EQ(v.text(76, 10, 1), "│");
}

TEST_F(SaveScreens, CursorKeysWrapOverThePlayersSlotsOnly) {
    const struct {
        std::vector<KeyStroke> keys;
        int row;  // screen row of the cursor
    } cases[] = {
        {{}, 10},
        {{extKey(Key::End)}, 18},
        {{extKey(Key::Up)}, 18},
        {{extKey(Key::End), extKey(Key::Down)}, 10},
        {{extKey(Key::Down), extKey(Key::Down)}, 12},
        {{extKey(Key::Down), extKey(Key::Home)}, 10},
        {{'P', 'P', 'P', 'H'}, 12},  // letters with the scan codes' values act as keys
    };
    for (const auto& c : cases) {
        TestGame t(7, files);
        t.press(c.keys);
        t.press({Key::Escape});
        saveGameScreen(t.game());
        EXPECT_EQ(cursorRow(t.screen()), c.row) << c.keys.size() << " keys";
    }
    TestGame t(7, files);
    t.press({'x', Key::Escape});
    saveGameScreen(t.game());
    EXPECT_EQ(beepCount(t), 1);
}

// A free slot is written without a question. The screen then waits at its confirmation, and the
// file can already be loaded at that point.
TEST_F(SaveScreens, SavingIntoAFreeSlotConfirmsOnScreen) {
    TestGame t(7, files);
    t.state().companyName = cp437("Größe AG");
    t.press({extKey(Key::Down), extKey(Key::Down), Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { saveGameScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(inWindow(v, 18), "Das Spiel wurde als Spielstand 3 gespeichert.");
    EXPECT_EQ(inWindow(v, 19), "02.01.1993  Größe AG");
    EXPECT_EQ(v.centredRow(25), "Weiter mit [SPACE]!!!");
    // Read through a new FolderSaves, so the state compared comes from the file.
    const LoadResult r = FolderSaves().load(3);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == t.state());
}

TEST_F(SaveScreens, OverwritingAUsedSlotAsksFirst) {
    const GameState old = otherGame("Alt GmbH", 10, 5.0);
    ASSERT_TRUE(FolderSaves().save(old, 4, kSavedAt).ok);
    const std::string oldBytes = readFileBytes(home.slotPath(4));

    TestGame t(7, files);
    // Slot 4 holds the only save, so the cursor is already on it.
    t.press({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { saveGameScreen(t.game()); }));
    ScreenView v = t.screen();
    EXPECT_EQ(inWindow(v, 18), "Spielstand 4 wird überschrieben.");
    EXPECT_EQ(inWindow(v, 19), "SIND SIE SICHER [J/N]???");
    EXPECT_EQ(v.role(v.find(19, "SIND"), 19), Role::Alert);
    EXPECT_TRUE(v.blink(v.find(19, "SIND"), 19));

    // N goes back to the list and leaves the file alone; Escape, 'J'... keep asking.
    t.press({'n', Key::Escape});
    saveGameScreen(t.game());
    EXPECT_EQ(readFileBytes(home.slotPath(4)), oldBytes);

    // Drops the beeps of the calls above, so that the count below covers only the next one.
    t.console().clearRecords();
    // No Escape follows the Space: once the save is confirmed the screen returns to its caller,
    // whereas after N it goes back to the list.
    t.press({Key::Return, Key::Escape, extKey(Key::Up), 'j', Key::Space});
    saveGameScreen(t.game());
    EXPECT_EQ(beepCount(t), 3);  // the question's own, then Escape and the arrow key
    const LoadResult r = FolderSaves().load(4);
    ASSERT_TRUE(r.state);
    EXPECT_TRUE(*r.state == t.state());
}

// Makes a save fail as if the disk were full, at the step that forces the data out; the other file
// operations keep the behaviour of the base class. The reason is passed in errno, as with the
// system call.
class FailingFsync : public SaveFileSystem {
  public:
    int fsync(int) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(SaveScreens, AFailedSaveShowsTheReasonAndTheGameGoesOn) {
    TestGame t(7, files);
    const GameState before = drawnState(t);
    // Declared before the scope object, so it outlives the time it is in use.
    FailingFsync fs;
    ScopedSaveFileSystem use(fs);
    t.press({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { saveGameScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(inWindow(v, 17), "Das Spiel wurde NICHT gespeichert:");
    EXPECT_EQ(v.role(v.find(17, "Das"), 17), Role::Alert);
    EXPECT_EQ(inWindow(v, 18), "Kein Platz mehr auf dem Datenträger (Sichern)");
    EXPECT_EQ(inWindow(v, 19), "Ordner: " + home.saveDir());
    EXPECT_EQ(beepCount(t), 1);

    // The file system still fails, so this is a second failed attempt; Space closes the message
    // and, as after a good save, leaves the screen.
    t.press({Key::Return, Key::Space});
    saveGameScreen(t.game());  // returns to its caller
    EXPECT_TRUE(t.state() == before);
    // A failed save leaves nothing under the slot's name that a later list could take for a save.
    EXPECT_FALSE(std::filesystem::exists(home.slotPath(1)));
}

TEST_F(SaveScreens, WithoutAHomeThereIsNoListButAMessage) {
    unsetenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is removed, since the pointer from getenv may not be used after that.
    const std::string savedHome = oldHome ? oldHome : "";
    unsetenv("HOME");
    // Both screens must stop at the same message, before any list is drawn, and return once Space
    // is pressed.
    for (auto screen : {&saveGameScreen, &loadGameScreen}) {
        TestGame t(7, files);
        EXPECT_TRUE(runsOutOfKeys([&] { screen(t.game()); }));
        EXPECT_EQ(inWindow(t.screen(), 18), "Spielstände sind nicht verfügbar:");
        EXPECT_EQ(inWindow(t.screen(), 19), "Kein Speicherort: HOME ist nicht gesetzt.");
        t.press({Key::Space});
        screen(t.game());
    }
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

// Goes through all three answers in turn: none yet, N, which returns to the list with the game
// untouched, and J.
TEST_F(SaveScreens, LoadingAsksThenReplacesTheWholeGameAndJumpsToTheMainMenu) {
    const GameState saved = randomFullState(44);
    ASSERT_TRUE(FolderSaves().save(saved, 6, kSavedAt).ok);
    TestGame t(7, files);
    const GameState running = drawnState(t);

    t.press({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { loadGameScreen(t.game()); }));
    EXPECT_EQ(t.screen().centredRow(4), "--- Spielstand laden ---");
    EXPECT_EQ(inWindow(t.screen(), 18), "Das laufende Spiel wird dabei ersetzt.");
    EXPECT_EQ(inWindow(t.screen(), 19), "SIND SIE SICHER [J/N]???");

    t.press({Key::Return, 'N', Key::Escape});
    loadGameScreen(t.game());
    EXPECT_TRUE(t.state() == running);

    t.press({Key::Return, 'J'});
    // Loading does not return normally. It leaves by an exception once the state has been
    // replaced, so no menu further up goes on working with the old game.
    EXPECT_THROW(loadGameScreen(t.game()), JumpToMainMenu);
    EXPECT_TRUE(t.state() == saved);
}

// Slot 1 is five seconds newer and takes the cursor first. End then goes to the autosave, which
// the load list includes and the save list leaves out. The two states differ, so the comparison
// shows which one was loaded.
TEST_F(SaveScreens, TheAutosaveCanBeLoaded) {
    ASSERT_TRUE(FolderSaves().save(otherGame("Notfall", 200, 1.0), 1, kSavedAt + 5).ok);
    const GameState autosaved = otherGame("Auto AG", 300, 2.0);
    ASSERT_TRUE(FolderSaves().save(autosaved, kAutosaveSlot, kSavedAt).ok);
    TestGame t(7, files);
    t.press({extKey(Key::End), Key::Return, 'j'});
    EXPECT_THROW(loadGameScreen(t.game()), JumpToMainMenu);
    EXPECT_TRUE(t.state() == autosaved);
}

TEST_F(SaveScreens, AFreeSlotCannotBeLoadedAndSaysSo) {
    TestGame t(7, files);
    const GameState before = drawnState(t);
    t.press({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { loadGameScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(inWindow(v, 17), "Spielstand 1 ist frei.");
    EXPECT_EQ(inWindow(v, 19), "Ordner: " + home.saveDir());
    EXPECT_EQ(beepCount(t), 1);
    // A refused load goes back to the list, so Escape is needed after Space, unlike after a failed
    // save.
    t.press({Key::Space, Key::Escape});
    loadGameScreen(t.game());
    EXPECT_TRUE(t.state() == before);
}

// Whatever is wrong with a slot, the player reads why and keeps the running game.
TEST_F(SaveScreens, DamagedSlotsAreRefusedWithTheirReason) {
    std::string error;
    const std::string good = saveText(otherGame("Gut", 50, 3.0), kSavedAt, error).value();
    // Takes a good save, changes one thing in its JSON and reseals the text, so that the loader
    // gets as far as the changed field and names it.
    auto edited = [&](auto change) {
        auto doc = nlohmann::ordered_json::parse(good);
        change(doc);
        return resealSaveText(doc.dump(1)).value();
    };
    std::string flipped = good;
    // Flips a single bit in the middle of the file.
    flipped[good.size() / 2] ^= 0x04;
    const struct {
        const char* what;
        std::string bytes;  // empty name: a folder in its place
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 3),
         "Die Datei ist unvollständig (abgeschnitten)."},
        {"flipped", flipped, nullptr},
        {"empty", "", "Die Datei ist leer."},
        {"newer", edited([](auto& d) { d["version"] = 7; }),
         "Spielstand einer neueren Version des Spiels (Format 7, lesbar bis 1)."},
        {"wrong type", edited([](auto& d) { d["state"]["vatRate"] = "14"; }),
         "Beschädigtes Feld vatRate: keine Zahl"},
        {"folder", "", "An Stelle der Datei liegt ein Ordner."},
    };
    for (const auto& c : cases) {
        // The case before may have left a file or a folder here, and remove_all clears either.
        std::filesystem::remove_all(home.slotPath(3));
        if (std::string(c.what) == "folder")
            std::filesystem::create_directories(home.slotPath(3));
        else
            writeFileBytes(home.slotPath(3), c.bytes);
        TestGame t(7, files);
        const GameState before = drawnState(t);
        // Home first, so that two steps down reach slot 3 wherever the cursor started.
        t.press({extKey(Key::Home), extKey(Key::Down), extKey(Key::Down), Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { loadGameScreen(t.game()); })) << c.what;
        const ScreenView v = t.screen();
        EXPECT_EQ(inWindow(v, 17), "Spielstand 3 kann nicht geladen werden:") << c.what;
        EXPECT_EQ(v.role(v.find(17, "Spielstand"), 17), Role::Alert) << c.what;
        if (c.reason) {
            EXPECT_EQ(inWindow(v, 18), c.reason) << c.what;
        }
        EXPECT_FALSE(inWindow(v, 18).empty()) << c.what;
        EXPECT_EQ(inWindow(v, 19), "Ordner: " + home.saveDir()) << c.what;
        EXPECT_EQ(beepCount(t), 1) << c.what;

        t.press({extKey(Key::Home), extKey(Key::Down), extKey(Key::Down), Key::Return, Key::Space,
                 Key::Escape});
        loadGameScreen(t.game());
        EXPECT_TRUE(t.state() == before) << c.what;
    }
}

}  // namespace

namespace {

// The text has 16 characters where 14 fit, and the message about it is wider than the window. The
// window grows upwards by one row, which moves the heading from row 17 to 16.
TEST_F(SaveScreens, ALongReasonIsWrappedOntoTwoLines) {
    std::string error;
    const std::string good = saveText(otherGame("Gut", 50, 3.0), kSavedAt, error).value();
    auto doc = nlohmann::ordered_json::parse(good);
    // JSON counts from 0 and the message from 1, so [7][3] is reported as [8][4].
    doc["state"]["customerCityName"][7][3] = "Sehr lange Stadt";
    writeFileBytes(home.slotPath(1), resealSaveText(doc.dump()).value());
    TestGame t(7, files);
    t.press({Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { loadGameScreen(t.game()); }));
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(4, 15, 1), "╒");
    EXPECT_EQ(inWindow(v, 16), "Spielstand 1 kann nicht geladen werden:");
    // This line takes 64 of the 71 columns; a blank and "höchstens" would make it 74, so the break
    // comes before that word.
    EXPECT_EQ(inWindow(v, 17), "Beschädigtes Feld customerCityName[8][4]: Text zu lang (16 statt");
    EXPECT_EQ(inWindow(v, 18), "höchstens 14 Zeichen)");
}

// The autosave has no number the player knows, so the heading describes it in words.
TEST_F(SaveScreens, ADamagedAutosaveIsNamedAsSuch) {
    writeFileBytes(home.slotPath(kAutosaveSlot), "");
    TestGame t(7, files);
    t.press({extKey(Key::End), Key::Return});
    EXPECT_TRUE(runsOutOfKeys([&] { loadGameScreen(t.game()); }));
    EXPECT_EQ(inWindow(t.screen(), 17),
              "Der automatisch gesicherte Spielstand kann nicht geladen werden:");
    EXPECT_EQ(inWindow(t.screen(), 18), "Die Datei ist leer.");
}

}  // namespace
