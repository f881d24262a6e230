#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "state/save_document.h"
#include "state/save_internal.h"
#include "text/screen_text.h"

using namespace saveFields;

namespace {

// Room for the text of a busy company's save, so it is not moved while it grows.
constexpr std::size_t kExpectedSaveBytes = 160u << 10;

// The text of a save as the JSON library lays it out (one space of indent per
// level), written straight from the state without building a document first.
// The checksum covers the compact form of the document without its own member:
// exactly the bytes written here outside the layout's blanks and that member, so
// it is summed as the text is written.
class TextOut {
  public:
    explicit TextOut(std::size_t expected) { text_.reserve(expected); }

    // What has been written so far, layout and all.
    std::string_view written() const { return text_; }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // A member's name; its value follows.
    void key(std::string_view name) {
        separate();
        const std::size_t start = text_.size();
        text_ += '"';
        text_ += name;
        text_ += "\":";
        crc_ = crcRun(crc_, std::string_view(text_).substr(start));
        text_ += ' ';
    }
    // An element of an array.
    void element() { separate(); }

    void value(int64_t v) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        token(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }
    void value(double v) {
        if (!std::isfinite(v)) {
            token("null");
            return;
        }
        char buf[64];
        const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
        token(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }
    // `utf8` is valid UTF-8; quotes, backslashes and control codes are escaped
    // the way the library does.
    void value(std::string_view utf8) {
        const std::size_t start = text_.size();
        text_ += '"';
        for (char c : utf8) {
            const auto u = static_cast<uint8_t>(c);
            if (u >= 0x20 && c != '"' && c != '\\') {
                text_ += c;
                continue;
            }
            text_ += '\\';
            switch (c) {
                case '"':
                    text_ += '"';
                    break;
                case '\\':
                    text_ += '\\';
                    break;
                case '\b':
                    text_ += 'b';
                    break;
                case '\t':
                    text_ += 't';
                    break;
                case '\n':
                    text_ += 'n';
                    break;
                case '\f':
                    text_ += 'f';
                    break;
                case '\r':
                    text_ += 'r';
                    break;
                default: {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "u%04x", u);
                    text_ += buf;
                }
            }
        }
        text_ += '"';
        crc_ = crcRun(crc_, std::string_view(text_).substr(start));
    }

    // The checksum's member, left out of the sum, with a placeholder that
    // `finish` fills in.
    void checksumMember() {
        text_ += ",\n";
        indent();
        text_ += "\"checksum\": \"";
        checksumAt_ = text_.size();
        text_ += "00000000\"";
    }

    // The CRC of the compact form of what was written, the checksum's member aside.
    uint32_t compactChecksum() const { return crc_ ^ 0xFFFFFFFFu; }

    std::string finish() && {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", compactChecksum());
        text_.replace(checksumAt_, 8, buf, 8);
        text_ += '\n';
        return std::move(text_);
    }

  private:
    void token(std::string_view t) {
        text_ += t;
        crc_ = crcRun(crc_, t);
    }
    void open(char c) {
        token(std::string_view(&c, 1));
        firsts_.push_back(true);
    }
    void close(char c) {
        const bool empty = firsts_.back();
        firsts_.pop_back();
        if (!empty) {
            text_ += '\n';
            indent();
        }
        token(std::string_view(&c, 1));
    }
    void separate() {
        if (firsts_.back()) {
            firsts_.back() = false;
        } else {
            token(",");
        }
        text_ += '\n';
        indent();
    }
    void indent() { text_.append(firsts_.size(), ' '); }

    std::string text_;
    uint32_t crc_ = 0xFFFFFFFFu;
    std::vector<bool> firsts_;  // per open object or array: nothing in it yet
    std::size_t checksumAt_ = 0;
};

void writeValue(TextOut& out, const ScreenText& text) {
    out.value(utf8FromCp437(text));
}
void writeValue(TextOut& out, double value) {
    out.value(value);
}
template <class T>
requires std::is_integral_v<T>
void writeValue(TextOut& out, T value) {
    out.value(static_cast<int64_t>(value));
}
template <class T, int N>
void writeValue(TextOut& out, const Tab<T, N>& table) {
    out.beginArray();
    for (int i = 1; i <= N; ++i) {
        out.element();
        writeValue(out, table[i]);
    }
    out.endArray();
}

class Writer {
  public:
    explicit Writer(TextOut& out) : out_(out) {}

