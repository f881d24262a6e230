#pragma once

#include "platform/console.h"
#include "replay/recorder.h"

// Plays a game on `console` with the saves of the data folder, the system's
// clock and entropy; with `recording` every outside value is recorded there
// as well. Returns the program's exit code; a lost console ends in TerminalLost
// (after the game has saved itself), as programMain does.
int playOnThisMachine(Console& console, RecordSink* recording);
