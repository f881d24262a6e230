#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/rng.h"
#include "platform/slot_storage.h"

// Where the lines of a recording go. The front end writes each one out at once
// and whole, so a game cut off by a crash or a closed terminal leaves a
// recording up to its last key.
class RecordSink {
  public:
    virtual ~RecordSink() = default;
    virtual void writeLine(const std::string& line) = 0;  // without its '\n'
    // Why the lines can no longer be kept (a full disk), once that happened.
    virtual std::optional<std::string> failure() const { return std::nullopt; }
};

// Writes a recording of the game in the format of replay/recording.h: the
// front end passes every outside value through it (the seed, each reseed's
// entropy, the clock, the slot storage) and lets it follow the game, which
// brings the keys, the end of the keys and the month ends.
class Recorder : public KeyJournal, public CourseWatcher {
  public:
    Recorder(RecordSink& sink, std::string_view gameVersion);

    uint64_t seed(uint64_t value);
    Rng::EntropySource entropy(Rng::EntropySource source);
    // From now on the game's keys and months are recorded.
    void follow(Game& game);
    // The end of the game, with its state; once only.
    void finish();

    void keyRead(uint8_t byte) override;
    void keysEnded(const std::string& reason, bool atKeyRead) override;
    void monthClosed(const GameState& state) override;
    void dayEnded(const GameState& state) override;

  private:
    friend class RecordingStorage;
    friend class RecordingClock;
    void note(const std::string& line);
    int64_t today() const;

    RecordSink& sink_;
    Game* game_ = nullptr;
    bool finished_ = false;
    bool failureTold_ = false;
};

// A slot storage that records what `inner` answers.
class RecordingStorage : public SlotStorage {
  public:
    RecordingStorage(SlotStorage& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
    std::optional<std::string> unavailableReason() override;
    ReadResult read(const std::string& fileName, std::size_t maxBytes) override;
    WriteResult write(const std::string& fileName, std::string_view bytes) override;
    std::optional<std::string> location() override;

  private:
    SlotStorage& inner_;
    Recorder& recorder_;
    // What the recording already tells of each file: a read that finds the same
    // bytes needs no copy of them.
    std::map<std::string, std::string> known_;
};

// A clock that records what `inner` reads.
class RecordingClock : public Clock {
  public:
    RecordingClock(Clock& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}
    int64_t now() override;
    int32_t utcOffsetAt(int64_t secondsSince1970) override;

  private:
    Clock& inner_;
    Recorder& recorder_;
};
