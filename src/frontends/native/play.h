#pragma once

#include <functional>

#include "platform/console.h"
#include "replay/recorder.h"

struct Game;

// Plays a game on `console` with the saves of the data folder, the system's
// clock and entropy; with `recording` every outside value is recorded there
// as well. Returns the program's exit code; a lost console ends in TerminalLost
// (after the game has saved itself), as programMain does. `begins` (if given)
// is told of the game before it starts.
int playOnThisMachine(Console& console, RecordSink* recording,
                      const std::function<void(Game&)>& begins = {});
