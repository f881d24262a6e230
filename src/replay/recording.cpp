/*
 * Defines the text form of a recording and reads it back in two passes. check() runs through the
 * whole source, validates each line and keeps little more than the seed; it then rewinds, and
 * readEvent() adds one event per call to the queues in r_. It has to come first, because
 * readEvent() skips the header and the seed and stops where check() found the last complete line.
 * Both passes go through nextLine() and fill(), which share the buffer and its counters. Parsing
 * errors are thrown as BadLine and end in error_ or readFailure_.
 */
#include "replay/recording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "state/game_state.h"
#include "state/save_document.h"

namespace {

constexpr std::string_view kHeaderStart = "KALMERANTO 1993 Aufzeichnung Format ";
// The longest line: a save's bytes in base64, with room for the words before them.
constexpr std::size_t kMaxLineBytes = 12u << 20;
constexpr std::size_t kReadPiece = 64u << 10;
// The position of a character is its six-bit value, from 'A' for 0 to '/' for 63; base64() and
// fromBase64() both rely on this order.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Holds the reason alone; check() and readEvent() add the line number when they catch it.
struct BadLine {
    std::string why;
};

// Splits at every single blank, so "a  b" gives "a", an empty word and "b", and a stray blank
// shows up as a wrong word count. An empty line gives one empty word, which is why readWords() may
// use w[0] unasked. The words point into the line and last no longer than it does.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(pos, end - pos));
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    return words;
}

template <typename T>
T number(std::string_view word, int base = 10) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be used up and fit T: "12x" is refused, and so is "256" for a uint8_t.
    if (word.empty() || ec != std::errc{} || end != word.data() + word.size())
        throw BadLine{"keine Zahl: \"" + std::string(word) + "\""};
    return value;
}

// A number that must lie in lo..hi: anything else is refused with its range.
template <typename T>
T numberIn(std::string_view word, int64_t lo, int64_t hi) {
    // Parsed at 64 bits first, so that a value too large for T is refused with its range instead
    // of being cut by the cast. The bounds themselves must fit T.
    const int64_t value = number<int64_t>(word);
    if (value < lo || value > hi)
        throw BadLine{"Wert " + std::to_string(value) + " außerhalb " + std::to_string(lo) + ".." +
                      std::to_string(hi)};
    return static_cast<T>(value);
}

int64_t gameDay(std::string_view word) {
    return numberIn<int64_t>(word, 0, kLastDayNumber);
}

uint64_t hex64(std::string_view word) {
    // The length is checked apart because the number parser would also take fewer digits.
    if (word.size() != 16) throw BadLine{"keine 16 Hex-Ziffern: \"" + std::string(word) + "\""};
    return number<uint64_t>(word, 16);
}

uint32_t hex32(std::string_view word) {
    if (word.size() != 8) throw BadLine{"keine 8 Hex-Ziffern: \"" + std::string(word) + "\""};
    return number<uint32_t>(word, 16);
}

std::string text(std::string_view word) {
    auto decoded = fromBase64(word);
    if (!decoded) throw BadLine{"kein Base64-Text"};
    return std::move(*decoded);
}

void expectWords(const std::vector<std::string_view>& w, std::size_t n) {
    if (w.size() != n) throw BadLine{"falsche Anzahl Angaben"};
}

// A file name as the game makes them: no path, no blanks.
std::string fileName(std::string_view word) {
    if (word.empty() || word.size() > 64) throw BadLine{"kein Dateiname"};
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            throw BadLine{"kein Dateiname"};
    return std::string(word);
}

