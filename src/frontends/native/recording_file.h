#pragma once

#include <optional>
#include <string>

#include "replay/recorder.h"

// A recording on the disk. Each line goes out with one write of its own, no
// buffer in between: a game ended by SIGHUP, a crash or a kill leaves every
// line it had written.
class FileRecordSink : public RecordSink {
  public:
    FileRecordSink() = default;
    ~FileRecordSink() override;
    FileRecordSink(const FileRecordSink&) = delete;
    FileRecordSink& operator=(const FileRecordSink&) = delete;

    // Creates (or empties) the file; false and `error` when it cannot.
    bool open(const std::string& path, std::string& error);
    void writeLine(const std::string& line) override;
    // Why a line could not be written, once one could not; the lines after it are lost.
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    int fd_ = -1;
    std::optional<std::string> failure_;
};

// The whole text of a recording file, or nullopt and `error`.
std::optional<std::string> readRecordingFile(const std::string& path, std::string& error);
