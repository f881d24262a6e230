/*
 * Plays queued bytes as the keyboard and records output against a clock that only delay()
 * advances, so nothing really waits. Console::readByte() takes its keys from nextByte(), and
 * DayInProgress::finish() asks stopRequest() when a day ends. Both report the closed terminal only
 * once the queue is empty.
 */
#include "platform/headless_console.h"

void HeadlessConsole::present(const TextBuffer& buffer) {
    last_ = buffer;
    if (keepFrames_) frames_.push_back(buffer);
}

namespace {
constexpr const char* kGone = "Das Terminal ist weg.";
}

uint8_t HeadlessConsole::nextByte() {
    // Console::readByte() catches TerminalLost but not ScriptExhausted, so a script that runs out
    // ends even a running day.
    if (keys_.empty() && closeWhenRead_) throw TerminalLost(kGone);
    if (keys_.empty()) throw ScriptExhausted{};
    const uint8_t b = keys_.front();
    keys_.pop_front();
    return b;
}

const char* HeadlessConsole::stopRequest() const {
    return keys_.empty() && closeWhenRead_ ? kGone : nullptr;
}

void HeadlessConsole::tone(int hz) {
    tones_.push_back({hz, clockMs_});
}
void HeadlessConsole::silence() {
    tones_.push_back({0, clockMs_});
}

void HeadlessConsole::delay(int ms) {
    delays_.push_back(ms);
    clockMs_ += ms;
}

void HeadlessConsole::pushText(std::string_view cp437Text) {
    for (char c : cp437Text) keys_.push_back(static_cast<uint8_t>(c));
}

void HeadlessConsole::pushExtended(uint8_t scanCode) {
    keys_.push_back(0);
    keys_.push_back(scanCode);
}

void HeadlessConsole::clearRecords() {
    // The virtual clock and the kept frames stay, so later tones carry on from the time reached.
    tones_.clear();
    delays_.clear();
}