// Appends the event to the queue of its kind; order is kept within a queue but not between
// different queues. Each branch parses all its words before it stores anything, so a refused line
// leaves no half-read entry.
void readWords(const std::vector<std::string_view>& w, Recording& r) {
    const std::string_view kind = w[0];
    if (kind == "saat") {
        expectWords(w, 2);
        if (r.seed) throw BadLine{"zweite Saat"};
        r.seed = hex64(w[1]);
    } else if (kind == "taste") {
        expectWords(w, 3);
        RecordedKey key;
        key.day = gameDay(w[1]);
        key.byte = number<uint8_t>(w[2]);
        r.keys.push_back(key);
    } else if (kind == "verloren" || kind == "halt") {
        expectWords(w, 3);
        // The end of the keys goes into the same queue as the keys, which keeps its place after
        // the last one read.
        RecordedKey end;
        end.kind = kind == "verloren" ? RecordedKey::Kind::Lost : RecordedKey::Kind::Stop;
        end.day = gameDay(w[1]);
        end.reason = text(w[2]);
        r.keys.push_back(std::move(end));
    } else if (kind == "zufall") {
        expectWords(w, 2);
        r.entropy.push_back(hex64(w[1]));
    } else if (kind == "uhr") {
        expectWords(w, 2);
        r.clock.push_back(numberIn<int64_t>(w[1], kEarliestRecordedTime, kLatestRecordedTime));
    } else if (kind == "zone") {
        expectWords(w, 3);
        r.zones.emplace_back(
            numberIn<int64_t>(w[1], kEarliestRecordedTime, kLatestRecordedTime),
            numberIn<int32_t>(w[2], -kLargestRecordedOffset, kLargestRecordedOffset));
    } else if (kind == "platz") {
        // "platz ja" has two words, "platz nein" a third with the reason; nullopt means that the
        // storage was available.
        if (w.size() == 2 && w[1] == "ja") {
            r.places.emplace_back(std::nullopt);
        } else {
            expectWords(w, 3);
            if (w[1] != "nein") throw BadLine{"weder ja noch nein"};
            r.places.emplace_back(text(w[2]));
        }
    } else if (kind == "ort") {
        expectWords(w, 2);
        r.locations.push_back(w[1] == "-" ? std::nullopt : std::optional(text(w[1])));
    } else if (kind == "lesen") {
        if (w.size() < 3) throw BadLine{"falsche Anzahl Angaben"};
        RecordedRead read;
        if (w[2] == "frei" || w[2] == "gleich") {
            expectWords(w, 3);
            // "gleich" brings no bytes: it refers to what the recording or the game's own write
            // already gave for this file.
            read.kind = w[2] == "frei" ? RecordedRead::Kind::Free : RecordedRead::Kind::Same;
        } else if (w[2] == "inhalt" || w[2] == "fehler") {
            expectWords(w, 4);
            read.kind = w[2] == "inhalt" ? RecordedRead::Kind::Content : RecordedRead::Kind::Failed;
            read.text = text(w[3]);
        } else {
            throw BadLine{"unbekannte Antwort \"" + std::string(w[2]) + "\""};
        }
        r.reads[fileName(w[1])].push_back(std::move(read));
    } else if (kind == "schreiben") {
        if (w.size() < 3) throw BadLine{"falsche Anzahl Angaben"};
        RecordedWrite write;
        if (w[2] == "ok") {
            expectWords(w, 3);
        } else if (w[2] == "fehler") {
            expectWords(w, 4);
            write.ok = false;
            write.error = text(w[3]);
        } else {
            throw BadLine{"unbekannte Antwort \"" + std::string(w[2]) + "\""};
        }
        r.writes[fileName(w[1])].push_back(std::move(write));
    } else if (kind == "tag") {
        expectWords(w, 4);
        if (r.format < 2) throw BadLine{"Tagesprüfung in Format 1"};
        if (r.end) throw BadLine{"nach dem Ende"};
        DayCheckpoint c{gameDay(w[1]), hex32(w[2]), text(w[3])};
        // The digest has one byte for each state field, so a count that differs from this
        // program's fields cannot be compared field by field.
        if (c.digest.size() != stateFieldNames().size())
            throw BadLine{"Prüfwerte für " + std::to_string(c.digest.size()) + " Felder statt " +
                          std::to_string(stateFieldNames().size())};
        r.days.push_back(std::move(c));
    } else if (kind == "monat" || kind == "ende") {
        expectWords(w, 3);
        // Also refuses a second "ende", since the first one has set r.end.
        if (r.end) throw BadLine{"nach dem Ende"};
        const Checkpoint c{gameDay(w[1]), hex32(w[2])};
        if (kind == "monat")
            r.months.push_back(c);
        else
            r.end = c;
    } else {
        throw BadLine{"unbekanntes Ereignis \"" + std::string(kind) + "\""};
    }
}

}  // namespace

// readLine() takes this line apart again at ", Spiel ". The game version must be printable ASCII,
// or the reader refuses the header.
std::string recordingHeader(std::string_view gameVersion) {
    return std::string(kHeaderStart) + std::to_string(kRecordingFormatVersion) + ", Spiel " +
           std::string(gameVersion);
}

