#pragma once

#include <ostream>
#include <variant>

#include "frontends/window/window_console.h"

// The window edition's command line: --help and --version print and end with
// 0, --skalierung N and --ohne-ton set up the window, anything else is refused
// with the usage on `err` and 2. Either the options to start with or the exit code.
std::variant<WindowOptions, int> windowCommandLine(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err);
