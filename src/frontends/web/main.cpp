#include <emscripten.h>

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "frontends/web/browser_clock.h"
#include "frontends/web/browser_slot_storage.h"
#include "frontends/web/game_keeper.h"
#include "frontends/web/web_console.h"
#include "game.h"
#include "menus/command_line.h"
#include "menus/main_menu.h"
#include "replay/recorder.h"
#include "replay/replay.h"
#include "state/calendar.h"
#include "state/save_document.h"
#include "state/save_slots.h"
#include "text/cp437.h"

// clang-format off
EM_JS(void, kal_notice, (const char* text), { Module.kalmeranto.notice(UTF8ToString(text)); });
EM_JS(void, kal_ended, (const char* why), { Module.kalmeranto.ended(UTF8ToString(why)); });
EM_JS(int, kal_wants_recording, (), { return Module.kalmeranto.wantsRecording() ? 1 : 0; });
EM_JS(void, kal_recorded_line, (const char* line), { Module.kalmeranto.recordedLine(UTF8ToString(line)); });
EM_JS(int, kal_replay_pace_ms, (), { return Module.kalmeranto.replayPaceMs(); });
EM_JS(void, kal_replay_over, (const char* summary, const char* why, int stopped), {
    Module.kalmeranto.replayOver(UTF8ToString(summary), UTF8ToString(why), !!stopped);
});
// The autosave slot holds the game in play: the next visit continues it.
EM_JS(void, kal_kept, (), { Module.kalmeranto.kept(); });
// The page was left with a game kept in the autosave slot and not ended since.
EM_JS(int, kal_continue_wanted, (), { return Module.kalmeranto.continueWanted() ? 1 : 0; });
// clang-format on

namespace {

void tell(const GameKeeper::Outcome& outcome, const char* failedNote) {
    switch (outcome.kept) {
        case GameKeeper::Kept::Written:
            kal_kept();
            break;
        case GameKeeper::Kept::Failed:
        case GameKeeper::Kept::NotPossible:
            kal_notice((failedNote + outcome.error).c_str());
            break;
        case GameKeeper::Kept::Unchanged:
            break;
    }
}

// Whenever the game waits for a key: the autosave slot follows the game.
void keepCurrent(Game& game, GameKeeper& keeper) {
    if (!game.begun) return;
    const GameKeeper::Outcome outcome = keeper.keep(game.state);
    // Without storage the page says so once, not at every change.
    if (outcome.kept != GameKeeper::Kept::NotPossible)
        tell(outcome, "Das Spiel wurde NICHT gesichert: ");
}

// The page is hidden or closed: the player is told where the game is.
void saveOnLeaving(Game& game, GameKeeper& keeper) {
    if (!game.begun) return;
    const GameKeeper::Outcome outcome = keeper.keep(game.state);
    tell(outcome, "Beim Verlassen der Seite NICHT gesichert: ");
    if (outcome.kept != GameKeeper::Kept::Failed && outcome.kept != GameKeeper::Kept::NotPossible &&
        keeper.holdsTheGame())
        kal_notice("Beim Verlassen der Seite gesichert (SY20, Zeile \"Auto\").");
}

int playKeptOrNewGame(Game& game, GameKeeper& keeper) {
    if (kal_continue_wanted()) {
        if (auto kept = keeper.keptGame()) {
            game.state = std::move(*kept);
            game.begun = true;
            kal_notice(
                "Das Spiel geht weiter, wo es beim Verlassen der Seite stand. "
                "Ein neues Spiel: SY10.");
            return continueGame(game);
        }
    }
    return programMain(game);
}

// Each line of a recording made in the page goes to the page at once, which
// keeps them for the download.
class PageRecordSink : public RecordSink {
  public:
    void writeLine(const std::string& line) override { kal_recorded_line(line.c_str()); }
};

// A watched replay paces its keys as the page asks and takes Space and Escape.
class PagePacer : public ReplayPacer {
  public:
    explicit PagePacer(WebConsole& console) : console_(console) {}
    bool beforeKey(const GameState& /*state*/, bool /*inADay*/) override {
        return console_.paceReplay(kal_replay_pace_ms());
    }