std::string checksumText(uint32_t checksum) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(checksum));
    return buf;
}

// Three bytes become four characters, and a rest of one or two bytes is filled up with '='. "Hi"
// is 0x48 0x69, so v is 0x486900, its six-bit groups are 18, 6, 36 and 0, and the result is
// "SGk=".
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    // An empty text still makes a word of its line.
    return out.empty() ? "=" : out;
}

// The inverse of base64(), including its lone "=" for an empty text; an empty word, a length not
// divisible by four or a foreign character gives nullopt. "SGk=" has pad 1, so v is again 0x486900
// and only its upper two bytes are put out.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text == "=") return std::string();
    if (text.size() % 4 != 0 || text.empty()) return std::nullopt;
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t k = 0; k < kAlphabet.size(); ++k)
        value[static_cast<uint8_t>(kAlphabet[k])] = static_cast<int>(k);
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Only the last group may end in one or two '='.
        int pad = 0;
        // At most two '=' count as padding. One anywhere else is looked up like any other
        // character, finds -1 and makes the text invalid.
        if (i + 4 == text.size()) pad = text[i + 3] != '=' ? 0 : text[i + 2] == '=' ? 2 : 1;
        uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int d = k >= 4 - static_cast<std::size_t>(pad)
                              ? 0
                              : value[static_cast<uint8_t>(text[i + k])];
            if (d < 0) return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

// Counts the answers and events waiting in the queues; the seed and the end are single values and
// are left out.
std::size_t Recording::queued() const {
    std::size_t n = keys.size() + entropy.size() + clock.size() + zones.size() + places.size() +
                    locations.size() + days.size() + months.size();
    for (const auto& [name, answers] : reads) n += answers.size();
    for (const auto& [name, answers] : writes) n += answers.size();
    return n;
}

bool TextRecordingSource::rewind(std::string& /*error*/) {
    pos_ = 0;
    return true;
}

long TextRecordingSource::read(char* buffer, std::size_t size, std::string& /*error*/) {
    // At the end of the text n is 0, which fill() takes as the end of the source.
    const std::size_t n = std::min(size, text_.size() - pos_);
    std::copy_n(text_.data() + pos_, n, buffer);
    pos_ += n;
    return static_cast<long>(n);
}

// Reads another piece behind what is left of the buffer; false at the end of the source.
bool RecordingReader::fill() {
    if (sourceDone_) return false;
    // Drops the lines already given and moves the rest to the front. Every view into the buffer
    // becomes invalid here, so a line from nextLine() holds only until the next call.
    buffer_.erase(0, begin_);
    begin_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kReadPiece);
    std::string why;
    const long n = source_.read(buffer_.data() + had, kReadPiece, why);
    // Cuts the buffer back to the bytes really read, before a failure is thrown, so no filler
    // bytes are ever searched for lines.
    buffer_.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) throw BadLine{why};
    if (n == 0) sourceDone_ = true;
    return n > 0;
}

// The next complete line, without its '\n'; false at the end. A last line
// without its '\n' is noted in cutLine_ and not given.
bool RecordingReader::nextLine(std::string_view& line) {
    // completeBytes_ is 0 during check(), which means no limit. The second pass ends at the same
    // byte as the first, so it touches neither a cut last line nor anything appended since.
    if (completeBytes_ != 0 && consumed_ >= completeBytes_) return false;
    std::size_t scanned = 0;  // of the bytes from begin_ on, none holds a '\n'
    for (;;) {
        const std::size_t end = buffer_.find('\n', begin_ + scanned);
        if (end != std::string::npos) {
            line = std::string_view(buffer_).substr(begin_, end - begin_);
            // Counts the '\n' as well: "abc" from position 10 ends at 13, which adds 4 to
            // consumed_ and moves begin_ to 14.
            consumed_ += end + 1 - begin_;
            begin_ = end + 1;
            ++lineNumber_;
            return true;
        }
        // Counted from begin_ and not from the buffer's start, so it stays right when fill() moves
        // the bytes. The next search covers only the new piece.
        scanned = buffer_.size() - begin_;
        if (scanned > kMaxLineBytes) {
            // The line was never completed, so it is counted here for the message to name the
            // right one.
            ++lineNumber_;
            throw BadLine{"die Zeile ist zu lang"};
        }
        if (!fill()) {
            if (scanned != 0) cutLine_ = lineNumber_ + 1;
            return false;
        }
    }
}

