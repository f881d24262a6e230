#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/tmux_session.h"

// This build as `cmake --install` puts it into a new folder under /tmp, which
// goes again at the end.
class InstalledBuild {
  public:
    explicit InstalledBuild(const std::string& name) {
        std::string pattern = "/tmp/kalmeranto-" + name + "-prefix-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        prefix_ = pattern;
        result_ = runCommand(shellQuote(CMAKE_COMMAND) + " --install " +
                             shellQuote(KALMERANTO_BUILD_DIR) + " --prefix " + shellQuote(prefix_) +
                             " 2>&1");
    }
    ~InstalledBuild() {
        if (!prefix_.empty()) std::filesystem::remove_all(prefix_);
    }
    InstalledBuild(const InstalledBuild&) = delete;
    InstalledBuild& operator=(const InstalledBuild&) = delete;

    // Empty when no folder could be made.
    const std::string& prefix() const { return prefix_; }
    // cmake's exit status and what it said.
    const CommandResult& result() const { return result_; }

  private:
    std::string prefix_;
    CommandResult result_;
};
