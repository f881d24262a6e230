#include "platform/console.h"

#include "platform/key_codes.h"

namespace {
// Every wait within a day is a wait for Space. A day with more than this many
// has a wait that Space does not end, and answering it would never finish: even
// every list of the game arriving on one day brings fewer than 1,500 messages.
constexpr int kMostAnsweredWaits = 100'000;
}  // namespace

void Console::errorBeep() {
    tone(kErrorBeepHz);
    delay(kErrorBeepMs);
    silence();
}

uint8_t Console::readByte() {
    if (!lost_) {
        try {
            const uint8_t byte = nextByte();
            if (journal_) journal_->keyRead(byte);
            return byte;
        } catch (const TerminalLost& e) {
            lost_ = true;
            lostReason_ = e.what();
            if (journal_) journal_->keysEnded(lostReason_, true);
        }
    }
    if (openDays_ > 0 && answeredWaits_ < kMostAnsweredWaits) {
        ++answeredWaits_;
        return Key::Space;
    }
    throw TerminalLost(lostReason_);
}

DayInProgress::DayInProgress(Console& console) : console_(console) {
    if (console_.openDays_++ == 0) console_.answeredWaits_ = 0;
}

DayInProgress::~DayInProgress() {
    --console_.openDays_;
    if (!finished_ && console_.lost_) console_.dayAbandoned_ = true;
}

void DayInProgress::finish() {
    finished_ = true;
    if (!console_.lost_) {
        const char* request = console_.stopRequest();
        if (request == nullptr) return;
        console_.lost_ = true;
        console_.lostReason_ = request;
        if (console_.journal_) console_.journal_->keysEnded(console_.lostReason_, false);
    }
    throw TerminalLost(console_.lostReason_);
}
