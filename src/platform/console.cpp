#include "platform/console.h"

#include "platform/key_codes.h"

namespace {
// Every wait within a day is a wait for Space. A day with more than this many
// has a wait that Space does not end, and answering it would never finish: even
// every list of the game arriving on one day brings fewer than 1,500 messages.
constexpr int kMostAnsweredWaits = 100'000;
}  // namespace

uint8_t Console::readByte() {
    if (!lost_) {
        try {
            return nextByte();
        } catch (const TerminalLost& e) {
            lost_ = true;
            lostReason_ = e.what();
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
    }
    throw TerminalLost(console_.lostReason_);
}
