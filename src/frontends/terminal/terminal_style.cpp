#include "frontends/terminal/terminal_style.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<int16_t, 8> kVgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

GlyphFallback lines(char acs) {
    return {true, acs};
}
GlyphFallback ascii(char c) {
    return {false, c};
}

// Box-drawing characters by shape; single and double lines alike, since the
// line-drawing set has only single ones.
struct ShapeGroup {
    std::string_view codes;
    char acs;
};
constexpr std::array kBoxShapes = {
    ShapeGroup{"\xB3\xBA", 'x'},                  // vertical
    ShapeGroup{"\xC4\xCD", 'q'},                  // horizontal
    ShapeGroup{"\xDA\xC9\xD5\xD6", 'l'},          // top left
    ShapeGroup{"\xBF\xBB\xB8\xB7", 'k'},          // top right
    ShapeGroup{"\xC0\xC8\xD4\xD3", 'm'},          // bottom left
    ShapeGroup{"\xD9\xBC\xBE\xBD", 'j'},          // bottom right
    ShapeGroup{"\xC3\xCC\xC6\xC7", 't'},          // tee pointing right
    ShapeGroup{"\xB4\xB9\xB5\xB6", 'u'},          // tee pointing left
    ShapeGroup{"\xC1\xCA\xCF\xD0", 'v'},          // tee pointing up
    ShapeGroup{"\xC2\xCB\xD1\xD2", 'w'},          // tee pointing down
    ShapeGroup{"\xC5\xCE\xD8\xD7", 'n'},          // cross
    ShapeGroup{"\xB0\xB1", 'a'},                  // light and medium shade: stipple
    ShapeGroup{"\xB2\xDB\xDC\xDD\xDE\xDF", '0'},  // dark shade and blocks: solid
    ShapeGroup{"\x18", '-'},                      // arrows
    ShapeGroup{"\x19", '.'},
    ShapeGroup{"\x1A", '+'},
    ShapeGroup{"\x1B", ','},
    ShapeGroup{"\x04", '`'},      // diamond
    ShapeGroup{"\x07\xF9", '~'},  // bullets
    ShapeGroup{"\xF8", 'f'},      // degree
    ShapeGroup{"\xF1", 'g'},      // plus/minus
    ShapeGroup{"\xF3", 'y'},      // less or equal
    ShapeGroup{"\xF2", 'z'},      // greater or equal
    ShapeGroup{"\xE3", '{'},      // pi
    ShapeGroup{"\x9C", '}'},      // pound sterling
};

// Letters with accents lose them; other signs become the ASCII sign closest in
// meaning. 0x80..0xFF, then the pictures of the control range.
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"   // 80-8F
    "EaAooouuyOUcLYPf"   // 90-9F
    "aiounNao?--//!<>"   // A0-AF
    "                "   // B0-BF (line drawing)
    "                "   // C0-CF
    "                "   // D0-DF
    "asGpSsutFOOd8fen"   // E0-EF
    "=+><()/~o..vn2# ";  // F0-FF
constexpr std::string_view kAsciiLow =
    " oo****oooo????*"   // 00-0F
    "><|!PS_|^v><L-^v";  // 10-1F

}  // namespace

int16_t ansiColourOfVga(int vgaColour) {
    const int16_t base = kVgaToAnsi[static_cast<std::size_t>(vgaColour & 7)];
    return static_cast<int16_t>(base + ((vgaColour & 8) ? 8 : 0));
}

TerminalStyle terminalStyleFor(uint8_t vgaAttr, int colours) {
    const int fg = vgaAttr & 0x0F;
    const int bg = (vgaAttr >> 4) & 0x07;
    TerminalStyle s;
    s.blink = (vgaAttr & 0x80) != 0;
    if (colours >= 16) {
        s.fg = ansiColourOfVga(fg);
        s.bg = ansiColourOfVga(bg);
    } else if (colours >= 8) {
        s.fg = ansiColourOfVga(fg & 7);
        s.bg = ansiColourOfVga(bg);
        s.bold = (fg & 8) != 0;
    } else {
        // Without colour a light background shows as reverse video, a bright
        // foreground as bold.
        s.reverse = bg != 0;
        s.bold = (fg & 8) != 0;
    }
    return s;
}

ColourPairs::Lookup ColourPairs::pairFor(int16_t fg, int16_t bg, bool pairZero) {
    if (pairZero && fg == fg0_ && bg == bg0_) return {0, false};
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].fg == fg && pairs_[i].bg == bg) return {static_cast<int>(i) + 1, false};
    if (static_cast<int>(pairs_.size()) + 1 < available_) {
        pairs_.push_back({fg, bg});
        return {static_cast<int>(pairs_.size()), true};
    }
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].bg == bg) return {static_cast<int>(i) + 1, false};
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].fg == fg) return {static_cast<int>(i) + 1, false};
    return {0, false};
}

std::optional<uint8_t> homeAttributeOf(const TextBuffer& buffer, int busiestRow) {
    std::array<int, 256> count{};
    int best = -1;
    for (int x = 1; x <= TextBuffer::kWidth; ++x) {
        const Cell& cell = buffer.at(x, busiestRow);
        if (cell.ch < '0' || cell.ch > '9') continue;
        // The first attribute to reach the highest count wins a tie: the one
        // on the left, where the date stands.
        const int seen = ++count[cell.attr];
        if (best < 0 || seen > count[static_cast<std::size_t>(best)]) best = cell.attr;
    }
    if (best < 0) return std::nullopt;
    return static_cast<uint8_t>(best);
}

GlyphFallback glyphFallbackForCp437(uint8_t code) {
    for (const auto& group : kBoxShapes)
        if (group.codes.find(static_cast<char>(code)) != std::string_view::npos)
            return lines(group.acs);
    if (code >= 0x20 && code < 0x7F) return ascii(static_cast<char>(code));
    if (code == 0x7F) return ascii('^');
    if (code < 0x20) return ascii(kAsciiLow[code]);
    return ascii(kAsciiHigh[static_cast<std::size_t>(code - 0x80)]);
}
