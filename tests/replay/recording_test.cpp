// Recorded games: what a recording holds, how its replay follows it, and how a
// replay that goes another way, or a file that is no recording, is told apart.
#include "replay/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game.h"
#include "menus/command_line.h"
#include "menus/main_menu.h"
#include "replay/recorder.h"
#include "replay/replay.h"
#include "state/calendar.h"
#include "state/new_game.h"
#include "state/save_document.h"
#include "state/save_slots.h"
#include "support/memory_storage.h"
#include "support/played_game.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"

namespace {

using playedSteps::daysUntil;
using playedSteps::messagesOff;
using playedSteps::once;

// Gives the checksum as the recording's lines and the replay's summary print it, eight characters
// long.
std::string checksumText(const GameState& s) {
    // The leading :: is needed: inside this namespace the plain name finds only this helper, which
    // takes a state, not a number.
    return ::checksumText(stateChecksum(s));
}

// A short game across a month end that saves into slot 2 and loads it again.
struct ShortGame {
    std::string recording;
    GameState end;
};

// Plays from seed 42 to day 20, saves, goes on to day 35 and loads, which puts the game back on
// day 20. The last stretch to day 23 therefore has days to play, and the month end on day 31 is
// passed just once.
ShortGame shortGame() {
    PlayedGame p(42);
    ShortGame g;
    g.recording = p.play({once([](PlayedGame& q) { q.line("Kurz AG"); }), messagesOff(),
                          daysUntil(20), once([](PlayedGame& q) {
                              q.direct("sy30");
                              q.down(1);
                              q.enter();
                              q.key(Key::Space);
                          }),
                          daysUntil(35), once([](PlayedGame& q) {
                              // Home comes first because the list opens on the newest save; one
                              // row down from the top is then slot 2, whatever was saved since.
                              q.direct("sy20");
                              q.ext(Key::Home);
                              q.down(1);
                              q.enter();
                              q.key('J');
                          }),
                          daysUntil(23)},
                         false);
    // The state is copied out because the played game ends with this function.
    g.end = p.state();
    return g;
}

const ShortGame& theShortGame() {
    // Played on first use and then shared by the tests that need it, so the game runs once. It is
    // const, and tests that need another recording alter a copy.
    static const ShortGame g = shortGame();
    return g;
}

// The recording with the first line that starts with `prefix` replaced.
std::string withLine(std::string text, const std::string& prefix, const std::string& line) {
    // Searching with the newline in front matches the prefix only at the start of a line. The
    // version line has no newline before it and so is never matched.
    const std::size_t at = text.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    const std::size_t end = text.find('\n', at + 1);
    // Replaces from the character after the first newline up to the line's own newline, which
    // stays, so `line` is passed without one.
    return text.replace(at + 1, end - at - 1, line);
}

TEST(Recording, ReplaysToTheStateThePlayedGameReached) {
    const ShortGame& g = theShortGame();
    // The game saved, went on past a month end, and loaded its save again.
    EXPECT_EQ(g.end.dayNumber, 23);
    EXPECT_NE(g.recording.find("\nschreiben spielstand2.json ok\n"), std::string::npos);
    EXPECT_NE(g.recording.find("\nlesen spielstand2.json gleich\n"), std::string::npos);
    EXPECT_NE(g.recording.find("\nmonat 31 "), std::string::npos);
    // The end must be the last line: "ende 23 " is 8 characters, the checksum 8 and the newline 1,
    // which makes 17.
    EXPECT_EQ(g.recording.rfind("ende 23 " + checksumText(g.end) + "\n"), g.recording.size() - 17);

    const ReplayOutcome outcome = replayRecording(g.recording);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    EXPECT_EQ(outcome.exitCode(), 0);
    // Day 0 is 01.01.1993, so day 23 reads as 24.01.1993. The capital is still a round million
    // because this game buys nothing.
    EXPECT_EQ(outcome.summary, "Datum: 24.01.1993\nKapital: 1000000.00 ECU\nPrüfsumme: " +
                                   checksumText(g.end) + "\n");
}

TEST(Recording, StartsWithTheVersionLineAndTheSeed) {
    const std::string& text = theShortGame().recording;
    EXPECT_EQ(text.substr(0, text.find('\n')),
              std::string("KALMERANTO 1993 Aufzeichnung Format 2, Spiel ") + gameVersion());
    EXPECT_EQ(text.substr(text.find('\n') + 1, 22), "saat 000000000000002a\n");
}

TEST(Recording, AReplayThatGoesAnotherWayStopsWhereItDiffers) {
    const std::string& text = theShortGame().recording;
    struct Case {
        const char* change;
        std::string recording;
        const char* told;
    };
    // Each case changes one line and leaves the recording well formed, so it is read without
    // complaint and the difference shows only while the game is replayed.
    const Case cases[] = {
        {"a key on another day", withLine(text, "taste 1 ", "taste 2 75"),
         "Taste 1 kam am 03.01.1993"},
        {"another checksum at the month end", withLine(text, "monat 31 ", "monat 31 00000000"),
         "Abweichung beim Monatsabschluss zum 01.02.1993"},
        {"the month end on another day", withLine(text, "monat 31 ", "monat 32 00000000"),
         "Abweichung beim Monatsabschluss"},
        {"another end", withLine(text, "ende ", "ende 23 00000000"), "Prüfsumme"},
        {"another seed", withLine(text, "saat ", "saat 0000000000000001"), "weicht"},
    };
    for (const Case& c : cases) {
        const ReplayOutcome outcome = replayRecording(c.recording);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Diverged) << c.change;
        // The exit code tells the outcomes apart: 0 for finished or stopped by the viewer, 1 for
        // diverged, 2 for refused.
        EXPECT_EQ(outcome.exitCode(), 1) << c.change;
        EXPECT_NE(outcome.message.find(c.told), std::string::npos)
            << c.change << ": " << outcome.message;
    }
}

