/*
 * Turns the text of a save into a game state, or into a German message that says why it cannot be
 * loaded. Cheap refusals on the raw text come first, then the quick reader gets its try, and only
 * after that is a JSON document built. Its format, version, checksum and time are checked in that
 * order before an older state is lifted to the current layout. A visitor then pulls each field out
 * by name and checks it against its rule, and relations between fields are checked last. Failed
 * checks travel as LoadFailure up to the one function that turns them into the result's error.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "state/save_document.h"
#include "state/save_internal.h"
#include "text/screen_text.h"

using Json = nlohmann::ordered_json;
using namespace saveFields;

// Any document that calls itself a save, read through the JSON library with a
// message for every field that is wrong: older versions, files edited by hand,
// damage.

namespace {

// A field's path ("rawOrders[3].quantity") is spelt out only for the message of
// a check that fails.
class Reader {
  public:
    // Keeps only a reference, so the JSON object must outlive the reader.
    explicit Reader(const Json& object) : object_(object) {}
    // For one record of a list; `index` counts from 1. The parent is held by pointer and must stay
    // alive as long as this reader, which holds in `list`, where both are on the stack.
    Reader(const Json& object, const Reader* parent, const char* list, int index)
        : object_(object), parent_(parent), list_(list), index_(index) {}

    // Members are looked up by name, so their order in the file does not matter here and unknown
    // ones go unnoticed. A missing member fails before its rule is looked at.
    template <class T, class Rule>
    void field(const char* name, T& value, const Rule& rule) {
        readValue(member(name), value, rule, [&] { return pathOf(name); });
    }

    // Reads the count first and holds it to 0..N, which keeps `table[i]` inside the table below.
    // The array must then have exactly that many entries: a count of 3 beside an array of 2 is
    // refused. Table entries beyond the count are not touched.
    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, Tab<Record, N>& table, int16_t& count,
              Visit visitRecord) {
        field(countName, count, IntRule{0, N});
        const Json& array = member(name);
        if (!array.is_array()) fail("Beschädigtes Feld " + pathOf(name) + ": keine Liste");
        if (array.size() != static_cast<std::size_t>(count))
            fail("Beschädigtes Feld " + pathOf(name) + ": " + std::to_string(array.size()) +
                 " Einträge, aber " + countName + " = " + std::to_string(count));
        for (int i = 1; i <= count; ++i) {
            // JSON arrays count from 0, the game's tables from 1: array entry 0 goes to table[1],
            // and messages use the table's number.
            const Json& record = array[static_cast<std::size_t>(i - 1)];
            if (!record.is_object())
                fail("Beschädigtes Feld " + pathOf(name) + "[" + std::to_string(i) +
                     "]: kein Eintrag");
            Reader r(record, this, name, i);
            visitRecord(r, table[i]);
        }
    }

  private:
    // Walks up to the outermost reader and builds the path from there: record 1 of list `b` inside
    // record 2 of list `a` gives "a[2].b[1].", and the outermost reader adds nothing.
    std::string prefix() const {
        if (!parent_) return "";
        return parent_->prefix() + list_ + "[" + std::to_string(index_) + "].";
    }
    std::string pathOf(const char* name) const { return prefix() + name; }

    const Json& member(const char* name) const {
        const auto it = object_.find(name);
        if (it == object_.end()) fail("Fehlendes Feld " + pathOf(name));
        return *it;
    }

    // Takes whole numbers only; 3.0 is a floating-point number to the library and is refused. The
    // cast to T checks nothing itself, so the rule's bounds must fit into T.
    template <class T, class Path>
    requires std::is_integral_v<T>
    static void readValue(const Json& j, T& value, const IntRule& rule, Path path) {
        if (!j.is_number_integer()) fail("Beschädigtes Feld " + path() + ": keine ganze Zahl");
        // The library keeps large positive numbers as unsigned. Read as int64_t,
        // 18446744073709551615 would turn into -1 and could slip into a range that allows -1, so
        // such values are refused before the conversion.
        if (j.is_number_unsigned() &&
            j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail("Beschädigtes Feld " + path() + ": Wert außerhalb " + rangeText(rule));
        const auto v = j.get<int64_t>();
        if (v < rule.lo || v > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + std::to_string(v) + " außerhalb " +
                 rangeText(rule));
        value = static_cast<T>(v);
    }

    // A number written without a fraction, such as 100, is accepted too.
    template <class Path>
    static void readValue(const Json& j, double& value, const RealRule& rule, Path path) {
        if (!j.is_number()) fail("Beschädigtes Feld " + path() + ": keine Zahl");
        const double v = j.get<double>();
        // Must come before the range check: a NaN compares false with both bounds and would pass
        // it.
        if (!std::isfinite(v)) fail("Beschädigtes Feld " + path() + ": keine endliche Zahl");
        if (v < rule.lo || v > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + numberText(v) + " außerhalb " +
                 rangeText(rule));
        value = v;
    }

    // Decodes JSON's (already valid) UTF-8 into CP437, refusing what has no CP437 form.
    template <class Path>
    static void readValue(const Json& j, ScreenText& value, const TextRule& rule, Path path) {
        if (!j.is_string()) fail("Beschädigtes Feld " + path() + ": kein Text");
        const auto& utf8 = j.get_ref<const std::string&>();
        std::string out;
        // `decodeUtf8` moves `i` past the character it reads, so the loop has no step of its own.
        for (std::size_t i = 0; i < utf8.size();) {
            const int code = cp437FromCodePoint(decodeUtf8(utf8, i));
            if (code < kFirstTextCode || code > 255)
                fail("Beschädigtes Feld " + path() + ": unzulässiges Zeichen im Text");
            out += static_cast<char>(code);
        }
        // The length is measured after the conversion, in characters rather than UTF-8 bytes: "ü"
        // takes two bytes in the file but counts as one.
        if (static_cast<int>(out.size()) > rule.maxLength)
            fail("Beschädigtes Feld " + path() + ": Text zu lang (" + std::to_string(out.size()) +
                 " statt höchstens " + std::to_string(rule.maxLength) + " Zeichen)");
        value = ScreenText::fromCp437(std::move(out));
    }

    // The size is fixed: a table must have exactly N entries, and the one rule applies to each of
    // them. Tables of tables come back here, each level adding its index to the path, as in
    // "name[2][5]".
    template <class T, int N, class Rule, class Path>
    static void readValue(const Json& j, Tab<T, N>& table, const Rule& rule, Path path) {
        if (!j.is_array()) fail("Beschädigtes Feld " + path() + ": keine Tabelle");
        if (j.size() != static_cast<std::size_t>(N))
            fail("Beschädigtes Feld " + path() + ": " + std::to_string(j.size()) +
                 " Einträge statt " + std::to_string(N));
        for (int i = 1; i <= N; ++i)
            readValue(j[static_cast<std::size_t>(i - 1)], table[i], rule,
                      [&] { return path() + "[" + std::to_string(i) + "]"; });
    }

    const Json& object_;
    const Reader* parent_ = nullptr;
    const char* list_ = "";
    int index_ = 0;
};

// ---------------------------------------------------------------------------
// Versions. A loader reads every version ever shipped by lifting an older
// document step by step to the current layout before the one reader runs.

// Each version n that is followed by a newer one gets its case n here, which
// rewrites the state document into the layout of version n + 1.
void upgradeOneVersion(Json& /*state*/, int fromVersion) {
    // A version without a case ends the load here, so its document is never read under a layout it
    // does not have.
    switch (fromVersion) {
        default:
            fail("Unbekannte Version " + std::to_string(fromVersion) + " des Spielstands.");
    }
}

