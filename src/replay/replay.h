#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "replay/recording.h"
#include "state/game_state.h"

// Asked before each recorded key when a replay is watched, with the game as it
// stands and whether a day is in progress (a news message or a report page
// waits): false ends the replay there (the viewer pressed Escape). It paces the
// keys and pauses them, or looks at the state the way the monkey does.
class ReplayPacer {
  public:
    virtual ~ReplayPacer() = default;
    virtual bool beforeKey(const GameState& state, bool inADay) = 0;
    // The replay is over (played to its end, gone another way or ended by the
    // viewer): the game as it was left.
    virtual void atEnd(const GameState& /*state*/, bool /*inADay*/) {}
};

struct ReplayOutcome {
    enum class Status {
        Finished,  // played to the end of the recording, the same way it went
        Refused,   // not a recording this game can replay
        Diverged,  // the game went another way than recorded
        Stopped,   // the viewer ended it
        // played to the last complete line of a recording whose end is missing
        // (cut in the middle of a line, or unreadable after it was checked)
        Incomplete,
    };
    Status status = Status::Refused;
    std::string message;  // Refused, Diverged, Incomplete: why, for the player
    // "Datum: 02.01.1993\nKapital: 1000000.00 ECU\nPrüfsumme: 1a2b3c4d\n" (UTF-8)
    // of the state the replay reached; empty when it was refused.
    std::string summary;
    // The most events the replay had read ahead of the game at any time: its
    // memory grows with this, not with the length of the recording.
    std::size_t readAhead = 0;
    int exitCode() const;
};

// Replays a recording: the game is played again from its seed with every
// recorded key, reseed, clock reading and storage answer, the saves kept in
// memory. Without a display it runs as fast as the machine can; with one it
// shows every frame there (and `pacer` paces the keys). A game that goes
// another way stops at the first key or month end that differs. The text is
// checked whole first, then read as the game goes.
ReplayOutcome replayRecording(RecordingSource& recording, Console* display = nullptr,
                              ReplayPacer* pacer = nullptr);
ReplayOutcome replayRecording(std::string_view recordingText, Console* display = nullptr,
                              ReplayPacer* pacer = nullptr);
