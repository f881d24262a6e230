/*
 * A slot holds the text saveText made, and load parses it afresh, so tests exercise the conversion
 * both ways; save wraps write to log whatever refusal comes out of it.
 */
#include "support/memory_saves.h"

SaveResult MemorySaves::save(const GameState& state, int slot) {
    SaveResult result = write(state, slot);
    if (!result.ok) refusals_.push_back(result.error);
    return result;
}

SaveResult MemorySaves::write(const GameState& state, int slot) {
    SaveResult result;
    if (!validSlot(slot)) {
        result.error = "Ungültiger Spielstand-Platz.";
        return result;
    }
    if (unavailable_) {
        result.error = *unavailable_;
        return result;
    }
    const auto text = saveText(state, nextStamp_, result.error);
    if (!text) return result;
    // Tested after the conversion, so a state that can't be converted reports its own error. A
    // refusal here leaves the stamp and the slot's old text as they were.
    if (failure_) {
        result.error = *failure_;
        return result;
    }
    nextStamp_ += 60;
    texts_[slot] = *text;
    ++written_;
    result.ok = true;
    return result;
}

LoadResult MemorySaves::load(int slot) {
    const auto it = texts_.find(slot);
    if (it == texts_.end()) {
        LoadResult free;
        free.error = "Dieser Platz ist frei.";
        return free;
    }
    return parseSaveText(it->second);
}

SlotSummary MemorySaves::slotSummary(int slot) {
    const bool free = !holds(slot);
    return summaryOf(load(slot), free);
}
