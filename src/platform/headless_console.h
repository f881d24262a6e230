#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// Thrown by readByte when the key script has run out: tells a test that the
// program was still waiting for the player, unlike a normal end.
struct ScriptExhausted {};

// A console for tests and benchmarks: keys come from a script, tones and delays
// are recorded on a virtual clock, every presented buffer is kept.
class HeadlessConsole : public Console {
  public:
    struct ToneEvent {
        int hz;     // 0 = silence
        long atMs;  // virtual time when it started
        bool operator==(const ToneEvent&) const = default;
    };

    struct Caption {
        std::string company;
        std::string date;
        bool operator==(const Caption&) const = default;
    };

    void present(const TextBuffer& buffer) override;
    void caption(const std::string& company, const std::string& date) override {
        captions_.push_back({company, date});
    }
    void tone(int hz) override;
    void silence() override;
    void delay(int ms) override;

    void pushByte(uint8_t byte) { keys_.push_back(byte); }
    // Queue CP437 text, one byte per key.
    void pushText(std::string_view cp437Text);
    void pushExtended(uint8_t scanCode);  // 0, scanCode
    std::size_t pendingKeys() const { return keys_.size(); }
    // The terminal goes away once the keys queued so far have been read: a
    // read then fails, and between days the loss is seen as a stop request.
    void closeAfterKeys() { closeWhenRead_ = true; }

    const TextBuffer& screen() const { return last_; }
    const std::vector<TextBuffer>& presented() const { return frames_; }
    void keepFrames(bool keep) { keepFrames_ = keep; }

    const std::vector<Caption>& captions() const { return captions_; }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    const std::vector<int>& delays() const { return delays_; }
    long virtualTimeMs() const { return clockMs_; }
    void clearRecords();

  protected:
    uint8_t nextByte() override;
    const char* stopRequest() const override;

  private:
    std::deque<uint8_t> keys_;
    bool closeWhenRead_ = false;
    TextBuffer last_;
    std::vector<TextBuffer> frames_;
    bool keepFrames_ = false;
    std::vector<Caption> captions_;
    std::vector<ToneEvent> tones_;
    std::vector<int> delays_;
    long clockMs_ = 0;
};
