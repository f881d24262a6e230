#pragma once

#include <optional>
#include <ostream>

// The few options a packaged game answers before it takes the terminal:
// --help and --version print and end with 0, anything else is refused with the
// usage on `err` and 2. Nothing (the plain call) starts the game: nullopt.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);
