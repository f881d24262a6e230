// The bytes the console writes itself reach the terminal whole, however the
// write is broken off: by a signal before anything was written, or short.
#include "frontends/terminal/terminal_output.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "frontends/terminal/terminal_console.h"
#include "support/pty_game.h"

namespace {

// Every other call is interrupted before it writes; the others take three bytes at most.
int gCalls = 0;
std::string gWritten;

ssize_t interruptedThenShort(int, const void* data, std::size_t size) {
    if (++gCalls % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    const std::size_t n = std::min<std::size_t>(size, 3);
    gWritten.append(static_cast<const char*>(data), n);
    return static_cast<ssize_t>(n);
}

ssize_t refused(int, const void*, std::size_t) {
    errno = EIO;
    return -1;
}

TEST(TerminalOutput, InterruptedAndShortWritesGoOnWithTheRest) {
    gCalls = 0;
    gWritten.clear();
    const std::string frame = "\x1b[22;12H\x1b[97m\x1b[44m03.01.1993";
    EXPECT_TRUE(writeAll(1, frame, interruptedThenShort));
    EXPECT_EQ(gWritten, frame);
}

TEST(TerminalOutput, ATerminalThatRefusesIsToldAsAFailure) {
    EXPECT_FALSE(writeAll(1, "abc", refused));
    EXPECT_TRUE(writeAll(1, "", refused));
}

ssize_t interruptedThenShortToTheTerminal(int fd, const void* data, std::size_t size) {
    if (++gCalls % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min<std::size_t>(size, 3));
}

// In the child: the next step waits for a byte. The console takes SIGTERM as a
// stop request (and restarts reads across it): it ends the child here.
void waitForByte() {
    for (;;) {
        pollfd in{0, POLLIN, 0};
        char c = 0;
        if (::poll(&in, 1, 50) > 0 && ::read(0, &c, 1) == 1) return;
        if (TerminalConsole::stopSignal() != 0) ::_exit(0);
    }
}

// A screen, then the next day's date on the status line, which the console
// writes itself: what the terminal gets for the new day.
std::string newDayThrough(WriteCall write) {
    PtyGame pty("xterm-256color", [write] {
        gCalls = 0;
        TerminalConsole console(23, write);
        TextBuffer screen;
        for (Cell& c : screen.cells) c = Cell{' ', 0x07};
        const std::string status = "  Datum: 02.01.1993   Kapital: 1000000 ECU";
        for (std::size_t i = 0; i < status.size(); ++i)
            screen.at(static_cast<int>(i) + 1, 23) =
                Cell{static_cast<uint8_t>(status[i]), static_cast<uint8_t>(0x1F)};
        console.present(screen);
        waitForByte();
        screen.at(11, 23).ch = '3';  // 03.01.1993
        console.present(screen);
        waitForByte();
        ::_exit(0);
    });
    EXPECT_TRUE(pty.started());
    pty.burst();
    pty.send("x");
    return pty.burst();
}

TEST(TerminalOutput, AFrameWrittenThroughInterruptedWritesArrivesWhole) {
    const std::string plain = newDayThrough(::write);
    ASSERT_NE(plain.find('3'), std::string::npos) << plain;
    EXPECT_EQ(newDayThrough(interruptedThenShortToTheTerminal), plain);
}

}  // namespace
