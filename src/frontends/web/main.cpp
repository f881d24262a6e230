#include <emscripten.h>

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "frontends/web/browser_clock.h"
#include "frontends/web/browser_slot_storage.h"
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
// clang-format on

namespace {

// The game is left where the player left it: a page that is hidden may be
// closed or thrown away by the browser without another word.
void saveOnLeaving(Game& game, SlotFiles& saves) {
    if (!game.begun) return;
    const SaveResult saved = saves.save(game.state, kAutosaveSlot);
    const std::string note = saved.ok ? "Beim Verlassen der Seite gesichert (SY20, Zeile \"Auto\")."
                                      : "Beim Verlassen der Seite NICHT gesichert: " + saved.error;
    kal_notice(note.c_str());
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
    // Leaving the page saves outside the game's course, so a recording does
    // not see that save.
    SlotFiles unrecordedSaves(storage, clock);
    console.onReplayChosen([&](const std::string& text) { watchReplay(console, text); });
    if (!kal_wants_recording()) {
        Rng rng = browserRng();
        SlotFiles saves(storage, clock);
        Game game(console, rng, saves);
        console.onPageLeaving([&] { saveOnLeaving(game, unrecordedSaves); });
        return programMain(game);
    }
    PageRecordSink sink;
    Recorder recorder(sink, gameVersion());
    Rng rng(recorder.seed(browserSeed()), recorder.entropy(browserEntropySource()));
    RecordingStorage recordedStorage(storage, recorder);
    RecordingClock recordedClock(clock, recorder);
    SlotFiles saves(recordedStorage, recordedClock);
    Game game(console, rng, saves);
    recorder.follow(game);
    console.onPageLeaving([&] { saveOnLeaving(game, unrecordedSaves); });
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

// The company and the date of a save, "Name\tDD.MM.YYYY" in UTF-8, for the
// name of its exported file; nothing for a file that does not load. The page
// frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* kal_save_label(const char* bytes, int length) {
    const LoadResult loaded =
        parseSaveText(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (!loaded.state) return nullptr;
    const std::string label = utf8FromCp437Bytes(loaded.state->companyName.bytes()) + "\t" +
                              dateText(loaded.state->dayNumber);
    return strdup(label.c_str());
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