TEST(Recording, AFileThatIsNoRecordingOfThisFormatIsRefusedWithItsReason) {
    const std::string& text = theShortGame().recording;
    const std::string header = text.substr(0, text.find('\n') + 1);
    struct Case {
        const char* what;
        std::string file;
        const char* told;
    };
    const Case cases[] = {
        {"a save", "{\"format\": \"KALMERANTO 1993 Spielstand\"}\n", "keine Aufzeichnung"},
        {"another format",
         "KALMERANTO 1993 Aufzeichnung Format 3, Spiel 9.0\nsaat 0000000000000001\n",
         "Format 3 statt 1 bis 2"},
        {"a day's check in format 1",
         "KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0\nsaat 0000000000000001\ntag 2 "
         "00000000 AAAA\n",
         "Zeile 3: Tagesprüfung in Format 1"},
        {"a day's check of other fields", header + "saat 0000000000000001\ntag 2 00000000 AAAA\n",
         "Zeile 3: Prüfwerte für 3 Felder statt"},
        {"an unknown event", header + "saat 0000000000000001\nsprung 3\n",
         "Zeile 3: unbekanntes Ereignis"},
        {"a byte that is not ASCII", header + "saat 0000000000000001\ntaste 1 7\xc3\xa4\n",
         "Zeile 3: Zeichen"},
        {"a key beyond a byte", header + "saat 0000000000000001\ntaste 1 256\n",
         "Zeile 3: keine Zahl"},
        {"a broken text", header + "saat 0000000000000001\nverloren 1 a*b=\n",
         "Zeile 3: kein Base64"},
        {"a path for a file", header + "saat 0000000000000001\nlesen ../x frei\n",
         "kein Dateiname"},
        {"no seed", header + "taste 1 13\n", "keine Saat"},
        {"two seeds", header + "saat 0000000000000001\nsaat 0000000000000002\n", "zweite Saat"},
        {"an event after the end",
         header + "saat 0000000000000001\nende 1 00000000\nmonat 2 00000000\n", "nach dem Ende"},
    };
    for (const Case& c : cases) {
        const ReplayOutcome outcome = replayRecording(c.file);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Refused) << c.what;
        EXPECT_EQ(outcome.exitCode(), 2) << c.what;
        EXPECT_TRUE(outcome.summary.empty()) << c.what;
        EXPECT_NE(outcome.message.find(c.told), std::string::npos)
            << c.what << ": " << outcome.message;
    }
}

