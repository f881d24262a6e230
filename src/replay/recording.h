#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A recorded game: every value the game took from outside, in the order it
// came, one line per event. It is plain ASCII text, versioned, and written line
// by line as the game goes, so a game cut off by a crash leaves a recording up
// to its last key. The version line names the game and the format, never the
// compiler or the machine: a recording made by one edition replays on every other.
//
//   KALMERANTO 1993 Aufzeichnung Format 1, Spiel 1.0
//   saat <seed, 16 hex digits>
//   taste <game day> <key byte 0..255>
//   zufall <a reseed's entropy, 16 hex digits>
//   uhr <seconds since 1970>
//   zone <seconds since 1970> <UTC offset in seconds>
//   platz ja | platz nein <why>              whether saves can be kept at all
//   ort - | ort <folder>                     where the saves are, for messages
//   lesen <file> frei | gleich | inhalt <bytes> | fehler <why>
//   schreiben <file> ok | fehler <why>
//   verloren <game day> <why>                no key could come any more
//   halt <game day> <why>                    a stop was asked for at a day's end
//   tag <game day> <state checksum, 8 hex digits> <a digest byte per field>
//                                            at the end of each day (format 2)
//   monat <game day> <state checksum>        at each month end
//   ende <game day> <state checksum>
//
// Texts and bytes are base64, so any line is a few plain words. "gleich" says
// that a file read back holds what the recording already knows of it (what the
// game wrote or read there before), so a save and its load cost one line each.
// The digest of "tag" has one byte for each entry of the save's field list
// (stateDigest): a replay that goes another way is found at the end of the
// day it began, with the fields it differs in. Format 1 (no "tag") replays as
// it always did, checked at each month end.

constexpr int kRecordingFormatVersion = 2;

std::string recordingHeader(std::string_view gameVersion);

// A state checksum as the recording and the replay's summary write it: 8 hex digits.
std::string checksumText(uint32_t checksum);

std::string base64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

// The recorded clock's range: the years 0 to 9999, which a save's time stamp
// can show; a UTC offset is less than a day.
constexpr int64_t kEarliestRecordedTime = -62167219200;  // 0000-01-01 00:00:00 UTC
constexpr int64_t kLatestRecordedTime = 253402300799;    // 9999-12-31 23:59:59 UTC
constexpr int32_t kLargestRecordedOffset = 86399;

// One element of the key stream: a key, or the end of it.
struct RecordedKey {
    enum class Kind { Key, Lost, Stop };
    Kind kind = Kind::Key;
    int64_t day = 0;
    uint8_t byte = 0;
    std::string reason;  // Lost, Stop
};

struct RecordedRead {
    enum class Kind { Free, Same, Content, Failed };
    Kind kind = Kind::Free;
    std::string text;  // Content: the bytes; Failed: why
};

struct RecordedWrite {
    bool ok = true;
    std::string error;
};

struct Checkpoint {
    int64_t day = 0;
    uint32_t checksum = 0;
};

struct DayCheckpoint {
    int64_t day = 0;
    uint32_t checksum = 0;
    std::string digest;  // a byte per entry of stateFieldNames()
};

// What has been read of a recording and not yet taken by the replay, each kind
// of outside value in its own queue.
struct Recording {
    int format = kRecordingFormatVersion;
    std::string gameVersion;
    std::optional<uint64_t> seed;
    std::deque<RecordedKey> keys;
    std::deque<uint64_t> entropy;
    std::deque<int64_t> clock;
    std::deque<std::pair<int64_t, int32_t>> zones;
    std::deque<std::optional<std::string>> places;     // why no save can be kept, or nullopt
    std::deque<std::optional<std::string>> locations;  // the folder, or nullopt
    std::map<std::string, std::deque<RecordedRead>> reads;
    std::map<std::string, std::deque<RecordedWrite>> writes;
    std::deque<DayCheckpoint> days;
    std::deque<Checkpoint> months;
    std::optional<Checkpoint> end;

    // How many events wait in the queues.
    std::size_t queued() const;
};

// Where the text of a recording comes from, a piece at a time, so that a
// recording of any length is replayed in little memory.
class RecordingSource {
  public:
    virtual ~RecordingSource() = default;
    // Back to the first byte: a replay reads the text twice, checking it whole first.
    virtual bool rewind(std::string& error) = 0;
    // The next bytes, at most `size`: how many, 0 at the end, or -1 and `error`.
    virtual long read(char* buffer, std::size_t size, std::string& error) = 0;
};

// A recording held in memory.
class TextRecordingSource : public RecordingSource {
  public:
    explicit TextRecordingSource(std::string_view text) : text_(text) {}
    bool rewind(std::string& error) override;
    long read(char* buffer, std::size_t size, std::string& error) override;

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Reads a recording line by line into the queues of a Recording: `check` goes
// through all of it once, refusing anything that is not this format with its
// line, and starts over; then `readEvent` brings one event at a time.
class RecordingReader {
  public:
    explicit RecordingReader(RecordingSource& source) : source_(source) {}

    // False, with `error()` for the player, when the text is refused.
    bool check();
    // The next event into `recording()`; false after the last complete line.
    bool readEvent();
    Recording& recording() { return r_; }
    const std::string& error() const { return error_; }
    // The recording ends in the middle of this line (a full disk, a crash),
    // or 0 when its last line is complete; the replay ends before it.
    std::size_t cutLine() const { return cutLine_; }
    // Why the text could not be read again after its check, or empty.
    const std::string& readFailure() const { return readFailure_; }

  private:
    bool nextLine(std::string_view& line);
    bool fill();
    void readLine(std::string_view line, Recording& r);

    RecordingSource& source_;
    Recording r_;
    std::string error_;
    std::string readFailure_;
    std::size_t cutLine_ = 0;
    // The bytes of complete lines the check found; the replay reads no further.
    uint64_t completeBytes_ = 0;
    uint64_t consumed_ = 0;
    std::size_t lineNumber_ = 0;
    bool sawEnd_ = false;
    std::string buffer_;
    std::size_t begin_ = 0;
    bool sourceDone_ = false;
};
