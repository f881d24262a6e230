#include "state/save_slots.h"

#include <utility>

namespace {
constexpr const char* kInvalidSlot = "Ungültiger Spielstand-Platz.";
}

std::string slotFileName(int slot) {
    return slot == kAutosaveSlot ? "autosave.json" : "spielstand" + std::to_string(slot) + ".json";
}

std::optional<std::string> SlotFiles::unavailableReason() {
    return storage_.unavailableReason();
}

SaveResult SlotFiles::save(const GameState& state, int slot, int64_t savedAt) {
    SaveResult result;
    if (!validSlot(slot)) {
        result.error = kInvalidSlot;
        return result;
    }
    const auto text = saveText(state, savedAt, result.error);
    if (!text) return result;
    SlotStorage::WriteResult written = storage_.write(slotFileName(slot), *text);
    result.ok = written.ok;
    result.error = std::move(written.error);
    return result;
}

SaveResult SlotFiles::save(const GameState& state, int slot) {
    return save(state, slot, clock_.now());
}

LoadResult SlotFiles::read(int slot, bool& free) {
    free = false;
    LoadResult result;
    if (!validSlot(slot)) {
        result.error = kInvalidSlot;
        return result;
    }
    SlotStorage::ReadResult file = storage_.read(slotFileName(slot), kMaxSaveFileBytes);
    switch (file.status) {
        case SlotStorage::ReadResult::Status::Free:
            free = true;
            result.error = "Dieser Platz ist frei.";
            return result;
        case SlotStorage::ReadResult::Status::Failed:
            result.error = std::move(file.error);
            return result;
        case SlotStorage::ReadResult::Status::Read:
            break;
    }
    return parseSaveText(file.bytes);
}

LoadResult SlotFiles::load(int slot) {
    bool free = false;
    return read(slot, free);
}

SlotSummary SlotFiles::slotSummary(int slot) {
    bool free = false;
    LoadResult loaded = read(slot, free);
    SlotSummary summary = summaryOf(std::move(loaded), free);
    if (summary.status == SlotSummary::Status::Used)
        summary.utcOffset = clock_.utcOffsetAt(summary.savedAt);
    return summary;
}

std::optional<std::string> SlotFiles::folder() {
    return storage_.location();
}