// Every recorded value is checked against what the game can take before the
// replay starts: a clock of -2^63 seconds would overflow the calendar's
// arithmetic, a key on day 40000 names a day no game reaches.
TEST(Recording, AValueOutOfItsRangeIsRefusedWithItsLine) {
    const std::string header =
        theShortGame().recording.substr(0, theShortGame().recording.find('\n') + 1);
    struct Case {
        const char* line;
        const char* told;
    };
    const Case cases[] = {
        {"uhr -9223372036854775808", "Wert -9223372036854775808 außerhalb -62167219200.."},
        {"uhr 253402300800", "Wert 253402300800 außerhalb -62167219200..253402300799"},
        {"zone -62167219201 0", "Wert -62167219201 außerhalb"},
        {"zone 0 86400", "Wert 86400 außerhalb -86399..86399"},
        {"zone 0 -9223372036854775808", "Wert -9223372036854775808 außerhalb -86399..86399"},
        {"taste -1 13", "Wert -1 außerhalb 0..32767"},
        {"taste 32768 13", "Wert 32768 außerhalb 0..32767"},
        {"verloren 9223372036854775807 =", "Wert 9223372036854775807 außerhalb 0..32767"},
        {"halt 40000 =", "Wert 40000 außerhalb 0..32767"},
        {"monat 32768 00000000", "Wert 32768 außerhalb 0..32767"},
        {"ende -5 00000000", "Wert -5 außerhalb 0..32767"},
    };
    for (const Case& c : cases) {
        const ReplayOutcome outcome =
            replayRecording(header + "saat 0000000000000001\n" + c.line + "\n");
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Refused) << c.line;
        EXPECT_NE(outcome.message.find(std::string("Zeile 3: ") + c.told), std::string::npos)
            << c.line << ": " << outcome.message;
    }
}

// A recording cut in the middle of a line (a full disk, a kill) is played up
// to its last complete line, and the replay says that its end is missing.
TEST(Recording, ARecordingCutInALineReplaysToItsLastCompleteLine) {
    const std::string& text = theShortGame().recording;
    // Half of a key line in the middle of the game.
    const std::size_t lineStart = text.find("\ntaste ", text.size() / 2) + 1;
    const std::string whole = text.substr(0, lineStart);
    const std::string cut = text.substr(0, lineStart + 6);
    const std::size_t cutLine =
        static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n')) + 1;

    const ReplayOutcome complete = replayRecording(whole);
    ASSERT_EQ(complete.status, ReplayOutcome::Status::Finished) << complete.message;
    const ReplayOutcome outcome = replayRecording(cut);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Incomplete) << outcome.message;
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_EQ(outcome.message, "Das Ende der Aufzeichnung fehlt: Zeile " + std::to_string(cutLine) +
                                   " ist nicht vollständig; abgespielt bis Zeile " +
                                   std::to_string(cutLine - 1) + ".");
    EXPECT_EQ(outcome.summary, complete.summary);

    // Cut in the middle of a day, among the reseeds of its day step.
    const std::size_t reseeds = text.find("\ntaste 1 59\nzufall ") + 12;
    const std::size_t second = text.find('\n', reseeds) + 1;
    const ReplayOutcome inADay = replayRecording(text.substr(0, second + 10));
    EXPECT_EQ(inADay.status, ReplayOutcome::Status::Incomplete) << inADay.message;
    EXPECT_NE(inADay.message.find("Das Ende der Aufzeichnung fehlt"), std::string::npos)
        << inADay.message;
    const ReplayOutcome betweenLines = replayRecording(text.substr(0, second));
    EXPECT_EQ(betweenLines.status, ReplayOutcome::Status::Finished) << betweenLines.message;

    // Cut in its very last line, the game is played to its end all the same.
    const ReplayOutcome lastLine = replayRecording(text.substr(0, text.size() - 3));
    EXPECT_EQ(lastLine.status, ReplayOutcome::Status::Incomplete) << lastLine.message;
    EXPECT_EQ(lastLine.summary, replayRecording(text).summary);
}

