#pragma once

#include <ostream>
#include <string>
#include <variant>

// How the game is to start: played as usual, played and recorded, or a
// recording replayed.
struct StartOptions {
    std::string recordTo;    // --aufzeichnen DATEI
    std::string replayFrom;  // --abspielen DATEI
    bool show = false;       // --zeigen: the replay on the screen, at a readable pace
};

// The options a packaged game answers before it takes the terminal: --help and
// --version print and end with 0 (the exit code comes back), anything it does
// not know is refused with the usage on `err` and 2. Otherwise the options to
// start with.
std::variant<int, StartOptions> readCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err);

// "1.0": the version of the game, as --version names it.
const char* gameVersion();
