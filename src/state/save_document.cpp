/*
 * Turns a game state into JSON save text and back, checks or clamps a state by the rules of
 * loading, and computes checksums. The visit functions list the saved fields with their ranges,
 * and Writer, Reader, Clamp, Check and OwnText each walk that list with their own field and list
 * methods. saveText runs the checks and then writes through TextOut; parseSaveText tries OwnText
 * and falls back to the JSON library and Reader. Failed rules travel as LoadFailure and leave the
 * public functions as messages. OwnText takes the text in sequence, so writing and reading must
 * share one field order.
 */
#include "state/save_document.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "state/calendar.h"
#include "state/civil_time.h"
#include "state/domains.h"
#include "state/goods.h"
#include "text/number_text.h"
#include "text/screen_text.h"

using Json = nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------------------
// Rules a loaded value must satisfy. The same table of fields drives writing
// and reading, so a field cannot be saved under one name and read under another.

struct IntRule {
    // Both ends are allowed. The bounds are 64 bits wide, so a value of a narrower field type is
    // compared without wrapping.
    int64_t lo, hi;
};
struct RealRule {
    double lo, hi;  // finite always
};
// Counted in CP437 characters of one byte each, not in UTF-8 bytes: "ü" counts once although it
// takes two bytes in the file.
struct TextRule {
    int maxLength;
};

template <class T>
constexpr IntRule nonNegative() {
    // The upper end follows the field's type: 127 for int8_t, 255 for uint8_t, 32767 for int16_t.
    return {0, std::numeric_limits<T>::max()};
}
template <class T>
constexpr IntRule anyValue() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}
constexpr IntRule kFlag{0, 1};
constexpr IntRule kLocation{1, kLocations};
constexpr IntRule kDay{0, kLastDayNumber};
constexpr IntRule kQuantity = nonNegative<int16_t>();
constexpr IntRule kMonthCount{0, kMonthCountLimit};
constexpr RealRule kMoney{-kMoneyLimit, kMoneyLimit};
constexpr RealRule kPrice{0, kMoneyLimit};
// Prices and levels the game divides by: never 0.
constexpr RealRule kDivisorPrice{kSmallestPrice, kMoneyLimit};
constexpr RealRule kRate{0, kRateLimit};
constexpr RealRule kDiscount{0, kDiscountLimit};
constexpr RealRule kPriceSumNow{0, kPriceSumLimit};
constexpr RealRule kPriceSumPrev{kSmallestPrice, kPriceSumLimit};
constexpr RealRule kExchangeRate{kLowestExchangeRate, kHighestExchangeRate};
constexpr RealRule kRateBand{0, kHighestRateBand};

// Room for the text of a busy company's save, so it is not moved while it grows.
constexpr std::size_t kExpectedSaveBytes = 160u << 10;

// The character set of the game's text fields: no control codes.
constexpr int kFirstTextCode = 31;

// Not derived from std::exception, so a handler for that type does not catch it; code that can
// reach fail needs a handler of its own, as in stateRefusal and parseSaveText.
struct LoadFailure {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw LoadFailure{std::move(message)};
}

std::string rangeText(const IntRule& r) {
    return std::to_string(r.lo) + ".." + std::to_string(r.hi);
}

// Shortest form that reads back the same: 0.01, 100, 1e+30.
std::string numberText(double v) {
    return shortestNumberText(v);
}

std::string rangeText(const RealRule& r) {
    return numberText(r.lo) + ".." + numberText(r.hi);
}

// ---------------------------------------------------------------------------
// Writing

