#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// The real program on a pseudo-terminal of 80 x 25 with TERM=`term`: what it
// writes, byte for byte, and keys typed as bytes.
class PtyGame {
  public:
    explicit PtyGame(const std::string& term);
    ~PtyGame();
    PtyGame(const PtyGame&) = delete;
    PtyGame& operator=(const PtyGame&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& bytes);
    // Everything the game writes until it has been quiet for `quiet`.
    std::string burst(std::chrono::milliseconds quiet = std::chrono::milliseconds(400));
    // Sends `bytes`, then waits until the game shows `text` (UTF-8) somewhere
    // in what it writes; what it wrote, empty if it never did.
    std::string sendUntil(const std::string& bytes, const std::string& text);

  private:
    int fd_ = -1;
    pid_t pid_ = -1;
};
