#include "state/save_document.h"

#include <array>
#include <cstdio>

#include "state/civil_time.h"
#include "state/save_internal.h"
#include "text/number_text.h"

// The format's small pieces: the checksum, the time stamp, the texts of ranges.
// The field list is in save_fields.h; writing in save_writer.cpp, the checks in
// save_checks.cpp, and the two readers in save_own_reader.cpp (the game's own
// files) and save_json_reader.cpp (any other document).

namespace {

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

}  // namespace

namespace saveFields {

// `c` runs from 0xFFFFFFFF and is inverted at the end.
uint32_t crcRun(uint32_t c, std::string_view bytes) {
    const auto& table = crcTable();
    // Carries on from whatever `c` holds, so summing a text in pieces gives the same value as
    // summing it in one go. TextOut depends on this.
    for (char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c;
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

}  // namespace saveFields

uint32_t crc32(std::string_view bytes) {
    return saveFields::crcRun(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu;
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