// CRC-32 (IEEE): finds every flipped bit and every burst up to 32 bits, damage
// that a well-formed number or text would otherwise hide.
const std::array<uint32_t, 256>& crcTable() {
    // Built on the first call and kept; the language guarantees that this happens once even if
    // several threads arrive together.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Shifts the byte out to the right and folds the polynomial in whenever a 1 drops off.
            // For i = 128 seven shifts leave 1, and the eighth step gives 0xEDB88320 itself.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// `c` runs from 0xFFFFFFFF and is inverted at the end.
uint32_t crcRun(uint32_t c, std::string_view bytes) {
    const auto& table = crcTable();
    // Carries on from whatever `c` holds, so summing a text in pieces gives the same value as
    // summing it in one go. TextOut depends on this.
    for (char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c;
}

// The text of a save as the JSON library lays it out (one space of indent per
// level), written straight from the state without building a document first.
// The checksum covers the compact form of the document without its own member:
// exactly the bytes written here outside the layout's blanks and that member, so
// it is summed as the text is written.
class TextOut {
  public:
    explicit TextOut(std::size_t expected) { text_.reserve(expected); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // A member's name; its value follows.
    void key(std::string_view name) {
        separate();
        // Taken after separate(), which has summed its comma already and left the line break and
        // indent out.
        const std::size_t start = text_.size();
        text_ += '"';
        // Written without escaping, so a field name must not contain quotes, backslashes or
        // control codes.
        text_ += name;
        text_ += "\":";
        // Sums the quoted name and the colon, such as "item": with its quotes. The blank added
        // next belongs to the layout and has no place in the compact form.
        crc_ = crcRun(crc_, std::string_view(text_).substr(start));
        text_ += ' ';
    }
    // An element of an array.
    void element() { separate(); }

    void value(int64_t v) {
        // Enough for the longest 64-bit number, which takes 20 characters with its sign.
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        token(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }
    void value(double v) {
        // The JSON library also writes null for infinities and NaN. saveText refuses such a state
        // beforehand, but stateChecksum checks nothing and can get here.
        if (!std::isfinite(v)) {
            token("null");
            return;
        }
        char buf[64];
        // The library's own routine, so the digits equal those of its dump, which checksumOf sums
        // on loading: 100 is written as 100.0. It does not end the text with a zero byte, hence
        // the length from `end`.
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
            // Compares the unsigned byte: where char is signed, the bytes of a UTF-8 sequence from
            // 0x80 up would be negative and be taken for control codes.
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
        // The escaped form with its quotes is summed, since that is what the compact document
        // contains.
        crc_ = crcRun(crc_, std::string_view(text_).substr(start));
    }

    // The checksum's member, left out of the sum, with a placeholder that
    // `finish` fills in.
    void checksumMember() {
        // Bypasses token(), so neither this comma nor the member reaches the sum. The comma is
        // written unconditionally, so another member must come before; the next key() then adds
        // the one comma that the compact form has between its neighbours.
        text_ += ",\n";
        indent();
        text_ += "\"checksum\": \"";
        // An offset rather than a pointer, because the text may move in memory while it grows.
        checksumAt_ = text_.size();
        text_ += "00000000\"";
    }

    // The CRC of the compact form of what was written, the checksum's member aside.
    uint32_t compactChecksum() const { return crc_ ^ 0xFFFFFFFFu; }

    // Uses the writer up: the text is moved out. checksumMember must have been called before,
    // otherwise checksumAt_ is still 0 and the digits would overwrite the start of the text.
    std::string finish() && {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", compactChecksum());
        // The checksum is padded to eight digits, exactly the room of the placeholder, so nothing
        // behind it shifts.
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
    // An empty list stays on one line as [], the way the library lays it out. Otherwise the
    // bracket goes on a line of its own, and the level is popped first so that it lines up with
    // the line that opened it.
    void close(char c) {
        const bool empty = firsts_.back();
        firsts_.pop_back();
        if (!empty) {
            text_ += '\n';
            indent();
        }
        token(std::string_view(&c, 1));
    }
    // Called before each member or element. The first one gets no comma; later commas go through
    // token() and are summed, while the line break and the indent are not.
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
    // A table of tables calls this again for each row, which gives nested arrays. Tab counts from
    // 1, so entry 1 becomes the first element.
    out.beginArray();
    for (int i = 1; i <= N; ++i) {
        out.element();
        writeValue(out, table[i]);
    }
    out.endArray();
}

// Puts the visited fields into the text in the order of the visit. The rules are ignored here:
// saveText has applied them through Check before, and stateChecksum does without them.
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
        // The count goes ahead of the records because OwnText needs it to know how many to take.
        out_.key(countName);
        out_.value(static_cast<int64_t>(count));
        out_.key(name);
        out_.beginArray();
        // The bound by N matters for stateChecksum, which takes unchecked states: a count beyond
        // the capacity is written as it is, but no slot past the table is read.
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

// ---------------------------------------------------------------------------
// Reading

// A field's path ("rawOrders[3].quantity") is spelt out only for the message of
// a check that fails.
class Reader {
  public:
    // Keeps a reference, so the JSON object has to outlive the reader.
    explicit Reader(const Json& object) : object_(object) {}
    Reader(const Json& object, const Reader* parent, const char* list, int index)
        : object_(object), parent_(parent), list_(list), index_(index) {}

    template <class T, class Rule>
    void field(const char* name, T& value, const Rule& rule) {
        readValue(member(name), value, rule, [&] { return pathOf(name); });
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, Tab<Record, N>& table, int16_t& count,
              Visit visitRecord) {
        // Limits the count to the table's capacity before it is used, so the loop below cannot run
        // past the last slot.
        field(countName, count, IntRule{0, N});
        const Json& array = member(name);
        if (!array.is_array()) fail("Beschädigtes Feld " + pathOf(name) + ": keine Liste");
        if (array.size() != static_cast<std::size_t>(count))
            fail("Beschädigtes Feld " + pathOf(name) + ": " + std::to_string(array.size()) +
                 " Einträge, aber " + countName + " = " + std::to_string(count));
        for (int i = 1; i <= count; ++i) {
            const Json& record = array[static_cast<std::size_t>(i - 1)];
            if (!record.is_object())
                fail("Beschädigtes Feld " + pathOf(name) + "[" + std::to_string(i) +
                     "]: kein Eintrag");
            // Lives for one record only. It points back to this reader, from which the path in a
            // message is put together.
            Reader r(record, this, name, i);
            visitRecord(r, table[i]);
        }
    }

  private:
    std::string prefix() const {
        if (!parent_) return "";
        return parent_->prefix() + list_ + "[" + std::to_string(index_) + "].";
    }
    std::string pathOf(const char* name) const { return prefix() + name; }

    const Json& member(const char* name) const {
        // Looked up by name, so the order of members does not matter on this path and members that
        // no visit asks for are ignored.
        const auto it = object_.find(name);
        if (it == object_.end()) fail("Fehlendes Feld " + pathOf(name));
        return *it;
    }

    template <class T, class Path>
    requires std::is_integral_v<T>
    static void readValue(const Json& j, T& value, const IntRule& rule, Path path) {
        // A number written with a decimal point counts as a real number and is refused here, even
        // 3.0.
        if (!j.is_number_integer()) fail("Beschädigtes Feld " + path() + ": keine ganze Zahl");
        // Must come before the conversion to int64_t: 18446744073709551615 would turn into -1 and
        // pass a rule that allows negative values, such as the one for companyImage.
        if (j.is_number_unsigned() &&
            j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail("Beschädigtes Feld " + path() + ": Wert außerhalb " + rangeText(rule));
        const auto v = j.get<int64_t>();
        if (v < rule.lo || v > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + std::to_string(v) + " außerhalb " +
                 rangeText(rule));
        // Loses nothing as long as the rule lies within the range of T, so a new field needs a
        // rule that fits its type.
        value = static_cast<T>(v);
    }

    template <class Path>
    static void readValue(const Json& j, double& value, const RealRule& rule, Path path) {
        // Whole numbers are accepted too, so 100 reads the same as 100.0.
        if (!j.is_number()) fail("Beschädigtes Feld " + path() + ": keine Zahl");
        const double v = j.get<double>();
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
        // There is no step in the loop header because decodeUtf8 moves `i` past the character it
        // reads.
        for (std::size_t i = 0; i < utf8.size();) {
            const int code = cp437FromCodePoint(decodeUtf8(utf8, i));
            if (code < kFirstTextCode || code > 255)
                fail("Beschädigtes Feld " + path() + ": unzulässiges Zeichen im Text");
            out += static_cast<char>(code);
        }
        // Measured after decoding, so an umlaut takes one place of the allowed length.
        if (static_cast<int>(out.size()) > rule.maxLength)
            fail("Beschädigtes Feld " + path() + ": Text zu lang (" + std::to_string(out.size()) +
                 " statt höchstens " + std::to_string(rule.maxLength) + " Zeichen)");
        value = ScreenText::fromCp437(std::move(out));
    }

    template <class T, int N, class Rule, class Path>
    static void readValue(const Json& j, Tab<T, N>& table, const Rule& rule, Path path) {
        // Fixed tables have no count of their own and must have exactly N entries. A table of
        // tables comes back here for each row, and the path grows by one index each time, as in
        // distanceKm[2][3].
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
// The fields of a saved game, named as in the game state.

template <class Io, class Order>
void visitPurchaseOrder(Io& io, Order& o, int itemCount) {
    // The bound comes from the caller because the two order books differ: 8 raw materials, but 4
    // trade goods.
    io.field("item", o.item, IntRule{1, itemCount});
    io.field("location", o.location, kLocation);
    io.field("quantity", o.quantity, kQuantity);
    io.field("deliveryDay", o.deliveryDay, kDay);
    io.field("unitPriceLocal", o.unitPriceLocal, kPrice);
    io.field("invoiceTotalLocal", o.invoiceTotalLocal, kPrice);
}

template <class Io, class T>
void visitTransport(Io& r, T& t) {
    r.field("destination", t.destination, kLocation);
    r.field("goodsKind", t.goodsKind, IntRule{kTransportRaw, kTransportProduct});
    // The kinds share this field, so it takes the widest range. A trade good numbered 6 passes
    // here and is refused by checkRelations.
    r.field("item", t.item, IntRule{1, kRawMaterials});  // narrowed by kind below
    r.field("quantity", t.quantity, kQuantity);
    r.field("arrivalDay", t.arrivalDay, kDay);
}

template <class Io, class Q>
void visitInquiry(Io& r, Q& q) {
    r.field("location", q.location, kLocation);
    r.field("goods", q.goods, IntRule{1, kGoods});
    r.field("quantity", q.quantity, kQuantity);
}

template <class Io, class O>
void visitCustomerOrder(Io& r, O& o) {
    r.field("location", o.location, kLocation);
    r.field("goods", o.goods, IntRule{1, kGoods});
    r.field("customer", o.customer, IntRule{1, kCustomerTowns});
    r.field("dueDay", o.dueDay, kDay);
    r.field("quantity", o.quantity, kQuantity);
    r.field("unitPrice", o.unitPrice, kPrice);
}

template <class Io, class P>
void visitPayable(Io& r, P& p) {
    r.field("kind", p.kind, IntRule{kPayableRawMaterials, kPayableMachines});
    r.field("invoiceDay", p.invoiceDay, kDay);
    r.field("dueDay", p.dueDay, kDay);
    r.field("skontoDay", p.skontoDay, kDay);
    r.field("currency", p.currency, kLocation);
    r.field("amount", p.amount, kMoney);
    r.field("skontoPercent", p.skontoPercent, kDiscount);
}

template <class Io, class P>
void visitReceivable(Io& r, P& p) {
    r.field("invoiceDay", p.invoiceDay, kDay);
    r.field("dueDay", p.dueDay, kDay);
    r.field("skontoDay", p.skontoDay, kDay);
    r.field("currency", p.currency, kLocation);
    r.field("amount", p.amount, kMoney);
    r.field("skontoPercent", p.skontoPercent, kDiscount);
}

template <class Io, class S>
void visitState(Io& io, S& s) {
    // The order of these calls is the order in the save text. Adding, renaming or moving a field
    // changes the layout, and saves of the former layout then need a new version number and a case
    // in upgradeOneVersion.
    io.field("dayNumber", s.dayNumber, IntRule{1, kLastDayNumber});
    // Lets 31 through for any month; checkRelations compares the day with the length of the month.
    io.field("calDay", s.calDay, IntRule{1, 31});
    io.field("calMonth", s.calMonth, IntRule{1, 12});
    io.field("calYear", s.calYear, IntRule{1993, 9999});
    io.field("mainMenuActive", s.mainMenuActive, kFlag);
    io.field("showMessages", s.showMessages, kFlag);
    io.field("colourDisplay", s.colourDisplay, kFlag);
    io.field("companyName", s.companyName, TextRule{kCompanyNameLength});
    io.field("mainMenuSelection", s.mainMenuSelection, IntRule{1, 11});

    io.field("capital", s.capital, kMoney);
    io.field("bankCredit", s.bankCredit, kMoney);
    io.field("creditLimit", s.creditLimit, kMoney);
    io.field("creditInterestRate", s.creditInterestRate, kRate);
    io.field("depositInterestRate", s.depositInterestRate, kRate);
    io.field("vatRate", s.vatRate, kRate);
    io.field("vatAccount", s.vatAccount, kMoney);

    io.field("locationName", s.locationName, TextRule{20});
    io.field("facilityKindName", s.facilityKindName, TextRule{30});
    io.field("rawMaterialName", s.rawMaterialName, TextRule{30});
    io.field("goodsName", s.goodsName, TextRule{30});
    io.field("currencyName", s.currencyName, TextRule{30});
    io.field("currencySymbol", s.currencySymbol, TextRule{10});
    io.field("supplierName", s.supplierName, TextRule{30});
    io.field("listedCompanyName", s.listedCompanyName, TextRule{30});
    io.field("customerCityName", s.customerCityName, TextRule{14});
    // One rule covers the whole table. The zero diagonal and the equal distances in both
    // directions are checked in checkRelations.
    io.field("distanceKm", s.distanceKm, nonNegative<int16_t>());
    io.field("locationCostFactor", s.locationCostFactor,
             RealRule{kLowestCostFactor, kHighestCostFactor});
    io.field("facilityBasePrice", s.facilityBasePrice, IntRule{1, INT32_MAX});
    io.field("rawPriceBase", s.rawPriceBase, IntRule{1, INT16_MAX});
    io.field("rawDeliveryBase", s.rawDeliveryBase, nonNegative<int16_t>());
    io.field("tradePriceBase", s.tradePriceBase, IntRule{1, INT16_MAX});
    io.field("tradeDeliveryBase", s.tradeDeliveryBase, nonNegative<int16_t>());

    io.field("ownedFacilities", s.ownedFacilities, nonNegative<int8_t>());
    io.field("rentedFacilities", s.rentedFacilities, nonNegative<int8_t>());
    io.field("factoryProduct", s.factoryProduct, IntRule{0, kProducts});
    io.field("factoryMachines", s.factoryMachines, nonNegative<int16_t>());
    io.field("factoryWorkers", s.factoryWorkers, nonNegative<int16_t>());
    io.field("factoryDailyOutput", s.factoryDailyOutput, nonNegative<int16_t>());
    io.field("machinePrice", s.machinePrice, kDivisorPrice);

    io.field("rawStock", s.rawStock, nonNegative<int32_t>());
    io.field("tradeStock", s.tradeStock, nonNegative<int32_t>());
    io.field("productStock", s.productStock, nonNegative<int32_t>());

    // Offers are stored as they were, not recomputed: a loaded game shows the same prices.
    io.field("supplierRawSupply", s.supplierRawSupply, IntRule{1, kSupplyLimit});
    io.field("supplierRawPrice", s.supplierRawPrice, kPrice);
    io.field("supplierRawDays", s.supplierRawDays, nonNegative<int8_t>());
    io.field("supplierTradeSupply", s.supplierTradeSupply, IntRule{1, INT16_MAX});
    io.field("supplierTradePrice", s.supplierTradePrice, kPrice);
    io.field("supplierTradeDays", s.supplierTradeDays, nonNegative<int8_t>());

    // The lambdas take their arguments as auto&, so the same call serves const records when
    // writing or checking and changeable ones when reading.
    io.list("rawOrders", "rawOrderCount", s.rawOrders, s.rawOrderCount,
            [](auto& r, auto& o) { visitPurchaseOrder(r, o, kRawMaterials); });
    io.list("tradeOrders", "tradeOrderCount", s.tradeOrders, s.tradeOrderCount,
            [](auto& r, auto& o) { visitPurchaseOrder(r, o, kTradeGoods); });
    io.list("transports", "transportCount", s.transports, s.transportCount,
            [](auto& r, auto& t) { visitTransport(r, t); });
    io.list("inquiries", "inquiryCount", s.inquiries, s.inquiryCount,
            [](auto& r, auto& q) { visitInquiry(r, q); });
    io.list("customerOrders", "customerOrderCount", s.customerOrders, s.customerOrderCount,
            [](auto& r, auto& o) { visitCustomerOrder(r, o); });
    io.list("payables", "payableCount", s.payables, s.payableCount,
            [](auto& r, auto& p) { visitPayable(r, p); });
    io.list("receivables", "receivableCount", s.receivables, s.receivableCount,
            [](auto& r, auto& p) { visitReceivable(r, p); });

    io.field("salesPrice", s.salesPrice, kPrice);
    io.field("advertisingBudget", s.advertisingBudget, RealRule{0, kAdvertisingLimit});
    io.field("paymentTermDays", s.paymentTermDays, nonNegative<uint8_t>());
    io.field("skontoDays", s.skontoDays, nonNegative<uint8_t>());
    io.field("skontoRate", s.skontoRate, kDiscount);
    io.field("theftInsurance", s.theftInsurance, kFlag);
    io.field("fireInsurance", s.fireInsurance, kFlag);
    io.field("transportInsurance", s.transportInsurance, kFlag);
    io.field("companyImage", s.companyImage, anyValue<int8_t>());

    io.field("exchangeRate", s.exchangeRate, kExchangeRate);
    // The band may be 0, as it is for the two ECU locations in a new game, whereas the rate itself
    // may not fall below kLowestExchangeRate.
    io.field("exchangeRateMin", s.exchangeRateMin, kRateBand);
    io.field("exchangeRateMax", s.exchangeRateMax, kRateBand);
    io.field("currencyHolding", s.currencyHolding, kMoney);
    io.field("sharesHeld", s.sharesHeld, nonNegative<int16_t>());
    io.field("sharePrice", s.sharePrice, kDivisorPrice);
    io.field("shareIndex", s.shareIndex, kDivisorPrice);
    io.field("wageLevel", s.wageLevel, kDivisorPrice);

    io.field("monthDepositInterest", s.monthDepositInterest, kMoney);
    io.field("salesRevenue", s.salesRevenue, kMoney);
    io.field("subsidyIncome", s.subsidyIncome, kMoney);
    io.field("monthRentExpense", s.monthRentExpense, kMoney);
    io.field("monthCreditInterest", s.monthCreditInterest, kMoney);
    io.field("monthLateInterest", s.monthLateInterest, kMoney);
    io.field("rawMaterialExpenses", s.rawMaterialExpenses, kMoney);
    io.field("tradeGoodsExpenses", s.tradeGoodsExpenses, kMoney);
    io.field("penaltyExpenses", s.penaltyExpenses, kMoney);
    io.field("monthAdvertisingExpense", s.monthAdvertisingExpense, kMoney);
    io.field("monthWageCost", s.monthWageCost, kMoney);
    io.field("monthOtherPersonnelCost", s.monthOtherPersonnelCost, kMoney);
    io.field("monthTransportCost", s.monthTransportCost, kMoney);
    io.field("marketInfoCosts", s.marketInfoCosts, kMoney);
    io.field("monthInsuranceCost", s.monthInsuranceCost, kMoney);
    io.field("monthSpaceCost", s.monthSpaceCost, kMoney);
    io.field("monthExpenses", s.monthExpenses, kMoney);
    io.field("monthCancellationCost", s.monthCancellationCost, kMoney);
    io.field("donationsMonth", s.donationsMonth, kMoney);
    io.field("monthIncomeTotal", s.monthIncomeTotal, kMoney);

    io.field("monthOrderCount", s.monthOrderCount, kMonthCount);
    io.field("monthOrderValue", s.monthOrderValue, kMoney);
    io.field("monthOrderedQty", s.monthOrderedQty, kMonthCount);
    io.field("monthDemandQty", s.monthDemandQty, kMonthCount);

    // The previous sums start at kSmallestPrice and not at 0, unlike the sums of the current
    // period further down, which may be empty.
    io.field("rawPriceSumPrev", s.rawPriceSumPrev, kPriceSumPrev);
    io.field("tradePriceSumPrev", s.tradePriceSumPrev, kPriceSumPrev);
    io.field("facilityPriceSumPrev", s.facilityPriceSumPrev, kPriceSumPrev);
    io.field("machinePriceSumPrev", s.machinePriceSumPrev, kPriceSumPrev);
    io.field("wageLevelPrev", s.wageLevelPrev, kPriceSumPrev);
    // Allows 0 because ECU locations have no previous rate in a new game. For the others
    // checkRelations demands at least kLowestExchangeRate.
    io.field("exchangeRatePrev", s.exchangeRatePrev, RealRule{0, kHighestExchangeRate});
    io.field("inflationRate", s.inflationRate, RealRule{-kInflationLimit, kInflationLimit});
    io.field("rawPriceSumNow", s.rawPriceSumNow, kPriceSumNow);
    io.field("tradePriceSumNow", s.tradePriceSumNow, kPriceSumNow);
    io.field("facilityPriceSumNow", s.facilityPriceSumNow, kPriceSumNow);
    io.field("machinePriceSumNow", s.machinePriceSumNow, kPriceSumNow);
    io.field("wageLevelNow", s.wageLevelNow, kPriceSumNow);

    // All 19 slots: removing an area leaves the old value above the count, and a
    // loaded game keeps it like the running one did.
    io.field("crisisCount", s.crisisCount, IntRule{0, kCrisisSlots});
    // 0 is allowed for slots above the count. Those in use must name a location and a city, which
    // checkRelations looks at.
    io.field("crisisLocation", s.crisisLocation, IntRule{0, kLocations});
    io.field("crisisCity", s.crisisCity, IntRule{0, kCustomerTowns});
}

// Moves each value into its rule's range; texts are left as they are.
class Clamp {
  public:
    template <class T>
    requires std::is_integral_v<T>
    void field(const char*, T& value, const IntRule& rule) {
        const int64_t v = value;
        // A value inside the range is left as it is. With the rule 1..8 an item 9 becomes 8 and an
        // item 0 becomes 1.
        value = static_cast<T>(v < rule.lo ? rule.lo : v > rule.hi ? rule.hi : v);
    }
    void field(const char*, double& value, const RealRule& rule) {
        // Infinities are cut to the nearest end of the range as well.
        if (value < rule.lo) value = rule.lo;
        if (value > rule.hi) value = rule.hi;
    }
    void field(const char*, ScreenText&, const TextRule&) {}
    template <class T, int N, class Rule>
    void field(const char* name, Tab<T, N>& table, const Rule& rule) {
        // A table of tables calls this again for its rows until single values are reached.
        for (int i = 1; i <= N; ++i) field(name, table[i], rule);
    }

    // Records are kept within where they are made or changed, not every day.
    template <class Record, int N, class Visit>
    void list(const char*, const char*, Tab<Record, N>&, const int16_t&, Visit) {}
};

// The reader's rules applied to a state in memory, with the reader's messages; the
// path of a field is only spelt out when it is wrong.
class Check {
  public:
    Check() = default;
    Check(const Check* parent, const char* list, int index)
        : parent_(parent), list_(list), index_(index) {}

    template <class T, class Rule>
    void field(const char* name, const T& value, const Rule& rule) {
        check(value, rule, [&] { return pathOf(name); });
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, const Tab<Record, N>& table,
              const int16_t& count, Visit visitRecord) {
        // The record layout is the writer's own; the count and the values can go wrong.
        field(countName, count, IntRule{0, N});
        for (int i = 1; i <= count; ++i) {
            // Built on the stack for one record and linked to its parent, so that a message can
            // name the list and the index.
            Check record(this, name, i);
            visitRecord(record, table[i]);
        }
    }

  private:
    std::string prefix() const {
        if (!parent_) return "";
        return parent_->prefix() + list_ + "[" + std::to_string(index_) + "].";
    }
    std::string pathOf(const char* name) const { return prefix() + name; }

    template <class T, class Path>
    requires std::is_integral_v<T>
    static void check(T value, const IntRule& rule, Path path) {
        // The same bounds and wording as in Reader, so a state refused on saving gets the message
        // that loading would give.
        if (value < rule.lo || value > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + std::to_string(value) + " außerhalb " +
                 rangeText(rule));
    }
    template <class Path>
    static void check(double value, const RealRule& rule, Path path) {
        // Must stand before the range test: a NaN is neither below nor above a bound and would
        // pass it.
        if (!std::isfinite(value)) fail("Beschädigtes Feld " + path() + ": keine Zahl");
        if (value < rule.lo || value > rule.hi)
            fail("Beschädigtes Feld " + path() + ": Wert " + numberText(value) + " außerhalb " +
                 rangeText(rule));
    }
    template <class Path>
    static void check(const ScreenText& value, const TextRule& rule, Path path) {
        if (static_cast<int>(value.size()) > rule.maxLength)
            fail("Beschädigtes Feld " + path() + ": Text zu lang (" + std::to_string(value.size()) +
                 " statt höchstens " + std::to_string(rule.maxLength) + " Zeichen)");
        // The cast keeps characters from 128 up, such as umlauts, from counting as negative and
        // thus as control codes where char is signed.
        for (char c : value)
            if (static_cast<uint8_t>(c) < kFirstTextCode)
                fail("Beschädigtes Feld " + path() + ": unzulässiges Zeichen im Text");
    }
    template <class T, int N, class Rule, class Path>
    static void check(const Tab<T, N>& table, const Rule& rule, Path path) {
        for (int i = 1; i <= N; ++i)
            check(table[i], rule, [&] { return path() + "[" + std::to_string(i) + "]"; });
    }

    const Check* parent_ = nullptr;
    const char* list_ = "";
    int index_ = 0;
};

// The game's own saves read quickly: the text is taken apart in the order the
// writer puts it together, without a document, into a state; only when writing
// that state again gives the very same bytes is it the answer. Such a text is
// the writer's image of a state the writer accepted, and the writer accepts only
// what the full reader would read back as that state, so nothing the full
// reader would refuse gets through here. Anything else (another layout, an
// older version, damage) is left to the full reader and its messages.
class OwnText {
  public:
    // Thrown at the first departure from the expected text. It carries no message, because the
    // full reader then goes over the text and finds the words.
    struct Different {};

    // Keeps pointers into the text, which has to stay in place while it is read.
    explicit OwnText(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    template <class T, class Rule>
    void field(const char* name, T& value, const Rule& rule) {
        // The name must be the very next one in the text. Unlike Reader, this class does not
        // search, so a moved field sends the text to the full reader.
        key(name);
        read(value, rule);
    }

    template <class Record, int N, class Visit>
    void list(const char* name, const char* countName, Tab<Record, N>& table, int16_t& count,
              Visit visitRecord) {
        field(countName, count, IntRule{0, N});
        // The range has to be tested by hand: read() ignores its rule, and the count is about to
        // index the table.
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
        // Asks for room for the name and its closing quote before looking at either. For a name of
        // 4 characters at least 5 must be left.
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

    // Returns the text between the quotes with its escapes resolved, still in UTF-8.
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
        // Stops at the first character that is not part of a whole number: 12.5 gives 12, and the
        // next expected sign then fails on the point. A number too large for 64 bits is reported
        // in `ec`.
        const auto [next, ec] = std::from_chars(p_, end_, v);
        if (ec != std::errc()) throw Different{};
        p_ = next;
        return v;
    }

  private:
    // Skips blanks and line feeds, the layout characters TextOut writes. A text with tabs or
    // carriage returns between its parts goes to the full reader.
    void blanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n')) ++p_;
    }
    // Accepts a comma without insisting on one. A comma too few is noticed later, when the state
    // is written again and compared with the text.
    void comma() {
        blanks();
        if (p_ != end_ && *p_ == ',') ++p_;
    }

    // The cast may cut a value that does not fit, and the rule is not looked at. In a uint8_t
    // field 300 becomes 44, which is written back as 44 and so differs from the text.
    template <class T>
    requires std::is_integral_v<T>
    void read(T& value, const IntRule&) { value = static_cast<T>(integer()); }
    void read(double& value, const RealRule&) {
        blanks();
        const char* start = p_;
        // Collects whatever can belong to a number and leaves the judgement to number(). For null
        // nothing is collected, and the empty token is turned down there.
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
        // 10 to the power 22 is the largest power of ten that a double holds exactly, which is why
        // the table and the exponent limit end there.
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
            // Leading zeros do not use up the 15 digits: 0.001234 counts as four.
            if (digits != 0 || c != '0') ++count;
            // Whole numbers of up to 15 digits lie below 2 to the power 53, so the later
            // conversion to double is exact. Longer ones are left to the library.
            if (count > 15) return libraryNumber(token);
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            // Digits behind the point lower the exponent: 1.226 gives 1226 with exponent -3, which
            // is worked out as 1226 / 1000.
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
                // The limit on `e` keeps a very long exponent from overflowing the int.
                if (token[i] < '0' || token[i] > '9' || e > 1000) throw Different{};
                e = e * 10 + (token[i] - '0');
            }
            exponent += down ? -e : e;
        }
        if (exponent < -22 || exponent > 22) return libraryNumber(token);
        const double m = static_cast<double>(digits);
        // Both operands are exact, so the one operation rounds once and gives the nearest double.
        // Multiplying by 0.001 instead would bring in a second error.
        const double v = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
        // Applied last, so -0.0 keeps its sign and is written back with it.
        return negative ? -v : v;
    }
    static double libraryNumber(std::string_view token) {
        // Throws the library's own exception for a malformed or overflowing number; readOwnText
        // catches it and gives the text to the full reader.
        const Json j = Json::parse(token.begin(), token.end());
        if (!j.is_number()) throw Different{};
        return j.get<double>();
    }
    void read(ScreenText& value, const TextRule&) {
        const std::string utf8 = string();
        std::string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const int code = cp437FromCodePoint(decodeUtf8(utf8, i));
            // Makes sure only that the code fits one byte. Control codes and excessive length are
            // found by Check when saveText runs on the finished state.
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

// What single fields cannot tell: relations between fields.
void checkRelations(const GameState& s) {
    // Refuses dates such as 30 February, which pass the separate ranges of day and month.
    if (s.calDay > daysInMonth(s.calMonth, s.calYear))
        fail("Beschädigtes Feld calDay: kein Tag des Monats " + std::to_string(s.calMonth));

    for (int i = 1; i <= kLocations; ++i) {
        if (s.distanceKm[i][i] != 0)
            fail("Beschädigtes Feld distanceKm[" + std::to_string(i) + "][" + std::to_string(i) +
                 "]: nicht 0");
        // Comparing the part below the diagonal with the one above covers each pair once.
        for (int j = 1; j < i; ++j)
            if (s.distanceKm[i][j] != s.distanceKm[j][i])
                fail("Beschädigtes Feld distanceKm[" + std::to_string(i) + "][" +
                     std::to_string(j) + "]: nicht symmetrisch");
    }
    for (int l = 1; l <= kLocations; ++l) {
        // The financial report divides by the rate of the last closing.
        if (!isEcuLocation(l) && s.exchangeRatePrev[l] < kLowestExchangeRate)
            fail("Beschädigtes Feld exchangeRatePrev[" + std::to_string(l) + "]: Wert " +
                 numberText(s.exchangeRatePrev[l]) + " außerhalb " +
                 rangeText(RealRule{kLowestExchangeRate, kHighestExchangeRate}));
        // The range of the field would allow other rates here, but ECU locations keep their money
        // in ECU, so the rate has to be exactly 1.
        if (isEcuLocation(l) && s.exchangeRate[l] != 1.0)
            fail("Beschädigtes Feld exchangeRate[" + std::to_string(l) + "]: nicht 1");
        // The limit applies to the location's factories counted together, which the range of a
        // single field cannot express.
        if (factoryCount(s, l) > kFactorySlots)
            fail("Beschädigtes Feld rentedFacilities[" + std::to_string(l) +
                 "][6]: mehr als 4 Fertigungsgebäude");
    }

    // The day step expects the books in order of delivery day, as insertPurchaseOrder keeps them.
    // Equal days are accepted; only a step back is refused.
    auto checkSorted = [](const auto& orders, int count, const char* name) {
        for (int i = 2; i <= count; ++i)
            if (orders[i].deliveryDay < orders[i - 1].deliveryDay)
                fail(std::string("Beschädigtes Feld ") + name + "[" + std::to_string(i) +
                     "]: nicht nach deliveryDay sortiert");
    };
    checkSorted(s.rawOrders, s.rawOrderCount, "rawOrders");
    checkSorted(s.tradeOrders, s.tradeOrderCount, "tradeOrders");

    for (int i = 1; i <= s.transportCount; ++i) {
        const Transport& t = s.transports[i];
        // The last branch can stand for products without a test, because the field's range has
        // already limited the kind to the three known ones.
        const int items = t.goodsKind == kTransportRaw     ? kRawMaterials
                          : t.goodsKind == kTransportTrade ? kTradeGoods
                                                           : kProducts;
        if (t.item > items)
            fail("Beschädigtes Feld transports[" + std::to_string(i) + "].item: Wert " +
                 std::to_string(t.item) + " außerhalb 1.." + std::to_string(items));
    }

    // Goes up to the count only, since slots above it may hold 0.
    for (int i = 1; i <= s.crisisCount; ++i) {
        if (s.crisisLocation[i] < 1)
            fail("Beschädigtes Feld crisisLocation[" + std::to_string(i) +
                 "]: Wert 0 außerhalb 1..8");
        if (s.crisisCity[i] < 1)
            fail("Beschädigtes Feld crisisCity[" + std::to_string(i) + "]: Wert 0 außerhalb 1..4");
    }
}

// ---------------------------------------------------------------------------
// Versions. A loader reads every version ever shipped by lifting an older
// document step by step to the current layout before the one reader runs.

// Each version n that is followed by a newer one gets its case n here, which
// rewrites the state document into the layout of version n + 1.
void upgradeOneVersion(Json& /*state*/, int fromVersion) {
    // No version has a case yet, so any call ends in the refusal. A new case has to return after
    // its rewrite, since each call lifts the document by one version.
    switch (fromVersion) {
        default:
            fail("Unbekannte Version " + std::to_string(fromVersion) + " des Spielstands.");
    }
}

// The timestamp as ISO 8601 in UTC, so a save moved to another machine keeps it.
std::string isoText(int64_t t) {
    const CivilTime c = civilFromSeconds(t);
    char buf[96];
    // Pads the year to at least four digits. A longer year is written out in full but cannot be
    // read by parseIso, and saveText uses that to refuse such a time.
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                  static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<int64_t> parseIso(const std::string& text) {
    int year = 0;
    CivilTime c;
    int consumed = 0;
    // %n stores how many characters were read and is not among the six values counted. It stays 0
    // if the Z is missing, and it falls short of the text's size if something follows, so both are
    // refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &year, &c.month, &c.day, &c.hour,
                    &c.minute, &c.second, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    c.year = year;
    const int64_t t = secondsFromCivil(c);
    // Loose spellings fail here too: 1993-1-2T3:4:5Z is scanned without complaint but comes back
    // with padded zeros.
    if (isoText(t) != text) return std::nullopt;  // 31.02. or 25:00 do not come back the same
    return t;
}

// nlohmann's parser is iterative, but a deeply nested document is not a save and
// is refused before building it.
bool nestedTooDeeply(std::string_view text) {
    // A record in a save lies four levels deep: document, state, list, record.
    constexpr int kMaxDepth = 8;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Jumps over the escaped character, so a quote behind a backslash does not end the
            // text. Brackets inside texts are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            // May drop below 0 in a malformed text, which the readers after this check then
            // refuse.
            --depth;
        }
    }
    return false;
}

const char* kNotASave = "Die Datei ist kein Spielstand.";

// The checksum covers the document without its own field, in the compact form,
// so it does not depend on the layout of the file.
std::string checksumOf(const Json& doc) {
    // Must give the same bytes that TextOut sums while writing; otherwise saves would fail their
    // own checksum on loading.
    std::string compact = "{";
    // The ordered JSON type keeps members in the order of the file, so moving a member changes the
    // checksum although blanks and line breaks do not.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "checksum") continue;
        // Asks whether anything follows the opening brace rather than counting members, so
        // skipping the checksum leaves no stray comma.
        if (compact.size() > 1) compact += ',';
        compact += Json(it.key()).dump();
        compact += ':';
        compact += it.value().dump();
    }
    compact += '}';
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", crc32(compact));
    return buf;
}

std::string documentText(Json& doc) {
    // A checksum that is already there is replaced where it stands; otherwise it is added as the
    // last member.
    doc["checksum"] = checksumOf(doc);
    return doc.dump(1) + "\n";
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
    // The text 123456789 gives cbf43926, the customary test value of this CRC; an empty text gives
    // 0.
    return crcRun(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------

uint32_t stateChecksum(const GameState& state) {
    // Writes the state alone through the save's own fields, so two states have the same sum when
    // their saved fields are equal. It differs from the checksum in a save, which also covers
    // format, version and time. The rules are not checked.
    TextOut out(kExpectedSaveBytes);
    out.beginObject();
    Writer w(out);
    visitState(w, state);
    out.endObject();
    return out.compactChecksum();
}

void keepWithinDomains(GameState& state) {
    // Changes single values and tables only. Clamp leaves texts and the records of the lists
    // alone, which is what the overloads for records are for.
    Clamp c;
    visitState(c, state);
}

void keepWithinDomains(PurchaseOrder& order, GoodsClass cls) {
    Clamp c;
    // Any class other than raw materials gets the trade goods' range of items.
    visitPurchaseOrder(c, order, cls == GoodsClass::RawMaterial ? kRawMaterials : kTradeGoods);
}
void keepWithinDomains(Transport& transport) {
    Clamp c;
    visitTransport(c, transport);
}
void keepWithinDomains(CustomerInquiry& inquiry) {
    Clamp c;
    visitInquiry(c, inquiry);
}
void keepWithinDomains(CustomerOrder& order) {
    Clamp c;
    visitCustomerOrder(c, order);
}
void keepWithinDomains(Payable& payable) {
    // supplierInvoice passes each new invoice through here.
    Clamp c;
    visitPayable(c, payable);
}
void keepWithinDomains(Receivable& receivable) {
    Clamp c;
    visitReceivable(c, receivable);
}

std::optional<std::string> stateRefusal(const GameState& state) {
    try {
        Check c;
        // Must run before checkRelations, which uses the counts as loop limits and the month as an
        // argument and relies on their ranges having been checked.
        visitState(c, state);
        checkRelations(state);
    } catch (const LoadFailure& f) {
        return f.message;
    }
    return std::nullopt;
}

std::optional<std::string> saveText(const GameState& state, int64_t savedAt, std::string& error) {
    // Only what reads back is written: the loader's rules are checked on the state
    // itself, and the text is its exact image (numbers in their shortest form that
    // reads back the same, texts in the UTF-8 of their characters), so a save that
    // would be refused on loading is refused now, while the old file is still there.
    if (const auto why = stateRefusal(state)) {
        // `error` is written only when saving fails; on success the caller's text stays as it was.
        error = "Ungültiger Spielzustand: " + *why;
        return std::nullopt;
    }
    const std::string when = isoText(savedAt);
    // Reads the written time back to see that it survives. A year of five digits, for example,
    // does not.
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
        // Stands between the time and the state because readOwnText expects it there. The sum is
        // not known until the state is written, so finish() fills it in.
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
    // The same limit as in parseSaveText, so a save too big to be loaded again is not handed out.
    if (text.size() > kMaxSaveFileBytes) {
        error = "Der Spielstand lässt sich nicht darstellen.";
        return std::nullopt;
    }
    return text;
}

// Gives a document a fresh checksum and the standard layout. None of the rules for fields are
// applied, so the result may still be refused on loading. Text that is nested too deeply, is no
// JSON or is no object gives nothing.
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

namespace {

// The reading of OwnText: true with `result` filled in, false for the full reader.
bool readOwnText(std::string_view text, LoadResult& result) {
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
        // Read and dropped. A wrong checksum still shows, because the text written below carries
        // the computed one and then differs.
        in.string();
        in.key("state");
        in.expect('{');
        auto state = std::make_unique<GameState>();
        visitState(in, *state);
        in.expect('}');
        in.expect('}');
        in.end();
        std::string error;
        // Applies the full set of rules to the state, which OwnText has filled without checking
        // ranges, lengths or relations.
        const auto again = saveText(*state, *when, error);
        // The comparison covers every byte, so blanks in other places or 1e2 in place of 100.0 are
        // enough to hand the text to the full reader.
        if (!again || *again != text) return false;
        // `result` is touched only once everything has matched, so a return of false leaves it as
        // it came.
        result.state = std::move(*state);
        result.savedAt = *when;
        return true;
    } catch (const OwnText::Different&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

LoadResult parseSaveText(std::string_view text) {
    LoadResult result;
    // Settled first because the parse-error handler below looks for the first character that is
    // not blank and relies on there being one.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.error = "Die Datei ist leer.";
        return result;
    }
    if (text.size() > kMaxSaveFileBytes) {
        result.error = "Die Datei ist zu groß für einen Spielstand.";
        return result;
    }
    // Runs before both readings, so neither meets a deeply nested text.
    if (nestedTooDeeply(text)) {
        result.error = kNotASave;
        return result;
    }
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
        // Larger unsigned values are dealt with before the conversion to int64_t, where the
        // largest would turn negative and be reported as unknown instead of newer.
        if (version->is_number_unsigned() && version->get<uint64_t>() > INT32_MAX)
            fail("Spielstand einer neueren Version des Spiels.");
        const auto v = version->get<int64_t>();
        if (v > kSaveFormatVersion)
            fail("Spielstand einer neueren Version des Spiels (Format " + std::to_string(v) +
                 ", lesbar bis " + std::to_string(kSaveFormatVersion) + ").");
        if (v < 1) fail("Unbekannte Version " + std::to_string(v) + " des Spielstands.");

        // Comes after the version, so a save from a newer game is named as such even if its
        // checksum is formed differently.
        const auto checksum = doc.find("checksum");
        if (checksum == doc.end()) fail("Fehlendes Feld checksum");
        // Taken over the document as it was saved. An older state is lifted only afterwards, since
        // lifting changes the content the sum covers.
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
        Json upgraded;
        if (v < kSaveFormatVersion) {
            upgraded = *stateIt;
            // Takes one step per version: from 1 to 3 it would call upgradeOneVersion with 1 and
            // then with 2.
            for (int from = static_cast<int>(v); from < kSaveFormatVersion; ++from)
                upgradeOneVersion(upgraded, from);
            stateJson = &upgraded;
        }

        auto state = std::make_unique<GameState>();
        Reader r(*stateJson);
        // Bounds the counts and indexes that checkRelations uses on the next line.
        visitState(r, *state);
        checkRelations(*state);
        // The state is built apart and moved over only when all checks have passed, so a failed
        // load returns an error and no half-filled state.
        result.state = std::move(*state);
        result.savedAt = *when;
    } catch (const LoadFailure& f) {
        result.error = f.message;
    } catch (const nlohmann::json::parse_error& e) {
        // The library reports a position past the last byte when the text ends too early, which
        // tells a cut-off file from one damaged in the middle.
        if (e.byte > text.size())
            result.error = "Die Datei ist unvollständig (abgeschnitten).";
        else if (text[text.find_first_not_of(" \t\r\n")] != '{')
            result.error = kNotASave;
        else
            result.error =
                "Die Datei ist beschädigt (unlesbar ab Byte " + std::to_string(e.byte) + ").";
    } catch (const nlohmann::json::exception&) {
        // Reached for numbers the library cannot represent, such as 1e999. parse_error derives
        // from this type, so its handler has to stand first.
        result.error = "Die Datei ist beschädigt (ungültige Zahl).";
    } catch (const std::bad_alloc&) {
        result.error = "Nicht genug Speicher zum Laden.";
    }
    return result;
}

std::string savedAtText(int64_t savedAt, int32_t utcOffset) {
    // The offset is in seconds and is added before the date is worked out, so the day can change
    // too: 31.12.1992 23:30 UTC with 3600 shows as 01.01.1993 00:30.
    const CivilTime c = civilFromSeconds(savedAt + utcOffset);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04lld %02d:%02d", c.day, c.month,
                  static_cast<long long>(c.year), c.hour, c.minute);
    return buf;
}
