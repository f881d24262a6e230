#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/native/system_clock.h"
#include "platform/slot_storage.h"
#include "state/save_slots.h"

// The slot files in the player's data folder: $XDG_DATA_HOME/kalmeranto/ (default
// ~/.local/share/kalmeranto/), shared by every edition that runs on this machine.

// The folder of the saves, computed from the environment at the moment of the call.
std::optional<std::string> saveDirectory(std::string& error);

// Each file is written atomically: a temporary file in the same folder, flushed
// and synced, renamed over the slot file, the folder synced. On failure the old
// file is untouched. Left-over temporary files of earlier, interrupted saves are
// removed once no game is writing them. Several games may share the folder.
class FolderSlotStorage : public SlotStorage {
  public:
    std::optional<std::string> unavailableReason() override;
    ReadResult read(const std::string& fileName, std::size_t maxBytes) override;
    WriteResult write(const std::string& fileName, std::string_view bytes) override;
    std::optional<std::string> location() override;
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

namespace detail {
// Built before the SlotFiles that use them.
struct FolderAndClock {
    FolderSlotStorage folderStorage;
    SystemClock systemClock;
};
}  // namespace detail

// The slot files of the data folder, stamped by the system clock: what every
// edition that runs as a program on this machine saves into.
class FolderSaves : private detail::FolderAndClock, public SlotFiles {
  public:
    FolderSaves() : SlotFiles(folderStorage, systemClock) {}
};