  private:
    WebConsole& console_;
};

// A recording the player chose, played on the page's screen; the game waits
// meanwhile and comes back after the next key.
void watchReplay(WebConsole& console, const std::string& recording) {
    PagePacer pacer(console);
    const ReplayOutcome outcome = replayRecording(recording, &console, &pacer);
    const bool stopped = outcome.status == ReplayOutcome::Status::Stopped;
    kal_replay_over(outcome.summary.c_str(), outcome.message.c_str(), stopped ? 1 : 0);
    if (!stopped) console.waitForAnyKey();
}

int playOnPage(WebConsole& console, SlotStorage& storage, Clock& clock) {
    console.onReplayChosen([&](const std::string& text) { watchReplay(console, text); });
    if (!kal_wants_recording()) {
        Rng rng = browserRng();
        SlotFiles saves(storage, clock);
        GameKeeper keeper(saves);
        Game game(console, rng, keeper);
        console.onKeyWait([&] { keepCurrent(game, keeper); });
        console.onPageLeaving([&] { saveOnLeaving(game, keeper); });
        return playKeptOrNewGame(game, keeper);
    }
    // A recorded game starts anew, as its replay does. What the page keeps of it
    // is written past the recording: its replay has no page that keeps it.
    PageRecordSink sink;
    Recorder recorder(sink, gameVersion());
    Rng rng(recorder.seed(browserSeed()), recorder.entropy(browserEntropySource()));
    RecordingStorage recordedStorage(storage, recorder);
    RecordingClock recordedClock(clock, recorder);
    SlotFiles saves(recordedStorage, recordedClock);
    SlotFiles unrecordedSaves(storage, clock);
    GameKeeper keeper(saves, unrecordedSaves);
    Game game(console, rng, keeper);
    recorder.follow(game);
    console.onKeyWait([&] { keepCurrent(game, keeper); });
    console.onPageLeaving([&] { saveOnLeaving(game, keeper); });
    const int exitCode = programMain(game);
    recorder.finish();
    return exitCode;
}

}  // namespace

// Called by the page before it stores a file the player imports: the reason
// the game would refuse to load it, or nothing. The page frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* kal_import_refusal(const char* bytes, int length) {
    const auto refusal = importRefusal(std::string_view(bytes, static_cast<std::size_t>(length)));
    return refusal ? strdup(refusal->c_str()) : nullptr;
}

// The game in a save as the page names it (when an import would replace a
// slot, in an exported file's name): the company, a line break and its day
// "DD.MM.YYYY", in UTF-8; nothing for bytes that do not load. The page frees
// the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* kal_save_summary(const char* bytes, int length) {
    const LoadResult loaded =
        parseSaveText(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (!loaded.state) return strdup("");
    const std::string text =
        utf8FromCp437(loaded.state->companyName) + "\n" + dateText(loaded.state->dayNumber);
    return strdup(text.c_str());
}

// Replays a recording headlessly, as `kalmeranto --abspielen` does: the three
// lines of the state it reached ("Datum: ...", "Kapital: ...", "Prüfsumme: ..."),
// or why it was refused or where it went another way, in UTF-8. The page frees
// the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* kal_replay(const char* text, int length) {
    std::string result;
    const ReplayOutcome outcome =
        replayRecording(std::string_view(text, static_cast<std::size_t>(length)));
    switch (outcome.status) {
        case ReplayOutcome::Status::Finished:
            result = outcome.summary;
            break;
        case ReplayOutcome::Status::Refused:
            result = "Abgelehnt: " + outcome.message + "\n";
            break;
        case ReplayOutcome::Status::Diverged:
            result = "Abweichung: " + outcome.message + "\n" + outcome.summary;
            break;
        case ReplayOutcome::Status::Stopped:
            result = "Angehalten\n" + outcome.summary;
            break;
        case ReplayOutcome::Status::Incomplete:
            result = "Unvollständig: " + outcome.message + "\n" + outcome.summary;
            break;
    }
    return strdup(result.c_str());
}

// The largest file worth reading for an import: one byte more is refused.
extern "C" EMSCRIPTEN_KEEPALIVE double kal_max_save_bytes() {
    return static_cast<double>(kMaxSaveFileBytes);
}

int main() {
    try {
        WebConsole console;
        BrowserSlotStorage storage;
        BrowserClock clock;
        playOnPage(console, storage, clock);
        kal_ended("");
    } catch (const std::exception& e) {
        kal_ended(e.what());
    } catch (...) {
        kal_ended("unerwarteter Fehler");
    }
    return 0;
}
