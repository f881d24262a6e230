#pragma once

#include <functional>
#include <stdexcept>

#include "frontends/native/recording_file.h"
#include "platform/console.h"

struct Game;

// Plays a game on `console` with the saves of the data folder, the system's
// clock and entropy; with `recording` every outside value is recorded there
// as well: the file is created or emptied only now that the console is there
// (a recording that cannot start ends the program with RecordingUnavailable,
// before the game begins). Returns the program's exit code; a lost console
// ends in TerminalLost (after the game has saved itself), as programMain does.
// `begins` (if given) is told of the game before it starts.
int playOnThisMachine(Console& console, FileRecordSink* recording,
                      const std::function<void(Game&)>& begins = {});

struct RecordingUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};
