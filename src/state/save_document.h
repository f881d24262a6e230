#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

// The text of a saved game: a JSON document with a format name, a version, the
// time of saving, a checksum and every field of the game state. Where the text is
// kept (slot files, memory) is not its concern. All messages are German and meant
// for the player's screen.

constexpr std::string_view kSaveFormatName = "KALMERANTO 1993 Spielstand";
// Every format we ever shipped stays readable; a newer one is refused.
constexpr int kSaveFormatVersion = 1;

// Larger files are not ours; this keeps a stray file from eating the memory.
constexpr std::size_t kMaxSaveFileBytes = 8u << 20;

struct SaveResult {
    bool ok = false;
    std::string error;  // why not, for the player
};

struct LoadResult {
    std::optional<GameState> state;
    int64_t savedAt = 0;  // seconds since 1970, UTC
    std::string error;    // why not, for the player
};

// The JSON text of a save. Refuses (empty optional, `error` set) a state that it
// could not read back, so a written save always loads.
std::optional<std::string> saveText(const GameState& state, int64_t savedAt, std::string& error);

// Why a save of this state would be refused on loading (as saveText's error
// after "Ungültiger Spielzustand: "), or nullopt: the loader's checks without
// writing the text, quick enough to ask every day.
std::optional<std::string> stateRefusal(const GameState& state);

// Reads and validates a save's text completely; nothing is returned unless every
// check passed.
LoadResult parseSaveText(std::string_view text);

// CRC-32 (IEEE) of the bytes: the checksum a save carries of its compact form.
uint32_t crc32(std::string_view bytes);

// The checksum of everything a save holds of the state (CRC-32 of its compact
// form), without the checks of saving: what tells two games apart.
uint32_t stateChecksum(const GameState& state);

// The entries of the save's field list, in their order: each field, and each
// list as one entry with its count and records.
const std::vector<std::string>& stateFieldNames();

// The state checksum, and one digest byte for each entry of stateFieldNames():
// two games whose checksums differ are told apart by the entries whose bytes
// differ (an entry that differs keeps its byte in one case of 256).
struct StateDigest {
    uint32_t checksum = 0;
    std::string fields;
};
StateDigest stateDigest(const GameState& state);

// Parses a save's text and writes it back with a fresh checksum, every value kept:
// for editing a save by hand (and for tests that build damaged saves).
std::optional<std::string> resealSaveText(std::string_view text);

// "22.12.2026 14:05": the moment of saving in local time, `utcOffset` seconds ahead of UTC.
std::string savedAtText(int64_t savedAt, int32_t utcOffset);