void RecordingReader::readLine(std::string_view line, Recording& r) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            throw BadLine{"Zeichen, die keine Aufzeichnung enthält"};
    if (lineNumber_ == 1) {
        // check() must have compared the start of the header already: substr() throws
        // std::out_of_range, which nobody here catches, if the line is shorter than that.
        const std::string_view rest = line.substr(kHeaderStart.size());
        const std::size_t comma = rest.find(", Spiel ");
        if (comma == std::string_view::npos) throw BadLine{"keine Versionszeile"};
        const int version = number<int>(rest.substr(0, comma));
        if (version < 1 || version > kRecordingFormatVersion)
            throw BadLine{"Format " + std::to_string(version) + " statt 1 bis " +
                          std::to_string(kRecordingFormatVersion) +
                          ": eine andere Version des Spiels"};
        r.format = version;
        // 8 is the length of ", Spiel ".
        r.gameVersion = std::string(rest.substr(comma + 8));
        return;
    }
    readWords(wordsOf(line), r);
}

bool RecordingReader::check() {
    try {
        std::string why;
        if (!source_.rewind(why)) throw BadLine{why};
        std::string_view line;
        while (nextLine(line)) {
            if (lineNumber_ == 1 && line.substr(0, kHeaderStart.size()) != kHeaderStart) {
                error_ = "Die Datei ist keine Aufzeichnung dieses Spiels.";
                return false;
            }
            readLine(line, r_);
            // Only what the next lines are checked against is kept.
            Recording kept;
            // The format decides whether "tag" lines are allowed, the seed exposes a second
            // "saat", and the end exposes checkpoints after it. The queues are dropped after every
            // line, so memory does not grow with the length of the game.
            kept.format = r_.format;
            kept.gameVersion = std::move(r_.gameVersion);
            kept.seed = r_.seed;
            kept.end = r_.end;
            r_ = std::move(kept);
        }
        // Not one complete line was found: the source is empty or its only line lacks the '\n'.
        if (lineNumber_ == 0) {
            error_ = "Die Datei ist keine Aufzeichnung dieses Spiels.";
            return false;
        }
    } catch (const BadLine& bad) {
        error_ = "Die Aufzeichnung ist beschädigt (Zeile " + std::to_string(lineNumber_) + ": " +
                 bad.why + ").";
        return false;
    }
    if (!r_.seed) {
        error_ = "Die Aufzeichnung ist beschädigt (keine Saat).";
        return false;
    }
    // The replay starts over with the seed it needs first.
    Recording fresh;
    // The end is left out on purpose: readEvent() reads the checkpoints again, and with r_.end set
    // they would all be refused as coming after it.
    fresh.format = r_.format;
    fresh.gameVersion = std::move(r_.gameVersion);
    fresh.seed = r_.seed;
    r_ = std::move(fresh);
    // Must be taken before consumed_ is reset. cutLine_ keeps its value, so the cut line found by
    // this pass stays known.
    completeBytes_ = consumed_;
    consumed_ = 0;
    lineNumber_ = 0;
    buffer_.clear();
    begin_ = 0;
    sourceDone_ = false;
    std::string why;
    // check() still returns true here; the reason makes readEvent() stop at its first call.
    if (!source_.rewind(why)) readFailure_ = why;
    return true;
}

// True means that one more line has gone into r_. False means the end or a failure, and only
// readFailure_ tells them apart; once it is set, every further call returns false.
bool RecordingReader::readEvent() {
    if (!readFailure_.empty()) return false;
    try {
        std::string_view line;
        for (;;) {
            if (!nextLine(line)) return false;
            if (lineNumber_ == 1) continue;
            // A line without a blank gives npos, and substr() then takes the whole line as its
            // first word. Skipping "saat" is necessary, as r_ still holds the seed and readWords()
            // would refuse it as a second one.
            const std::size_t space = line.find(' ');
            // The seed was taken by the check.
            if (line.substr(0, space) == "saat") continue;
            readWords(wordsOf(line), r_);
            return true;
        }
    } catch (const BadLine& bad) {
        readFailure_ = "Zeile " + std::to_string(lineNumber_) + ": " + bad.why;
        return false;
    }
}