// nlohmann's parser is iterative, but a deeply nested document is not a save and
// is refused before building it.
bool nestedTooDeeply(std::string_view text) {
    // Eight open brackets are accepted, the ninth is refused. Both kinds count together, and
    // whether they match is left to the parser.
    constexpr int kMaxDepth = 8;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings are text and must not count towards the depth.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

const char* kNotASave = "Die Datei ist kein Spielstand.";

// The checksum covers the document without its own field, in the compact form,
// so it does not depend on the layout of the file.
std::string checksumOf(const Json& doc) {
    // Members are summed in the order they have in the document, so moving one changes the
    // checksum just as changing a value does.
    std::string compact = "{";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "checksum") continue;
        if (compact.size() > 1) compact += ',';
        compact += Json(it.key()).dump();
        compact += ':';
        compact += it.value().dump();
    }
    compact += '}';
    char buf[16];
    // Padded to eight lowercase digits, since the comparison is made on text: 0x1a2b gives
    // "00001a2b".
    std::snprintf(buf, sizeof buf, "%08x", crc32(compact));
    return buf;
}

std::string documentText(Json& doc) {
    // An existing checksum member keeps its place and gets a new value; a missing one is added at
    // the end.
    doc["checksum"] = checksumOf(doc);
    return doc.dump(1) + "\n";
}

}  // namespace