// The replay reads the recording as the game goes: how far it reads ahead of
// the game does not grow with the recording.
TEST(Recording, AReplayReadsAheadOnlyAsFarAsTheGameNeeds) {
    auto recorded = [](int moves) {
        PlayedGame p(11);
        return p.play({once([](PlayedGame& q) { q.line("Lang AG"); }), messagesOff(),
                       once([moves](PlayedGame& q) {
                           for (int i = 0; i < moves; ++i) {
                               q.ext(Key::Down);
                               q.ext(Key::Up);
                           }
                       }),
                       daysUntil(40)},
                      false);
    };
    const std::string shortOne = recorded(10);
    const std::string longOne = recorded(100000);
    ASSERT_GT(longOne.size(), 20 * shortOne.size());
    const ReplayOutcome a = replayRecording(shortOne);
    const ReplayOutcome b = replayRecording(longOne);
    ASSERT_EQ(a.status, ReplayOutcome::Status::Finished) << a.message;
    ASSERT_EQ(b.status, ReplayOutcome::Status::Finished) << b.message;
    EXPECT_LE(b.readAhead, 8u);
    EXPECT_EQ(b.readAhead, a.readAhead);

    // Three years of a time shift between two keys: a check for every day, and
    // still the replay reads only a few events ahead.
    PlayedGame p(12);
    const std::string shifted = p.play(
        {once([](PlayedGame& q) { q.line("Zeit AG"); }), messagesOff(), once([](PlayedGame& q) {
             q.direct("so10");
             q.line("02011996");
         }),
         [](PlayedGame& q) {
             q.key(Key::Space);  // the months' report pages
             return q.state().dayNumber >= dayNumberOfDate({2, 1, 1996});
         }},
        false);
    const ReplayOutcome c = replayRecording(shifted);
    ASSERT_EQ(c.status, ReplayOutcome::Status::Finished) << c.message;
    EXPECT_GT(std::count(shifted.begin(), shifted.end(), '\n'), 1000);
    EXPECT_LE(c.readAhead, 24u);
}

// A sink that takes `lines` lines and then finds the disk full.
class FullDiskSink : public RecordSink {
  public:
    explicit FullDiskSink(int lines) : left_(lines) {}
    void writeLine(const std::string& line) override {
        if (failure_) return;
        if (left_-- <= 0) {
            failure_ = "No space left on device";
            return;
        }
        text += line + "\n";
    }
    std::optional<std::string> failure() const override { return failure_; }
    std::string text;

  private:
    int left_;
    std::optional<std::string> failure_;
};

TEST(Recording, ARecordingThatCannotBeWrittenIsToldOnTheScreenAtOnce) {
    FullDiskSink sink(4);  // the version, the seed and two keys
    Recorder recorder(sink, gameVersion());
    MemoryStorage storage;
    SteppingClock clock;
    RecordingStorage recordedStorage(storage, recorder);
    RecordingClock recordedClock(clock, recorder);
    Rng rng(recorder.seed(3), recorder.entropy([] { return uint64_t{7}; }));
    SlotFiles saves(recordedStorage, recordedClock);
    HeadlessConsole console;
    Game game(console, rng, saves);
    recorder.follow(game);
    console.pushText("Vol");  // the third key finds the disk full
    EXPECT_THROW(programMain(game), ScriptExhausted);
    EXPECT_EQ(sink.text.substr(sink.text.find('\n') + 1),
              "saat 0000000000000003\ntaste 1 86\ntaste 1 111\n");
    // Shown in the frame of the next key wait, over the title page.
    const ScreenView screen(console.screen());
    EXPECT_EQ(screen.trimmedRow(25), "Aufzeichnung unterbrochen: No space left on device");
    EXPECT_EQ(screen.role(1, 25), Role::Alert);
}

// A replay that goes another way is found at the end of the day it began,
// and named by the first fields it differs in.
TEST(Recording, AChangedRecordingIsFoundOnItsDayWithTheFieldsThatDiffer) {
    const std::string& text = theShortGame().recording;
    // The company's name typed with another first letter: only the name differs.
    const ReplayOutcome renamed = replayRecording(withLine(text, "taste 1 75", "taste 1 76"));
    EXPECT_EQ(renamed.status, ReplayOutcome::Status::Diverged);
    EXPECT_NE(renamed.message.find("Abweichung am Ende des 03.01.1993: aufgezeichnet Prüfsumme "),
              std::string::npos)
        << renamed.message;
    EXPECT_NE(renamed.message.find("; zuerst verschieden: companyName."), std::string::npos)
        << renamed.message;

    // A day whose recorded capital was another: named among the fields.
    const std::size_t at = text.find("\ntag 10 ") + 1;
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    std::string digest = *fromBase64(line.substr(line.rfind(' ') + 1));
    const auto& names = stateFieldNames();
    const auto capital = std::find(names.begin(), names.end(), "capital") - names.begin();
    digest[static_cast<std::size_t>(capital)] ^= 0x5a;
    const std::string changed = withLine(text, "tag 10 ", "tag 10 00000000 " + base64(digest));
    const ReplayOutcome poorer = replayRecording(changed);
    EXPECT_EQ(poorer.status, ReplayOutcome::Status::Diverged);
    EXPECT_NE(poorer.message.find("Abweichung am Ende des 11.01.1993"), std::string::npos)
        << poorer.message;
    EXPECT_NE(poorer.message.find("zuerst verschieden: capital."), std::string::npos)
        << poorer.message;
}

