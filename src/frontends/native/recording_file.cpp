/*
 * Writes a recording to disk line by line with plain POSIX calls and reads a whole one back into
 * memory. The writer keeps its first failure and ignores every later line, so a caller can ask for
 * it once the game is over.
 */
#include "frontends/native/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "replay/recording.h"

FileRecordSink::~FileRecordSink() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileRecordSink::open(const std::string& path, std::string& error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void FileRecordSink::writeLine(const std::string& line) {
    if (fd_ < 0 || failure_) return;
    // The newline joins the line first, so that one write normally carries both; the loop only
    // matters after a short or interrupted write.
    const std::string whole = line + "\n";
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(fd_, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            failure_ = std::strerror(n < 0 ? errno : ENOSPC);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> readRecordingFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": keine gewöhnliche Datei";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            // Checked after each append, so the text passes the limit by at most one buffer.
            if (text.size() > kMaxRecordingBytes) {
                error = path + ": zu groß für eine Aufzeichnung";
                break;
            }
        }
    }
    ::close(fd);
    // Decides success by the string alone, so error must be empty on entry; text read before a
    // failure is dropped.
    if (!error.empty()) return std::nullopt;
    return text;
}
