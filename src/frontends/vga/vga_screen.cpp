/*
 * Turns a text buffer into pixels in two steps: renderCell resolves one cell to palette indices,
 * then drawCell looks those up in the caller's colour table and copies them to the cell's place in
 * the framebuffer. The blink queries apply the same cursor and attribute rules without rendering,
 * so they must change together with renderCell. No state is kept between calls: phases, colours
 * and pitch come from the caller.
 */
#include "frontends/vga/vga_screen.h"

#include <cstddef>

namespace vga {

std::array<uint32_t, 16> argbPalette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgb c = kPalette[i];
        // The top byte is full alpha, so brown (AA, 55, 00) packs to 0xFFAA5500.
        out[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    return out;
}

std::array<uint32_t, 16> rgbaBytesPalette() {
    std::array<uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgb c = kPalette[i];
        // Red goes lowest because a little-endian machine stores that byte first: brown becomes
        // 0xFF0055AA, in memory AA 55 00 FF.
        out[i] = 0xFF000000u | (uint32_t{c.b} << 16) | (uint32_t{c.g} << 8) | c.r;
    }
    return out;
}

namespace {

bool isCursorCell(const TextBuffer& buffer, int x, int y) {
    return buffer.cursorVisible && buffer.cursorX == x && buffer.cursorY == y;
}

}  // namespace

CellPixels renderCell(Cell cell, BlinkPhase phase, bool cursorHere, BlinkPhase cursorPhase) {
    const uint8_t background = (cell.attr >> 4) & 0x07;
    const bool hidden = phase == BlinkPhase::Hidden;
    // A hidden character is drawn in its background colour, so the loop below needs no blink case:
    // attribute 0x9E gives 14 on 1 when shown, 1 on 1 when hidden.
    const uint8_t foreground = blinks(cell.attr) && hidden ? background : cell.attr & 0x0F;
    const bool lineDrawing = cell.ch >= 0xC0 && cell.ch <= 0xDF;
    const Glyph& glyph = kGlyphs[cell.ch];
    CellPixels out{};
    for (int row = 0; row < kCellHeight; ++row) {
        const uint8_t bits = glyph[static_cast<std::size_t>(row)];
        uint8_t* line = out.data() + row * kCellWidth;
        // The cursor replaces the glyph across all 9 columns and takes the attribute's own colour,
        // so it can show while the character beneath it is hidden.
        if (cursorHere && cursorPhase == BlinkPhase::Shown && row >= kCursorFirstRow &&
            row <= kCursorLastRow) {
            for (int col = 0; col < kCellWidth; ++col) line[col] = cell.attr & 0x0F;
            continue;
        }
        for (int col = 0; col < 8; ++col) {
            line[col] = (bits & (0x80 >> col)) != 0 ? foreground : background;
        }
        line[8] = lineDrawing && (bits & 0x01) != 0 ? foreground : background;
    }
    return out;
}

namespace {

// A blinking character that looks different when hidden: not drawn in its background.
bool characterBlinks(Cell cell) {
    // Attribute 0x91 has the blink bit, but 1 on 1 looks the same in both phases.
    return blinks(cell.attr) && (cell.attr & 0x0F) != ((cell.attr >> 4) & 0x07);
}

}  // namespace

bool changesWithBlink(const TextBuffer& buffer, int x, int y) {
    return isCursorCell(buffer, x, y) || characterBlinks(buffer.at(x, y));
}

int blinkKinds(const TextBuffer& buffer) {
    int kinds = 0;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            if (characterBlinks(buffer.at(x, y))) kinds |= kTextBlinks;
            if (isCursorCell(buffer, x, y)) kinds |= kCursorBlinks;
        }
    }
    return kinds;
}

bool anythingBlinks(const TextBuffer& buffer) {
    return blinkKinds(buffer) != 0;
}

void drawCell(const TextBuffer& buffer, int x, int y, BlinkPhase phase, BlinkPhase cursorPhase,
              const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels, int pitch) {
    const CellPixels cell =
        renderCell(buffer.at(x, y), phase, isCursorCell(buffer, x, y), cursorPhase);
    // Cells count from 1, pixels from 0: with a pitch of 720, cell (2, 2) starts at 16 * 720 + 9 =
    // 11529.
    const std::size_t origin =
        static_cast<std::size_t>((y - 1) * kCellHeight) * static_cast<std::size_t>(pitch) +
        static_cast<std::size_t>((x - 1) * kCellWidth);
    for (int row = 0; row < kCellHeight; ++row) {
        uint32_t* line = pixels.data() + origin + static_cast<std::size_t>(row * pitch);
        const uint8_t* source = cell.data() + row * kCellWidth;
        for (int col = 0; col < kCellWidth; ++col) line[col] = colours[source[col]];
    }
}

void drawScreen(const TextBuffer& buffer, BlinkPhase phase, BlinkPhase cursorPhase,
                const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels, int pitch) {
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            drawCell(buffer, x, y, phase, cursorPhase, colours, pixels, pitch);
        }
    }
}

}  // namespace vga
