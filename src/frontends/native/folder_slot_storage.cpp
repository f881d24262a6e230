#include "frontends/native/folder_slot_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "state/save_slots.h"

namespace {

SaveFileSystem gPosixFileSystem;
SaveFileSystem* gFileSystem = &gPosixFileSystem;

std::string errnoText(int e) {
    switch (e) {
        case ENOSPC:
            return "Kein Platz mehr auf dem Datenträger";
        case EFBIG:
            return "Die Datei wird größer, als die Dateigröße-Grenze erlaubt";
        case EDQUOT:
            return "Speicherkontingent erschöpft";
        case EIO:
            return "Ein-/Ausgabefehler des Datenträgers";
        case EACCES:
        case EPERM:
            return "Keine Berechtigung";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt";
        case EISDIR:
            return "An Stelle der Datei liegt ein Ordner";
        case ENOTDIR:
            return "Ein Teil des Pfads ist kein Ordner";
        case ENOENT:
            return "Datei oder Ordner nicht gefunden";
        case ENAMETOOLONG:
            return "Der Pfad ist zu lang";
        case ELOOP:
            return "Zu viele symbolische Verknüpfungen";
        case EMFILE:
        case ENFILE:
            return "Zu viele offene Dateien";
        case ENOMEM:
            return "Nicht genug Speicher";
        default:
            return "Systemfehler " + std::to_string(e);
    }
}

constexpr const char* kTooLarge = "Die Datei ist zu groß für einen Spielstand.";

std::string failure(const char* step) {
    return errnoText(errno) + " (" + step + ")";
}

// Creates the folder and any missing parents, owner-only as a data folder should be.
bool ensureDirectory(const std::string& dir, std::string& error) {
    SaveFileSystem& fs = saveFileSystem();
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        const std::string prefix = dir.substr(0, pos);
        if (fs.mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = failure("Ordner anlegen");
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, std::string_view text) {
    SaveFileSystem& fs = saveFileSystem();
    while (!text.empty()) {
        const ssize_t n = fs.write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Temporary files are "<slot file>.tmp.<pid>[.<n>]"; a kill can leave one behind.
// Its writer holds a lock on it for as long as it writes, so a file nobody holds
// locked was left by a game that is gone; the kernel lets go of the locks of a
// killed game.
bool isTemporaryName(const std::string& name) {
    for (int slot = kAutosaveSlot; slot <= kSaveSlots; ++slot)
        if (name.rfind(slotFileName(slot) + ".tmp.", 0) == 0) return true;
    return false;
}

void removeLeftovers(const std::string& dir) {
    SaveFileSystem& fs = saveFileSystem();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().string())) continue;
        const std::string path = it->path().string();
        const int fd = fs.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
        if (fd < 0) continue;
        // Another game is writing it right now: not ours to touch.
        if (fs.flock(fd, LOCK_EX | LOCK_NB) == 0) fs.unlink(path.c_str());
        fs.close(fd);
    }
}

// The temporary file, open for writing, and a second descriptor holding its lock
// until the file has its final name.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    int lockFd = -1;
};

void closeQuietly(int& fd) {
    if (fd >= 0) saveFileSystem().close(fd);
    fd = -1;
}

// Creates the file under a name no other game uses and locks it. Between creating
// and locking, another game's clean-up may take it for a leftover and remove it;
// the lock then holds a file without a name, which is noticed, and a new one made.
bool createTemporaryFile(const std::string& finalPath, TemporaryFile& t, std::string& error) {
    SaveFileSystem& fs = saveFileSystem();
    const std::string base = finalPath + ".tmp." + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.path = attempt == 0 ? base : base + "." + std::to_string(attempt);
        t.fd = fs.open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (t.fd < 0) {
            // Another machine's game with our process number, sharing the folder.
            if (errno == EEXIST) continue;
            error = failure("Datei anlegen");
            return false;
        }
        t.lockFd = fs.open(t.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
        if (t.lockFd < 0 && errno != ENOENT) {
            error = failure("Datei anlegen");
            closeQuietly(t.fd);
            fs.unlink(t.path.c_str());
            return false;
        }
        // A folder without locks (some network disks) still saves: other games then
        // cannot take the lock either and leave the file alone.
        if (t.lockFd >= 0)
            while (fs.flock(t.lockFd, LOCK_EX) != 0 && errno == EINTR) {
            }
        struct stat info {};
        if (t.lockFd >= 0 && fs.fstat(t.lockFd, &info) == 0 && info.st_nlink > 0) return true;
        closeQuietly(t.lockFd);
        closeQuietly(t.fd);
    }
    errno = EEXIST;
    error = failure("Datei anlegen");
    return false;
}

