#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "frontends/vga/vga_font.h"
#include "platform/text_buffer.h"

// The PC's colour text mode as pixels: 80 x 25 cells of 9 x 16, the 16 colours
// of the VGA palette, blinking foregrounds and the underline cursor. Plain data
// and functions, so that every edition that draws pixels shares them.
namespace vga {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kScreenWidth = TextBuffer::kWidth * kCellWidth;     // 720
constexpr int kScreenHeight = TextBuffer::kHeight * kCellHeight;  // 400

// The rows of a cell the text-mode cursor covers, as the BIOS sets it up.
constexpr int kCursorFirstRow = 13;
constexpr int kCursorLastRow = 14;

// Blinking characters and the cursor change phase this often: about two
// blinks a second.
constexpr int kBlinkHalfPeriodMs = 250;

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the text mode, by attribute nibble.
constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};

// The palette packed for a framebuffer: 0xAARRGGBB as a 32-bit value, or the
// bytes R, G, B, A in memory (a canvas' ImageData) on a little-endian machine.
std::array<uint32_t, 16> argbPalette();
std::array<uint32_t, 16> rgbaBytesPalette();

// The pixels of one cell as palette indices, row by row.
using CellPixels = std::array<uint8_t, kCellWidth * kCellHeight>;

// The two phases of the blink: blinking characters and the cursor show in the
// first and are hidden in the second.
enum class BlinkPhase : uint8_t { Shown, Hidden };

// Bit 7 of an attribute blinks the foreground; the background then has only
// the 8 dark colours (bits 4-6).
constexpr bool blinks(uint8_t attr) {
    return (attr & 0x80) != 0;
}

// One cell: its glyph in the foreground colour on the background; the 9th
// column blank except for 0xC0-0xDF, which repeat their 8th so that frames join;
// a blinking foreground and the cursor only in the shown phase.
CellPixels renderCell(Cell cell, BlinkPhase phase, bool cursorHere);

// The phase at `ms` on a clock of milliseconds, and the next time after `ms`
// at which it changes: every edition blinks in step with the same clock.
constexpr BlinkPhase blinkPhaseAt(uint64_t ms) {
    return (ms / kBlinkHalfPeriodMs) % 2 == 0 ? BlinkPhase::Shown : BlinkPhase::Hidden;
}
constexpr uint64_t nextBlinkChangeAt(uint64_t ms) {
    return (ms / kBlinkHalfPeriodMs + 1) * kBlinkHalfPeriodMs;
}

// Whether the cell at 1-based (x, y) looks different in the two phases.
bool changesWithBlink(const TextBuffer& buffer, int x, int y);
// Whether any cell does: only then does the screen need its blink timer.
bool anythingBlinks(const TextBuffer& buffer);

// Draws the cell at 1-based (x, y) into a framebuffer of kScreenWidth x
// kScreenHeight pixels whose rows are `pitch` pixels apart.
void drawCell(const TextBuffer& buffer, int x, int y, BlinkPhase phase,
              const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels, int pitch);

// Draws the whole screen.
void drawScreen(const TextBuffer& buffer, BlinkPhase phase, const std::array<uint32_t, 16>& colours,
                std::span<uint32_t> pixels, int pitch);

}  // namespace vga
