#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/console.h"
#include "platform/dos_key.h"

// The game cannot start: no terminal, or one curses cannot drive.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The real machine: a terminal driven through ncursesw. CP437 cells become
// Unicode (or line drawing and ASCII where the locale has no Unicode), typed
// keys become the DOS key stream. Only one may exist at a time. The terminal is
// restored when it is destroyed, and also when the program dies of a signal.
// SIGHUP and SIGTERM do not kill: the next key wait ends in TerminalLost, so
// that the game can save itself first.
class TerminalConsole : public Console {
  public:
    // Throws TerminalUnavailable when stdin or stdout is not a terminal.
    // `busiestRow` is the row whose figures change most often (the game's status
    // line): its colours get the cheapest colour pair.
    explicit TerminalConsole(int busiestRow);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present(const TextBuffer& buffer) override;
    void tone(int hz) override;
    void silence() override;
    void delay(int ms) override;
    void errorBeep() override;

    // A key typed ahead (during a delay, say) that the game has not read yet;
    // taking it keeps it from the game.
    std::optional<DosKey> takeTypedKey();

    // The stop signal that arrived (SIGHUP, SIGTERM), or 0.
    static int stopSignal();

  protected:
    uint8_t nextByte() override;
    const char* stopRequest() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