SlotStorage::WriteResult writeSlotFile(const std::string& dir, const std::string& fileName,
                                       std::string_view text) {
    SaveFileSystem& fs = saveFileSystem();
    SlotStorage::WriteResult result;
    if (!ensureDirectory(dir, result.error)) return result;
    removeLeftovers(dir);

    const std::string finalPath = dir + "/" + fileName;
    TemporaryFile temp;
    if (!createTemporaryFile(finalPath, temp, result.error)) return result;
    auto giveUp = [&](const char* step) {
        result.error = failure(step);
        closeQuietly(temp.fd);
        fs.unlink(temp.path.c_str());
        closeQuietly(temp.lockFd);
        return result;
    };
    if (!writeAll(temp.fd, text)) return giveUp("Schreiben");
    if (fs.fsync(temp.fd) != 0) return giveUp("Sichern");
    const int fd = temp.fd;
    temp.fd = -1;
    if (fs.close(fd) != 0) return giveUp("Schließen");
    if (fs.rename(temp.path.c_str(), finalPath.c_str()) != 0) return giveUp("Umbenennen");
    closeQuietly(temp.lockFd);
    // The rename is durable only once the folder is on the disk too.
    const int dirFd = fs.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) {
        result.error = failure("Ordner sichern");
        return result;
    }
    const bool synced = fs.fsync(dirFd) == 0;
    if (!synced) result.error = failure("Ordner sichern");
    fs.close(dirFd);
    result.ok = synced;
    return result;
}

// Reads a slot file whole, or says why not.
SlotStorage::ReadResult readSlotFile(const std::string& dir, const std::string& fileName,
                                     std::size_t maxBytes) {
    using Status = SlotStorage::ReadResult::Status;
    SlotStorage::ReadResult result;
    result.status = Status::Failed;
    SaveFileSystem& fs = saveFileSystem();
    const std::string path = dir + "/" + fileName;
    // Non-blocking, so a named pipe or a device in the slot's place cannot hold the
    // game up before fstat tells it from a save; a regular file reads the same.
    const int fd = fs.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            result.status = Status::Free;
        else
            result.error = failure("Öffnen");
        return result;
    }
    struct stat info {};
    if (fs.fstat(fd, &info) != 0) {
        result.error = failure("Öffnen");
    } else if (S_ISDIR(info.st_mode)) {
        result.error = "An Stelle der Datei liegt ein Ordner.";
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "Die Datei ist keine gewöhnliche Datei.";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.error = kTooLarge;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = fs.read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = failure("Lesen");
                break;
            }
            if (n == 0) break;
            result.bytes.append(buffer, static_cast<std::size_t>(n));
            if (result.bytes.size() > maxBytes) {
                result.error = kTooLarge;
                break;
            }
        }
    }
    fs.close(fd);
    if (result.error.empty()) {
        result.status = Status::Read;
    } else {
        result.bytes.clear();
    }
    return result;
}

}  // namespace

int SaveFileSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SaveFileSystem::read(int fd, void* buffer, std::size_t count) {
    return ::read(fd, buffer, count);
}
ssize_t SaveFileSystem::write(int fd, const void* buffer, std::size_t count) {
    return ::write(fd, buffer, count);
}
int SaveFileSystem::fsync(int fd) {
    return ::fsync(fd);
}
int SaveFileSystem::close(int fd) {
    return ::close(fd);
}
int SaveFileSystem::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int SaveFileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SaveFileSystem::unlink(const char* path) {
    return ::unlink(path);
}
int SaveFileSystem::mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
int SaveFileSystem::flock(int fd, int operation) {
    return ::flock(fd, operation);
}

SaveFileSystem& saveFileSystem() {
    return *gFileSystem;
}

ScopedSaveFileSystem::ScopedSaveFileSystem(SaveFileSystem& fs) : previous_(gFileSystem) {
    gFileSystem = &fs;
}
ScopedSaveFileSystem::~ScopedSaveFileSystem() {
    gFileSystem = previous_;
}

std::optional<std::string> saveDirectory(std::string& error) {
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else if (home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        error = "Kein Speicherort: HOME ist nicht gesetzt.";
        return std::nullopt;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/kalmeranto";
}

std::optional<std::string> FolderSlotStorage::unavailableReason() {
    std::string error;
    if (saveDirectory(error)) return std::nullopt;
    return error;
}

SlotStorage::ReadResult FolderSlotStorage::read(const std::string& fileName, std::size_t maxBytes) {
    ReadResult result;
    const auto dir = saveDirectory(result.error);
    if (!dir) {
        result.status = ReadResult::Status::Failed;
        return result;
    }
    return readSlotFile(*dir, fileName, maxBytes);
}

SlotStorage::WriteResult FolderSlotStorage::write(const std::string& fileName,
                                                  std::string_view bytes) {
    WriteResult result;
    const auto dir = saveDirectory(result.error);
    if (!dir) return result;
    return writeSlotFile(*dir, fileName, bytes);
}

std::optional<std::string> FolderSlotStorage::location() {
    std::string error;
    return saveDirectory(error);
}
