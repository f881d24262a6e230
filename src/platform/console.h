#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text_buffer.h"

// No key will come any more: the terminal went away, or the program was asked
// to stop, while the game was waiting for one.
struct TerminalLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A key a front end handles itself (a window's full screen, say), as the key
// help lists it: the keys written as the help writes them ("[STRG]+[T]") and
// what they do, both UTF-8.
struct OwnKey {
    std::string keys;
    std::string meaning;
};

// Whoever keeps a record of the key stream: a recording of the game.
class KeyJournal {
  public:
    virtual ~KeyJournal() = default;
    virtual void keyRead(uint8_t byte) = 0;
    // No key can come any more: found by a key read (the terminal went), or at
    // the end of a day (a stop was asked for).
    virtual void keysEnded(const std::string& reason, bool atKeyRead) = 0;
};

// The machine as the game sees it: a text screen, a DOS-style key stream,
// a speaker and a clock to wait on.
class Console {
  public:
    virtual ~Console() = default;

    // Show the buffer. Called before every blocking key read and every delay.
    virtual void present(const TextBuffer& buffer) = 0;

    // Blocks until a key is there. A plain key is its character code (CP437);
    // an extended key arrives as 0 followed by its scan code
    // (Up 72, Down 80, Left 75, Right 77, Home 71, End 79, Del 83, F1 59).
    // Return 13, Escape 27, Backspace 8, Tab 9, Space 32.
    // Throws TerminalLost once no key can come, except within a DayInProgress.
    uint8_t readByte();

    // What a window or a page shows of the game outside its screen, such as its
    // title: the company's name (UTF-8, empty while no game runs) and the
    // day's date "DD.MM.YYYY". Told again whenever either changes.
    virtual void caption(const std::string& company, const std::string& date) {
        (void)company;
        (void)date;
    }

    // The keys this console handles itself, listed in the game's key help
    // after the game's own. None unless a front end has some.
    virtual std::vector<OwnKey> ownKeys() const { return {}; }

    virtual void tone(int hz) = 0;
    virtual void silence() = 0;
    virtual void delay(int ms) = 0;

    // The error beep: a wrong key, a refused entry. The PC sounds
    // kErrorBeepHz for kErrorBeepMs; a machine with only a bell rings it.
    static constexpr int kErrorBeepHz = 2000;
    static constexpr int kErrorBeepMs = 50;
    virtual void errorBeep();

    // True while a day of the calendar runs: the game is between two of its
    // steps, not between two of the player's actions.
    bool dayInProgress() const { return openDays_ > 0; }

    // Every key read and the end of the keys go to `journal` as well (nullptr: nowhere).
    void setJournal(KeyJournal* journal) { journal_ = journal; }

    // True once a read has found that no key can come any more.
    bool lost() const { return lost_; }
    // The terminal went in a day that could not be finished: the game is not
    // between two actions and must not be saved.
    bool dayAbandoned() const { return dayAbandoned_; }

  protected:
    // The next byte of the key stream; throws TerminalLost when none can come.
    virtual uint8_t nextByte() = 0;
    // Why the program is to stop, when that was asked for while no key was
    // being read; nullptr otherwise.
    virtual const char* stopRequest() const { return nullptr; }

  private:
    friend class DayInProgress;
    int openDays_ = 0;
    int answeredWaits_ = 0;
    bool lost_ = false;
    bool dayAbandoned_ = false;
    std::string lostReason_;
    KeyJournal* journal_ = nullptr;
};

// One day of the calendar from its first step to its last. Should the terminal
// go while one of its news messages or report pages waits for Space, the waits
// answer themselves and the day runs to its end: a loaded game would otherwise
// miss the rest of that day's arrivals and payments. finish() then ends the run.
class DayInProgress {
  public:
    explicit DayInProgress(Console& console);
    ~DayInProgress();
    DayInProgress(const DayInProgress&) = delete;
    DayInProgress& operator=(const DayInProgress&) = delete;

    // The day is complete. Throws TerminalLost when the terminal went during it
    // or a stop was asked for while it ran.
    void finish();

  private:
    Console& console_;
    bool finished_ = false;
};
