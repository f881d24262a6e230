#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "replay/recorder.h"
#include "state/save_slots.h"
#include "support/memory_storage.h"

// A game played through its screens by a script, from the title page on, the
// way the program plays it (programMain with the slot files), and recorded.
// The script is a list of steps; each step queues the keys of what the player
// does next once the game has read every key queued before. A step may ask to
// be run again (return false), so it can wait for a day or answer the month's
// report pages until the game is where it wants.
class PlayedGame {
  public:
    using Step = std::function<bool(PlayedGame&)>;

    explicit PlayedGame(uint64_t seed);

    // Plays every step, then closes the terminal (`closeAtEnd`) or ends the
    // program with the code "exit". Returns the recording's text.
    std::string play(const std::vector<Step>& steps, bool closeAtEnd);

    const GameState& state() const { return game_.state; }
    // The screen the player sees now, as UTF-8 rows.
    std::string screen() const;
    // Each step is shown with its screen on stderr.
    bool verbose = false;
    MemoryStorage& storage() { return storage_; }

    // The terminal goes once the keys queued so far are read: between days
    // that is a stop request, in a key wait the loss of the terminal.
    void closeAfterQueuedKeys() { console_.closeAfterKeys(); }
    HeadlessConsole& console() { return console_; }

    // Key helpers.
    void type(const std::string& utf8Text);
    void key(uint8_t code) { console_.pushByte(code); }
    void ext(uint8_t scanCode) { console_.pushExtended(scanCode); }
    void enter() { key(Key::Return); }
    void escape() { key(Key::Escape); }
    void down(int times);
    void line(const std::string& utf8Text);
    // The main menu's DIREKTWAHL, then the code.
    void direct(const std::string& code);
    void choose(int entry);

  private:
    class Sink : public RecordSink {
      public:
        void writeLine(const std::string& line) override { text += line + "\n"; }
        std::string text;
    };

    Sink sink_;
    Recorder recorder_;
    MemoryStorage storage_;
    SteppingClock clock_;
    RecordingStorage recordedStorage_;
    RecordingClock recordedClock_;
    uint64_t entropy_ = 0;
    Rng rng_;
    SlotFiles saves_;
    struct Keys : HeadlessConsole {
        PlayedGame* owner = nullptr;
        uint8_t nextByte() override;
    } console_;
    Game game_;
    const std::vector<Step>* steps_ = nullptr;
    std::size_t step_ = 0;
    std::size_t keysRead_ = 0;
    bool closeAtEnd_ = false;
    bool ended_ = false;
};

// The steps every scripted game is made of.
namespace playedSteps {
// Queues its keys once.
PlayedGame::Step once(std::function<void(PlayedGame&)> keys);
// F1 in the main menu; a month's turn brings its six report pages.
void nextDay(PlayedGame& p);
// Days on, until the day with that number.
PlayedGame::Step daysUntil(int day);
// SY50: news messages off (they are a switch), so days run without waiting for Space.
PlayedGame::Step messagesOff();
}  // namespace playedSteps
