/*
 * Turns slot numbers into file names and moves games between the state and the storage. Saving
 * goes from state to text to file; loading reads the bytes and parses them. Both leave the bytes
 * and their summary in known_, which slotSummary uses to avoid parsing the same text twice. The
 * file itself is still read for each summary, so known_ saves the parsing but not the reading.
 */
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
    auto text = saveText(state, savedAt, result.error);
    // The reason is already in result.error and ok is still false; neither the storage nor known_
    // has been touched.
    if (!text) return result;
    SlotStorage::WriteResult written = storage_.write(slotFileName(slot), *text);
    result.ok = written.ok;
    result.error = std::move(written.error);
    if (written.ok) {
        Known known{std::move(*text), {}};
        known.summary.status = SlotSummary::Status::Used;
        known.summary.companyName = state.companyName;
        known.summary.dayNumber = state.dayNumber;
        known.summary.capital = state.capital;
        known.summary.savedAt = savedAt;
        known_[static_cast<std::size_t>(slot)] = std::move(known);
    }
    return result;
}

SaveResult SlotFiles::save(const GameState& state, int slot) {
    return save(state, slot, clock_.now());
}

// Gives the bytes, or nullopt with the reason in failed.error. `free` separates a vacant slot from
// one that is invalid or could not be read.
std::optional<std::string> SlotFiles::readBytes(int slot, LoadResult& failed, bool& free) {
    free = false;
    if (!validSlot(slot)) {
        failed.error = kInvalidSlot;
        return std::nullopt;
    }
    SlotStorage::ReadResult file = storage_.read(slotFileName(slot), kMaxSaveFileBytes);
    switch (file.status) {
        case SlotStorage::ReadResult::Status::Free:
            free = true;
            failed.error = "Dieser Platz ist frei.";
            break;
        case SlotStorage::ReadResult::Status::Failed:
            failed.error = std::move(file.error);
            break;
        case SlotStorage::ReadResult::Status::Read:
            return std::move(file.bytes);
    }
    // Reached when the slot is free or its read failed; the remembered bytes no longer stand for
    // anything that was read.
    known_[static_cast<std::size_t>(slot)].reset();
    return std::nullopt;
}

void SlotFiles::remember(int slot, std::string bytes, const LoadResult& loaded) {
    Known known{std::move(bytes), {}};
    if (loaded.state) {
        known.summary.status = SlotSummary::Status::Used;
        known.summary.companyName = loaded.state->companyName;
        known.summary.dayNumber = loaded.state->dayNumber;
        known.summary.capital = loaded.state->capital;
        known.summary.savedAt = loaded.savedAt;
    } else {
        known.summary.status = SlotSummary::Status::Damaged;
        known.summary.error = loaded.error;
    }
    known_[static_cast<std::size_t>(slot)] = std::move(known);
}

LoadResult SlotFiles::load(int slot) {
    LoadResult result;
    bool free = false;
    auto bytes = readBytes(slot, result, free);
    if (!bytes) return result;
    // Parsed even when the bytes are known, because known_ holds a summary and not the state.
    result = parseSaveText(*bytes);
    remember(slot, std::move(*bytes), result);
    return result;
}

SlotSummary SlotFiles::slotSummary(int slot) {
    LoadResult failed;
    bool free = false;
    auto bytes = readBytes(slot, failed, free);
    if (!bytes) return summaryOf(std::move(failed), free);
    // A reference into the array, so after remember() it shows the new entry. An empty entry is
    // therefore filled by the time its summary is copied below.
    auto& known = known_[static_cast<std::size_t>(slot)];
    if (!known || known->bytes != *bytes) {
        const LoadResult loaded = parseSaveText(*bytes);
        remember(slot, std::move(*bytes), loaded);
    }
    SlotSummary summary = known->summary;
    // The offset is asked for the moment of saving, not for now: a save made in winter keeps its
    // winter time when listed in summer.
    if (summary.status == SlotSummary::Status::Used)
        summary.utcOffset = clock_.utcOffsetAt(summary.savedAt);
    return summary;
}

std::optional<std::string> SlotFiles::folder() {
    return storage_.location();
}