// The recordings players sent before the day's checks existed (format 1) replay
// to the date, capital and checksum they always reached.
TEST(Recording, RecordingsOfFormatOneReplayAsTheyAlwaysDid) {
    const std::string folder = std::string(KALMERANTO_TEST_DATA) + "/../replays/";
    for (const char* name : {"gruenden_kaufen_produzieren_verkaufen", "zehn_jahre_zeitverschiebung",
                             "speichern_laden_terminal_weg"}) {
        const std::string recording = readFileBytes(folder + name + ".aufzeichnung");
        EXPECT_EQ(recording.substr(0, recording.find('\n')),
                  "KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0")
            << name;
        const ReplayOutcome outcome = replayRecording(recording);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << name << outcome.message;
        EXPECT_EQ(outcome.summary, readFileBytes(folder + name + ".erwartet")) << name;
    }
}

// What a replay passes through, seen before each key.
class PathWatch : public ReplayPacer {
  public:
    bool beforeKey(const GameState& s, bool /*inADay*/) override {
        look(s);
        return true;
    }
    void atEnd(const GameState& s, bool /*inADay*/) override { look(s); }

    bool shipped = false, storeFull = false, produced = false;

  private:
    void look(const GameState& s) {
        shipped = shipped || s.transportCount > 0;
        for (int l = 1; l <= kLocations; ++l) {
            const int32_t capacity = storeCapacity(s, l, kRawMaterialStore);
            for (int m = 1; m <= kRawMaterials; ++m)
                storeFull = storeFull || (capacity > 0 && s.rawStock[l][m] == capacity);
            for (int p = 1; p <= kProducts; ++p) produced = produced || s.productStock[l][p] > 0;
        }
    }
};

// The kept recordings cover goods under way, a store filled to its capacity and
// a factory's output, as well as the day's checks of format 2.
TEST(Recording, TheKeptRecordingsShipFillAStoreAndProduce) {
    const std::string file =
        std::string(KALMERANTO_TEST_DATA) + "/../replays/transportieren_lager_voll_produzieren";
    const std::string recording = readFileBytes(file + ".aufzeichnung");
    ASSERT_EQ(recording.substr(0, recording.find('\n')),
              "KALMERANTO 1993 Aufzeichnung Format 2, Spiel 1.0");
    PathWatch watch;
    const ReplayOutcome outcome = replayRecording(recording, nullptr, &watch);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    EXPECT_EQ(outcome.summary, readFileBytes(file + ".erwartet"));
    EXPECT_TRUE(watch.shipped);
    EXPECT_TRUE(watch.storeFull);
    EXPECT_TRUE(watch.produced);
}

TEST(Recording, ARecordingCutOffAfterAKeyEndsCleanlyWhereItStopped) {
    const std::string& text = theShortGame().recording;
    // Everything up to the first month end, as a crash would leave it.
    const std::string cut = text.substr(0, text.find("\nmonat ") + 1);
    const ReplayOutcome outcome = replayRecording(cut);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    // With no end line to compare against, the replay still counts as finished. "Datum: " and a
    // ten-character date make 17, and 01.02.1993 is day 31, the month end that was cut away.
    EXPECT_EQ(outcome.summary.substr(0, 17), "Datum: 01.02.1993");
}

