#include <emscripten.h>

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "frontends/web/browser_clock.h"
#include "frontends/web/browser_slot_storage.h"
#include "frontends/web/web_console.h"
#include "game.h"
#include "menus/main_menu.h"
#include "replay/replay.h"
#include "state/save_document.h"
#include "state/save_slots.h"

// clang-format off
EM_JS(void, kal_notice, (const char* text), { Module.kalmeranto.notice(UTF8ToString(text)); });
EM_JS(void, kal_ended, (const char* why), { Module.kalmeranto.ended(UTF8ToString(why)); });
// clang-format on

namespace {

// The game is left where the player left it: a page that is hidden may be
// closed or thrown away by the browser without another word.
void saveOnLeaving(Game& game) {
    if (!game.begun) return;
    const SaveResult saved = game.saves.save(game.state, kAutosaveSlot);
    const std::string note = saved.ok ? "Beim Verlassen der Seite gesichert (SY20, Zeile \"Auto\")."
                                      : "Beim Verlassen der Seite NICHT gesichert: " + saved.error;
    kal_notice(note.c_str());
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

// The largest file worth reading for an import: one byte more is refused.
extern "C" EMSCRIPTEN_KEEPALIVE double kal_max_save_bytes() {
    return static_cast<double>(kMaxSaveFileBytes);
}

int main() {
    try {
        WebConsole console;
        Rng rng = browserRng();
        BrowserSlotStorage storage;
        BrowserClock clock;
        SlotFiles saves(storage, clock);
        Game game(console, rng, saves);
        console.onPageLeaving([&] { saveOnLeaving(game); });
        programMain(game);
        kal_ended("");
    } catch (const std::exception& e) {
        kal_ended(e.what());
    } catch (...) {
        kal_ended("unerwarteter Fehler");
    }
    return 0;
}
