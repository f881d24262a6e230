#pragma once

// What the parts of the save format share among themselves; not for the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/save_document.h"
#include "state/save_fields.h"

namespace saveFields {

// A check that failed while loading (or checking) a state: the player's message.
struct LoadFailure {
    std::string message;
};

[[noreturn]] inline void fail(std::string message) {
    throw LoadFailure{std::move(message)};
}

std::string rangeText(const IntRule& r);
std::string rangeText(const RealRule& r);
// Shortest form that reads back the same: 0.01, 100, 1e+30.
std::string numberText(double v);

// CRC-32 (IEEE) run over `bytes`: `c` runs from 0xFFFFFFFF and is inverted at the end.
uint32_t crcRun(uint32_t c, std::string_view bytes);

// The timestamp as ISO 8601 in UTC, so a save moved to another machine keeps it.
std::string isoText(int64_t t);
std::optional<int64_t> parseIso(const std::string& text);

// What single fields cannot tell: relations between fields. Throws LoadFailure.
void checkRelations(const GameState& s);

// The game's own saves read quickly (save_own_reader.cpp): true with `result`
// filled in, false for the full reader.
bool readOwnText(std::string_view text, LoadResult& result);

}  // namespace saveFields