    template <class T, class Rule>
    void field(const char* name, const T& value, const Rule&) {
        out_.key(name);
        writeValue(out_, value);
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, const Tab<Record, N>& table,
              const int16_t& count, Visit visitRecord) {
        out_.key(countName);
        out_.value(static_cast<int64_t>(count));
        out_.key(name);
        out_.beginArray();
        for (int i = 1; i <= count && i <= N; ++i) {
            out_.element();
            out_.beginObject();
            visitRecord(*this, table[i]);
            out_.endObject();
        }
        out_.endArray();
    }

  private:
    TextOut& out_;
};

}  // namespace

namespace {

// One digest byte for each entry of the field list, from the text the writer
// gives it; the entries' records go through the plain writer.
class DigestWriter {
  public:
    DigestWriter(TextOut& out, std::string& digests) : out_(out), writer_(out), digests_(digests) {}

    template <class T, class Rule>
    void field(const char* name, const T& value, const Rule& rule) {
        const std::size_t start = out_.written().size();
        writer_.field(name, value, rule);
        note(start);
    }
    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, const Tab<Record, N>& table,
              const int16_t& count, Visit visitRecord) {
        const std::size_t start = out_.written().size();
        writer_.list(name, countName, table, count, visitRecord);
        note(start);
    }

  private:
    void note(std::size_t start) {
        digests_ += static_cast<char>(crc32(out_.written().substr(start)) & 0xFF);
    }

    TextOut& out_;
    Writer writer_;
    std::string& digests_;
};

struct EntryNames {
    std::vector<std::string> names;
    template <class T, class Rule>
    void field(const char* name, const T&, const Rule&) {
        names.emplace_back(name);
    }
    template <class Record, int N, class Visit>
    void list(const char* name, const char*, const Tab<Record, N>&, const int16_t&, Visit) {
        names.emplace_back(name);
    }
};

}  // namespace

const std::vector<std::string>& stateFieldNames() {
    static const std::vector<std::string> names = [] {
        EntryNames n;
        const GameState state;
        visitState(n, state);
        return n.names;
    }();
    return names;
}

StateDigest stateDigest(const GameState& state) {
    StateDigest d;
    d.fields.reserve(stateFieldNames().size());
    TextOut out(kExpectedSaveBytes);
    out.beginObject();
    DigestWriter w(out, d.fields);
    visitState(w, state);
    out.endObject();
    d.checksum = out.compactChecksum();
    return d;
}

uint32_t stateChecksum(const GameState& state) {
    TextOut out(kExpectedSaveBytes);
    out.beginObject();
    Writer w(out);
    visitState(w, state);
    out.endObject();
    return out.compactChecksum();
}

std::optional<std::string> saveText(const GameState& state, int64_t savedAt, std::string& error) {
    // Only what reads back is written: the loader's rules are checked on the state
    // itself, and the text is its exact image (numbers in their shortest form that
    // reads back the same, texts in the UTF-8 of their characters), so a save that
    // would be refused on loading is refused now, while the old file is still there.
    if (const auto why = stateRefusal(state)) {
        error = "Ungültiger Spielzustand: " + *why;
        return std::nullopt;
    }
    const std::string when = isoText(savedAt);
    if (parseIso(when) != savedAt) {
        error = "Ungültiger Spielzustand: Beschädigtes Feld savedAt: kein Zeitpunkt";
        return std::nullopt;
    }
    std::string text;
    try {
        TextOut out(kExpectedSaveBytes);
        out.beginObject();
        out.key("format");
        out.value(kSaveFormatName);
        out.key("version");
        out.value(int64_t{kSaveFormatVersion});
        out.key("savedAt");
        out.value(when);
        out.checksumMember();
        out.key("state");
        out.beginObject();
        Writer w(out);
        visitState(w, state);
        out.endObject();
        out.endObject();
        text = std::move(out).finish();
    } catch (const std::exception&) {
        error = "Der Spielstand lässt sich nicht darstellen.";
        return std::nullopt;
    }
    if (text.size() > kMaxSaveFileBytes) {
        error = "Der Spielstand lässt sich nicht darstellen.";
        return std::nullopt;
    }
    return text;
}
