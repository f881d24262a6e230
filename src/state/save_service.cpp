/*
 * Supplies the parts of a save service that are the same wherever saves are kept: an autosave that
 * turns exceptions into a failed result, the check of a slot number, and the step from a load
 * result to a slot-list entry.
 */
#include "state/save_service.h"

#include <new>
#include <utility>

SaveResult SaveService::autosave(const GameState& state) noexcept {
    try {
        return save(state, kAutosaveSlot);
    } catch (const std::bad_alloc&) {
        return {false, "Nicht genug Speicher zum Sichern."};
    } catch (...) {
        return {false, "Unerwarteter Fehler beim Sichern."};
    }
}

bool validSlot(int slot) {
    return slot >= kAutosaveSlot && slot <= kSaveSlots;
}

SlotSummary summaryOf(LoadResult loaded, bool free) {
    SlotSummary summary;
    // Tested before the state: a free slot has no state either and would otherwise be listed as
    // damaged.
    if (free) return summary;
    if (!loaded.state) {
        summary.status = SlotSummary::Status::Damaged;
        summary.error = std::move(loaded.error);
        return summary;
    }
    summary.status = SlotSummary::Status::Used;
    summary.companyName = loaded.state->companyName;
    summary.dayNumber = loaded.state->dayNumber;
    summary.capital = loaded.state->capital;
    summary.savedAt = loaded.savedAt;
    return summary;
}
