#pragma once

#include <set>
#include <string>
#include <vector>

#include "frontends/vga/vga_screen.h"

// Reading a screenshot of the window back into cells: which glyph of the font
// each cell shows, in which two colours of the palette.

// The palette index of a colour (0xRRGGBB in the low 24 bits), or -1.
inline int paletteIndex(uint32_t rgb) {
    const auto colours = vga::argbPalette();
    for (int i = 0; i < 16; ++i) {
        if ((colours[static_cast<std::size_t>(i)] & 0xFFFFFFu) == (rgb & 0xFFFFFFu)) return i;
    }
    return -1;
}

// The colour indices of one cell's pixels on a screen `width` pixels wide.
inline std::vector<int> cellIndices(const std::vector<uint32_t>& screen, int x, int y,
                                    int width = vga::kScreenWidth) {
    std::vector<int> out;
    for (int row = 0; row < vga::kCellHeight; ++row) {
        for (int col = 0; col < vga::kCellWidth; ++col) {
            const auto at = static_cast<std::size_t>(((y - 1) * vga::kCellHeight + row) * width +
                                                     (x - 1) * vga::kCellWidth + col);
            out.push_back(paletteIndex(screen[at]));
        }
    }
    return out;
}

struct Decoded {
    bool ok = false;
    vga::Glyph glyph{};
    int fg = -1;
    int bg = -1;
    bool single = false;  // one colour only: a blank glyph on it or a full one in it
    std::string why;
};

// Reads a cell's pixels back as a glyph of the font in two palette colours,
// without knowing what should be there. The cursor's rows are left out when
// `cursorShown`.
inline Decoded decodeCell(const std::vector<int>& px, bool cursorShown) {
    Decoded d;
    auto at = [&](int col, int row) {
        return px[static_cast<std::size_t>(row * vga::kCellWidth + col)];
    };
    auto skipped = [&](int row) {
        return cursorShown && row >= vga::kCursorFirstRow && row <= vga::kCursorLastRow;
    };
    std::set<int> colours;
    for (int row = 0; row < vga::kCellHeight; ++row) {
        if (skipped(row)) continue;
        for (int col = 0; col < 8; ++col) {
            if (at(col, row) < 0) {
                d.why = "a pixel outside the palette";
                return d;
            }
            colours.insert(at(col, row));
        }
    }
    if (colours.size() > 2) {
        d.why = "more than two colours";
        return d;
    }
    // Try each colour as the foreground; the glyph must be one of the font's.
    for (int fg : colours) {
        vga::Glyph mask{};
        for (int row = 0; row < vga::kCellHeight; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (!skipped(row) && at(col, row) == fg) {
                    mask[static_cast<std::size_t>(row)] |= static_cast<uint8_t>(0x80 >> col);
                }
            }
        }
        const int bg = colours.size() == 2 ? *colours.rbegin() + *colours.begin() - fg : -1;
        for (int code = 0; code < 256; ++code) {
            vga::Glyph g = vga::kGlyphs[static_cast<std::size_t>(code)];
            for (int row = vga::kCursorFirstRow; row <= vga::kCursorLastRow; ++row) {
                if (cursorShown) g[static_cast<std::size_t>(row)] = 0;
            }
            if (g != mask) continue;
            d.ok = true;
            d.glyph = vga::kGlyphs[static_cast<std::size_t>(code)];
            d.fg = fg;
            d.bg = bg;
            // A single colour is a blank glyph on it, or a full one in it.
            if (colours.size() == 1) {
                d.single = true;
                d.bg = fg;
            }
            break;
        }
        if (d.ok) break;
    }
    if (!d.ok) d.why = "no glyph of the font";
    return d;
}