// The player's folder held a save before the recording began; loading it
// brought another game, whose keys follow. The recording carries the file.
TEST(Recording, ASaveFromBeforeTheRecordingReplaysWithIt) {
    PlayedGame before(5);
    const std::string other = before.play(
        {once([](PlayedGame& p) { p.line("Vorher"); }), messagesOff(), daysUntil(50)}, false);
    (void)other;
    std::string error;
    // The first game is played only for this text; its own recording is not used.
    const auto saved = saveText(before.state(), 1798000000, error);
    ASSERT_TRUE(saved) << error;

    PlayedGame p(6);
    // The file is put in place before play starts, so no line of the new recording tells how it
    // was written.
    p.storage().files["spielstand4.json"] = *saved;
    const std::string recording =
        p.play({once([](PlayedGame& q) { q.line("Nachher"); }), once([](PlayedGame& q) {
                    q.direct("sy20");
                    q.enter();  // the newest: slot 4
                    q.key('J');
                }),
                // The loaded game has its messages off already.
                daysUntil(60)},
               false);
    EXPECT_EQ(p.state().dayNumber, 60);
    // Here the line carries the file's contents, where a save written during the recording is
    // noted only as "gleich". The replay is given nothing but the recording's text, so it could
    // not load this save otherwise.
    EXPECT_NE(recording.find("\nlesen spielstand4.json inhalt "), std::string::npos);
    const ReplayOutcome outcome = replayRecording(recording);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    EXPECT_NE(outcome.summary.find(checksumText(p.state())), std::string::npos);
}

// A stop asked for while the days ran (SIGTERM during a time shift) is noted
// with the day that finished; the replay stops there too and saves the same.
TEST(Recording, AStopDuringTheDaysReplaysAtTheSameDay) {
    PlayedGame p(9);
    const std::string recording = p.play(
        {once([](PlayedGame& q) { q.line("Halt AG"); }), messagesOff(), once([](PlayedGame& q) {
             q.direct("so10");
             // The shift aims at 20.01.1993, which is day 19; ending on day 2 shows that the stop
             // cut it short.
             q.line("20011993");
             q.closeAfterQueuedKeys();
         })},
        true);
    EXPECT_EQ(p.state().dayNumber, 2);
    EXPECT_NE(recording.find("\nhalt 2 "), std::string::npos);
    // The two lines are matched as one string, so the autosave must come directly before the end.
    EXPECT_NE(recording.find("\nschreiben autosave.json ok\nende 2 "), std::string::npos);
    const ReplayOutcome outcome = replayRecording(recording);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Finished) << outcome.message;
    EXPECT_EQ(outcome.summary.substr(0, 17), "Datum: 03.01.1993");
}

class CountingPacer : public ReplayPacer {
  public:
    explicit CountingPacer(int keys) : left_(keys) {}
    // The count is tested before it is lowered: with 12, twelve calls return true and the
    // thirteenth returns false, which ends the replay.
    bool beforeKey(const GameState& /*state*/, bool /*inADay*/) override { return left_-- > 0; }

  private:
    int left_;
};

TEST(Recording, AWatchedReplayShowsItsFramesAndTheViewerCanEndIt) {
    HeadlessConsole display;
    // "Kurz AG" and Return use up eight of the twelve keys.
    CountingPacer pacer(12);  // the company's name, Return, a few keys more
    const ReplayOutcome outcome = replayRecording(theShortGame().recording, &display, &pacer);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Stopped);
    EXPECT_EQ(outcome.exitCode(), 0);
    // The display still holds the main menu after the stop. The frame character counts as one
    // cell, which gives 19 for this text.
    EXPECT_EQ(ScreenView(display.screen()).text(10, 6, 19), "│ --- HAUPTMENU ---");
}

TEST(Recording, TextsTravelAsBase64) {
    // Lengths 0 to 3 cover each way the padding can fall. The last text needs its length of 6
    // given, because it starts with a zero byte that would otherwise end it.
    const std::vector<std::string> texts = {
        "", "a", "ab", "abc", "Das Terminal ist weg.", std::string("\0\xff\x80 \xc3\xbc", 6)};
    for (const std::string& text : texts) {
        const std::string encoded = base64(text);
        // Fields on a recording's line are separated by spaces, so an encoded text must not
        // contain one.
        EXPECT_EQ(encoded.find(' '), std::string::npos);
        EXPECT_EQ(fromBase64(encoded), text) << encoded;
    }
    // These fail by a length that is no multiple of four, by padding that is misplaced or too
    // long, or by a character outside the alphabet.
    for (const char* broken : {"a", "abc", "ab=c", "a===", "ab*d", "=abc"})
        EXPECT_FALSE(fromBase64(broken)) << broken;
}

}  // namespace
