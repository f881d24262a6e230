/*
 * Writes a recording to disk line by line and reads one back in pieces, on bare POSIX descriptors.
 * The sink works in two steps: open() checks the path and leaves the disk as it was, then start()
 * creates or empties the file, and lines are dropped until that has happened. Both classes open
 * through one helper that accepts regular files only, and each closes its descriptor on
 * destruction.
 */
#include "frontends/native/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* kNotAFile = "keine gewöhnliche Datei";

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opened without waiting (a FIFO would block open(2) until its other end
// comes), and kept only when it is a regular file; then it blocks as usual.
int openRegular(const std::string& path, int flags, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        // ENXIO is what a write-only, non-blocking open of a FIFO without a reader reports, so it
        // is worded as the wrong kind of file.
        error = path + ": " + (errno == ENXIO ? kNotAFile : std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": " + kNotAFile;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

FileRecordSink::~FileRecordSink() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileRecordSink::open(const std::string& path, std::string& error) {
    path_ = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = path + ": " + kNotAFile;
            return false;
        }
        // Opened without O_TRUNC, so the old contents survive until start().
        fd_ = openRegular(path, O_WRONLY, error);
        return fd_ >= 0;
    }
    if (errno != ENOENT) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (::access(folderOf(path).c_str(), W_OK | X_OK) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileRecordSink::start(std::string& error) {
    // An existing file is already open from open(); only a new path is created here.
    if (fd_ < 0) fd_ = openRegular(path_, O_WRONLY | O_CREAT, error);
    if (fd_ < 0) return false;
    if (::ftruncate(fd_, 0) != 0) {
        error = path_ + ": " + std::strerror(errno);
        return false;
    }
    started_ = true;
    return true;
}

void FileRecordSink::writeLine(const std::string& line) {
    if (fd_ < 0 || !started_ || failure_) return;
    const std::string whole = line + "\n";
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(fd_, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is reported instead. The first
            // failure is kept and ends all later writing.
            failure_ = std::strerror(n < 0 ? errno : ENOSPC);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

RecordingFile::~RecordingFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RecordingFile::open(const std::string& path, std::string& error) {
    path_ = path;
    fd_ = openRegular(path, O_RDONLY, error);
    return fd_ >= 0;
}

bool RecordingFile::rewind(std::string& error) {
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        error = path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Returns the number of bytes read, 0 at the end of the file, or -1 with `error` set; an
// interrupted read is repeated.
long RecordingFile::read(char* buffer, std::size_t size, std::string& error) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = path_ + ": " + std::strerror(errno);
        return static_cast<long>(n);
    }
}
