#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "state/save_service.h"

// Saved games on the disk: one file per slot in $XDG_DATA_HOME/kalmeranto/ (default
// ~/.local/share/kalmeranto/). File names are fixed by the slot number; nothing the
// player types reaches a path.

// The folder of the saves, computed from the environment at the moment of the call.
std::optional<std::string> saveDirectory(std::string& error);
std::string slotFileName(int slot);  // "spielstand1.json" .. "spielstand9.json", "autosave.json"

// The saves of the player's folder. Each slot is written atomically: a temporary
// file in the same folder, flushed and synced, renamed over the slot file, the
// folder synced. On failure the old file is untouched. Left-over temporary files
// of earlier, interrupted saves are removed once no game is writing them.
class SlotFiles : public SaveService {
  public:
    std::optional<std::string> unavailableReason() override;
    SaveResult save(const GameState& state, int slot) override;
    SaveResult save(const GameState& state, int slot, int64_t savedAt);
    LoadResult load(int slot) override;
    SlotSummary slotSummary(int slot) override;
    std::optional<std::string> folder() override;
};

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
    virtual int flock(int fd, int operation);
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