// Recomputes the checksum for a text whose content was changed. Only the depth, the JSON syntax
// and the outer object are checked, so a resealed text can still be refused by `parseSaveText`.
// Gives nullopt on failure.
std::optional<std::string> resealSaveText(std::string_view text) {
    if (nestedTooDeeply(text)) return std::nullopt;
    try {
        Json doc = Json::parse(text.begin(), text.end());
        if (!doc.is_object()) return std::nullopt;
        return documentText(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

LoadResult parseSaveText(std::string_view text) {
    LoadResult result;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.error = "Die Datei ist leer.";
        return result;
    }
    if (text.size() > kMaxSaveFileBytes) {
        result.error = "Die Datei ist zu groß für einen Spielstand.";
        return result;
    }
    if (nestedTooDeeply(text)) {
        result.error = kNotASave;
        return result;
    }
    // `result` is filled in only on success, so after false the full reader starts with an empty
    // one.
    if (readOwnText(text, result)) return result;
    try {
        const Json doc = Json::parse(text.begin(), text.end());
        if (!doc.is_object()) fail(kNotASave);
        const auto format = doc.find("format");
        if (format == doc.end() || !format->is_string() ||
            format->get_ref<const std::string&>() != kSaveFormatName)
            fail(kNotASave);

        const auto version = doc.find("version");
        if (version == doc.end() || !version->is_number_integer())
            fail("Beschädigtes Feld version: keine ganze Zahl");
        // Compared while still unsigned, because a huge number could turn negative as int64_t and
        // be reported as unknown instead of newer.
        if (version->is_number_unsigned() && version->get<uint64_t>() > INT32_MAX)
            fail("Spielstand einer neueren Version des Spiels.");
        const auto v = version->get<int64_t>();
        if (v > kSaveFormatVersion)
            fail("Spielstand einer neueren Version des Spiels (Format " + std::to_string(v) +
                 ", lesbar bis " + std::to_string(kSaveFormatVersion) + ").");
        if (v < 1) fail("Unbekannte Version " + std::to_string(v) + " des Spielstands.");

        const auto checksum = doc.find("checksum");
        if (checksum == doc.end()) fail("Fehlendes Feld checksum");
        // Checked before the upgrade, since the sum belongs to the document as it was saved, in
        // its old layout.
        if (!checksum->is_string() || checksum->get_ref<const std::string&>() != checksumOf(doc))
            fail("Die Datei ist beschädigt (Prüfsumme stimmt nicht).");

        const auto savedAt = doc.find("savedAt");
        if (savedAt == doc.end()) fail("Fehlendes Feld savedAt");
        if (!savedAt->is_string()) fail("Beschädigtes Feld savedAt: kein Text");
        const auto when = parseIso(savedAt->get_ref<const std::string&>());
        if (!when) fail("Beschädigtes Feld savedAt: kein Zeitpunkt");

        const auto stateIt = doc.find("state");
        if (stateIt == doc.end()) fail("Fehlendes Feld state");
        if (!stateIt->is_object()) fail("Beschädigtes Feld state: kein Spielzustand");
        // Only an older document is copied, to be lifted to the current layout.
        const Json* stateJson = &*stateIt;
        // Declared outside the branch because `stateJson` and the reader refer to it until the
        // state has been read.
        Json upgraded;
        if (v < kSaveFormatVersion) {
            upgraded = *stateIt;
            for (int from = static_cast<int>(v); from < kSaveFormatVersion; ++from)
                upgradeOneVersion(upgraded, from);
            stateJson = &upgraded;
        }

        // Filled apart from `result` and moved there only after the relations hold, so a failed
        // load hands out no half-read state.
        auto state = std::make_unique<GameState>();
        Reader r(*stateJson);
        visitState(r, *state);
        checkRelations(*state);
        result.state = std::move(*state);
        result.savedAt = *when;
    } catch (const LoadFailure& f) {
        // LoadFailure carries the finished message for the player, which is passed on unchanged.
        result.error = f.message;
    } catch (const nlohmann::json::parse_error& e) {
        // A position behind the last byte means the parser still wanted more when the text ran
        // out. The lookup in the next branch finds a character because blank texts were refused at
        // the start.
        if (e.byte > text.size())
            result.error = "Die Datei ist unvollständig (abgeschnitten).";
        else if (text[text.find_first_not_of(" \t\r\n")] != '{')
            result.error = kNotASave;
        else
            result.error =
                "Die Datei ist beschädigt (unlesbar ab Byte " + std::to_string(e.byte) + ").";
    } catch (const nlohmann::json::exception&) {
        // Has to follow the handler for parse_error, which derives from this class. A number too
        // large for a double, such as 1e999, ends up here.
        result.error = "Die Datei ist beschädigt (ungültige Zahl).";
    } catch (const std::bad_alloc&) {
        result.error = "Nicht genug Speicher zum Laden.";
    }
    return result;
}
