/*
 * Assembles random generator, storage, clock and game, then runs the main menu program until it
 * returns an exit code. Without a recording the game uses the system sources directly; with one,
 * seed, entropy, storage and clock each pass through the recorder first.
 */
#include "frontends/native/play.h"

#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "frontends/native/system_clock.h"
#include "game.h"
#include "menus/command_line.h"
#include "menus/main_menu.h"
#include "state/save_slots.h"

int playOnThisMachine(Console& console, FileRecordSink* recording,
                      const std::function<void(Game&)>& begins) {
    FolderSlotStorage folder;
    SystemClock systemClock;
    if (recording == nullptr) {
        Rng rng(systemSeed(), systemEntropy);
        SlotFiles saves(folder, systemClock);
        Game game(console, rng, saves);
        if (begins) begins(game);
        return programMain(game);
    }
    std::string error;
    if (!recording->start(error))
        throw RecordingUnavailable("Aufzeichnung nicht möglich: " + error);
    Recorder recorder(*recording, gameVersion());
    Rng rng(recorder.seed(systemSeed()), recorder.entropy(systemEntropy));
    RecordingStorage storage(folder, recorder);
    RecordingClock clock(systemClock, recorder);
    SlotFiles saves(storage, clock);
    Game game(console, rng, saves);
    recorder.follow(game);
    if (begins) begins(game);
    try {
        const int exitCode = programMain(game);
        recorder.finish();
        return exitCode;
    } catch (const TerminalLost&) {
        // A lost terminal still gets its recording finished before the exception travels on to the
        // caller. Only TerminalLost is handled here; other exceptions leave without finish().
        recorder.finish();
        throw;
    }
}
