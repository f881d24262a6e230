#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"

// Saved games: one JSON file per slot in $XDG_DATA_HOME/kalmeranto/ (default
// ~/.local/share/kalmeranto/). Slots 1..9 are the player's, slot 0 is the autosave.
// File names are fixed by the slot number; nothing the player types reaches a path.
// All messages are German and meant for the player's screen.

constexpr int kSaveSlots = 9;
constexpr int kAutosaveSlot = 0;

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

// Reads and validates a save's text completely; nothing is returned unless every
// check passed.
LoadResult parseSaveText(std::string_view text);

// Parses a save's text and writes it back with a fresh checksum, every value kept:
// for editing a save by hand (and for tests that build damaged saves).
std::optional<std::string> resealSaveText(std::string_view text);

// The folder of the saves, computed from the environment at the moment of the call.
std::optional<std::string> saveDirectory(std::string& error);
std::string slotFileName(int slot);  // "spielstand1.json" .. "spielstand9.json", "autosave.json"

// Writes the slot atomically: a temporary file in the same folder, flushed and
// synced, renamed over the slot file, the folder synced. On failure the old file
// is untouched. Left-over temporary files of earlier, interrupted saves are removed.
SaveResult saveGame(const GameState& state, int slot, int64_t savedAt);
SaveResult saveGame(const GameState& state, int slot);  // stamped with the current time

LoadResult loadGame(int slot);

// What a slot list shows about one slot.
struct SlotSummary {
    enum class Status { Free, Used, Damaged };
    Status status = Status::Free;
    ScreenText companyName;
    int dayNumber = 0;
    double capital = 0;
    int64_t savedAt = 0;
    std::string error;  // for a damaged slot: why it cannot be loaded
};
SlotSummary slotSummary(int slot);

// Saves into the autosave slot; silent, never throws. Errors are dropped: the
// autosave is a safety net and must not stop the game.
void autosaveGame(const GameState& state) noexcept;

// "22.12.2026 14:05" in local time.
std::string savedAtText(int64_t savedAt);
int64_t currentTime();

// The system calls of the save path, replaceable so tests can make each one fail
// the way a full disk or a broken device does. They behave like their POSIX
// namesakes: -1 and errno on failure.
class SaveFileSystem {
  public:
    virtual ~SaveFileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t count);
    virtual ssize_t write(int fd, const void* buffer, std::size_t count);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int mkdir(const char* path, mode_t mode);
};

SaveFileSystem& saveFileSystem();

// Routes the save path through `fs` for the lifetime of the object.
class ScopedSaveFileSystem {
  public:
    explicit ScopedSaveFileSystem(SaveFileSystem& fs);
    ~ScopedSaveFileSystem();
    ScopedSaveFileSystem(const ScopedSaveFileSystem&) = delete;
    ScopedSaveFileSystem& operator=(const ScopedSaveFileSystem&) = delete;

  private:
    SaveFileSystem* previous_;
};
