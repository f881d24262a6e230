#pragma once

#include <optional>
#include <string>

#include "replay/recorder.h"
#include "replay/recording.h"

// A recording on the disk. Each line goes out with one write of its own, no
// buffer in between: a game ended by SIGHUP, a crash or a kill leaves every
// line it had written.
class FileRecordSink : public RecordSink {
  public:
    FileRecordSink() = default;
    ~FileRecordSink() override;
    FileRecordSink(const FileRecordSink&) = delete;
    FileRecordSink& operator=(const FileRecordSink&) = delete;

    // Checks that the path can take a recording: a regular file, or a new one;
    // anything else (a FIFO, a device, a folder) is refused with its reason,
    // false and `error`. Nothing is created or emptied yet: the game may still
    // find that it cannot start.
    bool open(const std::string& path, std::string& error);
    // Creates or empties the file, once the game is sure to start; false and
    // `error` when it cannot.
    bool start(std::string& error);
    bool started() const { return started_; }
    void writeLine(const std::string& line) override;
    // Why a line could not be written, once one could not; the lines after it are lost.
    std::optional<std::string> failure() const override { return failure_; }

  private:
    std::string path_;
    int fd_ = -1;
    bool started_ = false;
    std::optional<std::string> failure_;
};

// A recording file read a piece at a time, for a replay.
class RecordingFile : public RecordingSource {
  public:
    RecordingFile() = default;
    ~RecordingFile() override;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Opens a regular file; anything else is refused with its reason (false, `error`).
    bool open(const std::string& path, std::string& error);
    bool rewind(std::string& error) override;
    long read(char* buffer, std::size_t size, std::string& error) override;

  private:
    std::string path_;
    int fd_ = -1;
};
