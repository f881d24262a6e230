#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_key.h"

// Turning what a terminal sends into the DOS key stream the game reads.
// Everything here is plain data in, plain data out: the curses backend feeds it,
// tests feed it scripted input.

// One unit of terminal input as curses reports it.
struct TermInput {
    enum class Kind : uint8_t { None, Char, Key };  // None: nothing arrived in time
    Kind kind = Kind::None;
    int32_t value = 0;  // the character (Char) or the curses key code (Key)
    bool operator==(const TermInput&) const = default;
};

constexpr TermInput charInput(char32_t ch) {
    return {TermInput::Kind::Char, static_cast<int32_t>(ch)};
}
constexpr TermInput keyInput(int keyCode) {
    return {TermInput::Kind::Key, keyCode};
}

class TermInputSource {
  public:
    virtual ~TermInputSource() = default;
    // The next input. timeoutMs < 0 waits for as long as it takes; None then
    // means the terminal is gone.
    virtual TermInput next(int timeoutMs) = 0;
    // The terminfo name of a curses key code beyond the standard ones
    // ("kUP5" for Ctrl+Up in xterm); empty when unknown.
    virtual std::string keyName(int keyCode) = 0;
};

// A curses key code. `name` is the terminfo name for codes curses numbers at
// run time (modified cursor keys); modifiers are dropped, so Ctrl+Up is Up.
std::optional<DosKey> dosKeyFromCursesKey(int keyCode, std::string_view name);

// What follows an Escape: the start of a key sequence still arriving, a whole
// sequence, a sequence broken off by its last character, or ordinary input
// after a lone Escape.
enum class EscapeTail { Incomplete, Complete, Broken, NotASequence };
EscapeTail classifyEscapeTail(std::u32string_view tail);

// The key a complete sequence (without its Escape) stands for; curses maps the
// sequences its terminal description knows, these are the ones it may not.
std::optional<DosKey> dosKeyFromEscapeSequence(std::u32string_view tail);

// Reads a TermInputSource and yields DOS keys, one at a time.
class KeyDecoder {
  public:
    struct Event {
        // Nothing: no input within the time asked for.
        enum class Kind : uint8_t { Key, Resized, Closed, Nothing };
        Kind kind = Kind::Key;
        DosKey key{};
        bool operator==(const Event&) const = default;
    };

    // sequenceTimeoutMs: how long to wait for the rest of a key sequence once
    // its first characters have come.
    explicit KeyDecoder(int sequenceTimeoutMs) : sequenceTimeoutMs_(sequenceTimeoutMs) {}

    // Waits for the next key, a resize of the terminal or its loss. Input that
    // stands for no key is skipped. With waitMs >= 0 it waits at most that long
    // for input to begin.
    Event next(TermInputSource& in, int waitMs = -1);

  private:
    TermInput take(TermInputSource& in, int timeoutMs);
    std::optional<DosKey> afterEscape(TermInputSource& in);

    int sequenceTimeoutMs_;
    std::deque<TermInput> pushedBack_;
};
