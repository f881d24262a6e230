#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/cp437.h"

// Text as the screen holds it: CP437, one byte one cell, so lengths, widths and
// centring are exact. Source literals and save files are UTF-8; keeping the two in
// different types lets the compiler catch a forgotten conversion, which would
// otherwise turn an umlaut into two cells and shift the rest of the row.
class ScreenText {
  public:
    ScreenText() = default;
    // Bytes already in CP437 (typed keys, a name read back from a save).
    static ScreenText fromCp437(std::string bytes) { return ScreenText(std::move(bytes)); }
    // Digits, signs and other plain ASCII are the same in both encodings.
    static ScreenText ascii(std::string text) { return ScreenText(std::move(text)); }

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    int width() const { return static_cast<int>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }
    char operator[](std::size_t i) const { return bytes_[i]; }
    auto begin() const { return bytes_.begin(); }
    auto end() const { return bytes_.end(); }

    ScreenText substr(std::size_t pos, std::size_t n = std::string::npos) const {
        return ScreenText(bytes_.substr(pos, n));
    }
    ScreenText& operator+=(const ScreenText& more) {
        bytes_ += more.bytes_;
        return *this;
    }
    ScreenText& operator+=(char asciiChar) {
        bytes_ += asciiChar;
        return *this;
    }
    friend ScreenText operator+(ScreenText a, const ScreenText& b) {
        a += b;
        return a;
    }

    bool operator==(const ScreenText&) const = default;
    // Spelled out: some standard libraries have no operator<=> for std::string yet.
    std::strong_ordering operator<=>(const ScreenText& other) const {
        return bytes_.compare(other.bytes_) <=> 0;
    }
    // Tests and codes compare with byte strings written in CP437 or plain ASCII.
    bool operator==(std::string_view cp437bytes) const { return bytes_ == cp437bytes; }

  private:
    explicit ScreenText(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

// UTF-8 -> screen text. Characters without a CP437 form become '?'.
inline ScreenText cp437(std::string_view utf8) {
    return ScreenText::fromCp437(cp437Bytes(utf8));
}

// Screen text -> UTF-8 (save files, messages outside the screen).
inline std::string utf8FromCp437(const ScreenText& text) {
    return utf8FromCp437Bytes(text.bytes());
}

// Shorthand for literals: "Spülmaschinen"_cp
inline ScreenText operator""_cp(const char* s, std::size_t n) {
    return cp437({s, n});
}
