/*
 * Hands typed keys out in arrival order, byte by byte or whole.
 */
#include "platform/key_queue.h"

bool KeyQueue::push(DosKey key) {
    if (keys_.size() >= kTypeAheadKeys) return false;
    keys_.push_back(key);
    return true;
}

uint8_t KeyQueue::nextByte() {
    if (scanCodeDue_) {
        const uint8_t scanCode = *scanCodeDue_;
        scanCodeDue_.reset();
        return scanCode;
    }
    const DosKey key = keys_.front();
    keys_.pop_front();
    if (!key.extended) return key.code;
    // The key has already left the deque, so its second byte is kept here: Up reads as 0, then 72.
    scanCodeDue_ = key.code;
    return 0;
}

std::optional<DosKey> KeyQueue::takeKey() {
    // While a scan code is due, the front is already the following key.
    if (scanCodeDue_ || keys_.empty()) return std::nullopt;
    const DosKey key = keys_.front();
    keys_.pop_front();
    return key;
}
