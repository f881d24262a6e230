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
//   monat <game day> <state checksum, 8 hex digits>
//   ende <game day> <state checksum>
//
// Texts and bytes are base64, so any line is a few plain words. "gleich" says
// that a file read back holds what the recording already knows of it (what the
// game wrote or read there before), so a save and its load cost one line each.

constexpr int kRecordingFormatVersion = 1;
constexpr std::size_t kMaxRecordingBytes = 256u << 20;

std::string recordingHeader(std::string_view gameVersion);

// A state checksum as the recording and the replay's summary write it: 8 hex digits.
std::string checksumText(uint32_t checksum);

std::string base64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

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

// A recording read back, each kind of outside value in its own queue.
struct Recording {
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
    std::deque<Checkpoint> months;
    std::optional<Checkpoint> end;
};

struct ParsedRecording {
    std::optional<Recording> recording;
    std::string error;  // why it is refused, for the player
};

// Reads a whole recording; anything that is not this format is refused with its line.
ParsedRecording parseRecording(std::string_view text);
