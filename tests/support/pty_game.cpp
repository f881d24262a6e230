/*
 * Runs the game binary as a child process on an 80x25 pseudo-terminal, so a test can type bytes
 * and read back the raw terminal output. The constructor starts the child, sending and reading
 * share the one descriptor, and the destructor ends and reaps the child.
 */
#include "support/pty_game.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using namespace std::chrono_literals;

PtyGame::PtyGame(const std::string& term) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
    // Only the child gets here; if exec fails, _exit leaves without running the test process's
    // exit handlers.
    if (pid_ == 0) {
        ::setenv("TERM", term.c_str(), 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("ESCDELAY");
        ::execl(KALMERANTO_BINARY, KALMERANTO_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

PtyGame::~PtyGame() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
}

void PtyGame::send(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PtyGame::burst(std::chrono::milliseconds quiet) {
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) {
            // Silence ends the burst only once something has arrived; before that, waiting goes on
            // until the deadline.
            if (!data.empty()) break;
            continue;
        }
        char buf[65536];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

std::string PtyGame::sendUntil(const std::string& bytes, const std::string& text) {
    send(bytes);
    std::string all;
    for (int i = 0; i < 20; ++i) {
        // Output accumulates, so a text split across two bursts is still found.
        all += burst();
        if (all.find(text) != std::string::npos) return all;
    }
    return "";
}
