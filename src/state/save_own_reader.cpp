#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "state/save_internal.h"
#include "text/screen_text.h"

using Json = nlohmann::ordered_json;
using namespace saveFields;

namespace {

// The game's own saves read quickly: the text is taken apart in the order the
// writer puts it together, without a document, into a state; only when writing
// that state again gives the very same bytes is it the answer. Such a text is
// the writer's image of a state the writer accepted, and the writer accepts only
// what the full reader would read back as that state, so nothing the full
// reader would refuse gets through here. Anything else (another layout, an
// older version, damage) is left to the full reader and its messages.
class OwnText {
  public:
    struct Different {};

    explicit OwnText(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    template <class T, class Rule>
    void field(const char* name, T& value, const Rule& rule) {
        key(name);
        read(value, rule);
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, Tab<Record, N>& table, int16_t& count,
              Visit visitRecord) {
        field(countName, count, IntRule{0, N});
        if (count < 0 || count > N) throw Different{};
        key(name);
        expect('[');
        for (int i = 1; i <= count; ++i) {
            comma();
            expect('{');
            visitRecord(*this, table[i]);
            expect('}');
        }
        expect(']');
    }

    void key(std::string_view name) {
        comma();
        expect('"');
        if (static_cast<std::size_t>(end_ - p_) <= name.size() ||
            std::string_view(p_, name.size()) != name || p_[name.size()] != '"')
            throw Different{};
        p_ += name.size() + 1;
        expect(':');
    }
    void expect(char c) {
        blanks();
        if (p_ == end_ || *p_ != c) throw Different{};
        ++p_;
    }
    // Only blanks may follow.
    void end() {
        blanks();
        if (p_ != end_) throw Different{};
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (p_ == end_) throw Different{};
            const char c = *p_++;
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p_ == end_ || (*p_ != '"' && *p_ != '\\')) throw Different{};
            out += *p_++;
        }
    }
    int64_t integer() {
        blanks();
        int64_t v = 0;
        const auto [next, ec] = std::from_chars(p_, end_, v);
        if (ec != std::errc()) throw Different{};
        p_ = next;
        return v;
    }

  private:
    void blanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n')) ++p_;
    }
    void comma() {
        blanks();
        if (p_ != end_ && *p_ == ',') ++p_;
    }

    template <class T>
    requires std::is_integral_v<T>
    void read(T& value, const IntRule&) { value = static_cast<T>(integer()); }
    void read(double& value, const RealRule&) {
        blanks();
        const char* start = p_;
        while (p_ != end_ && ((*p_ >= '0' && *p_ <= '9') || *p_ == '-' || *p_ == '+' ||
                              *p_ == '.' || *p_ == 'e' || *p_ == 'E'))
            ++p_;
        value = number(std::string_view(start, static_cast<std::size_t>(p_ - start)));
    }

    // Not every standard library the game is built with reads a double from
    // text, and strtod follows the locale: a number of at most 15 digits and a
    // small exponent is exact as one multiplication or division of exact
    // values; any other goes through the JSON library's own reading.
    static double number(std::string_view token) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        std::size_t i = 0;
        const bool negative = i < token.size() && token[i] == '-';
        if (negative) ++i;
        uint64_t digits = 0;
        int count = 0;
        int exponent = 0;
        bool any = false;
        bool point = false;
        for (; i < token.size(); ++i) {
            const char c = token[i];
            if (c == '.' && !point) {
                point = true;
                continue;
            }
            if (c < '0' || c > '9') break;
            any = true;
            if (digits != 0 || c != '0') ++count;
            if (count > 15) return libraryNumber(token);
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (point) --exponent;
        }
        if (!any) throw Different{};
        if (i < token.size()) {
            if (token[i] != 'e' && token[i] != 'E') throw Different{};
            ++i;
            bool down = false;
            if (i < token.size() && (token[i] == '+' || token[i] == '-')) down = token[i++] == '-';
            int e = 0;
            if (i == token.size()) throw Different{};
            for (; i < token.size(); ++i) {
                if (token[i] < '0' || token[i] > '9' || e > 1000) throw Different{};
                e = e * 10 + (token[i] - '0');
            }
            exponent += down ? -e : e;
        }
        if (exponent < -22 || exponent > 22) return libraryNumber(token);
        const double m = static_cast<double>(digits);
        const double v = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
        return negative ? -v : v;
    }
    static double libraryNumber(std::string_view token) {
        const Json j = Json::parse(token.begin(), token.end());
        if (!j.is_number()) throw Different{};
        return j.get<double>();
    }
    void read(ScreenText& value, const TextRule&) {
        const std::string utf8 = string();
        std::string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const int code = cp437FromCodePoint(decodeUtf8(utf8, i));
            if (code < 0 || code > 255) throw Different{};
            out += static_cast<char>(code);
        }
        value = ScreenText::fromCp437(std::move(out));
    }
    template <class T, int N, class Rule>
    void read(Tab<T, N>& table, const Rule& rule) {
        expect('[');
        for (int i = 1; i <= N; ++i) {
            comma();
            read(table[i], rule);
        }
        expect(']');
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool saveFields::readOwnText(std::string_view text, LoadResult& result) {
    try {
        OwnText in(text);
        in.expect('{');
        in.key("format");
        if (in.string() != kSaveFormatName) return false;
        in.key("version");
        if (in.integer() != kSaveFormatVersion) return false;
        in.key("savedAt");
        const auto when = parseIso(in.string());
        if (!when) return false;
        in.key("checksum");
        in.string();
        in.key("state");
        in.expect('{');
        auto state = std::make_unique<GameState>();
        visitState(in, *state);
        in.expect('}');
        in.expect('}');
        in.end();
        std::string error;
        const auto again = saveText(*state, *when, error);
        if (!again || *again != text) return false;
        result.state = std::move(*state);
        result.savedAt = *when;
        return true;
    } catch (const OwnText::Different&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
