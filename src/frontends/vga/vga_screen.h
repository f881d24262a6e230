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

// The scan lines of a cell the underline cursor covers, as the game sets the
// text mode's cursor up (counted from 0 at the top of the 16).
constexpr int kCursorFirstRow = 12;
constexpr int kCursorLastRow = 13;

// The text mode counts its frames, 70.09 a second (a 28.322 MHz dot clock over
// 900 x 449 dots), and blinks by that count: the cursor changes phase every 8
// frames (114 ms, 4.4 blinks a second), blinking characters every 16 (228 ms).
constexpr uint64_t kDotClockHz = 28'322'000;
constexpr uint64_t kDotsPerFrame = 900 * 449;
constexpr uint64_t kCursorBlinkFrames = 8;
constexpr uint64_t kTextBlinkFrames = 16;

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
// a blinking foreground only in the shown phase of `phase`, the cursor only in
// the shown phase of `cursorPhase` (the same as `phase` where not given).
CellPixels renderCell(Cell cell, BlinkPhase phase, bool cursorHere, BlinkPhase cursorPhase);
inline CellPixels renderCell(Cell cell, BlinkPhase phase, bool cursorHere) {
    return renderCell(cell, phase, cursorHere, phase);
}

// The frames the text mode has shown after `ms` milliseconds.
constexpr uint64_t framesAt(uint64_t ms) {
    return ms * kDotClockHz / (kDotsPerFrame * 1000);
}
// The first millisecond by which `frames` have been shown.
constexpr uint64_t msAtFrame(uint64_t frames) {
    return (frames * kDotsPerFrame * 1000 + kDotClockHz - 1) / kDotClockHz;
}
constexpr BlinkPhase phaseEvery(uint64_t frames, uint64_t ms) {
    return (framesAt(ms) / frames) % 2 == 0 ? BlinkPhase::Shown : BlinkPhase::Hidden;
}
constexpr uint64_t nextChangeEvery(uint64_t frames, uint64_t ms) {
    return msAtFrame((framesAt(ms) / frames + 1) * frames);
}

// The phase of blinking characters at `ms` on a clock of milliseconds, and the
// next time after `ms` at which it changes: every edition blinks in step with
// the same clock.
constexpr BlinkPhase blinkPhaseAt(uint64_t ms) {
    return phaseEvery(kTextBlinkFrames, ms);
}
constexpr uint64_t nextBlinkChangeAt(uint64_t ms) {
    return nextChangeEvery(kTextBlinkFrames, ms);
}
// The same for the cursor, which blinks twice as fast.
constexpr BlinkPhase cursorPhaseAt(uint64_t ms) {
    return phaseEvery(kCursorBlinkFrames, ms);
}
constexpr uint64_t nextCursorChangeAt(uint64_t ms) {
    return nextChangeEvery(kCursorBlinkFrames, ms);
}

// What blinks on a screen, as bits: its characters, its cursor. A screen on
// which both blink has four pictures, one for each pair of phases; the picture
// for `ms` is numbered 1 for hidden characters plus 2 for a hidden cursor, a
// blink that is not on the screen counted as shown.
constexpr int kTextBlinks = 1;
constexpr int kCursorBlinks = 2;
constexpr int pictureAt(int kinds, uint64_t ms) {
    return ((kinds & kTextBlinks) != 0 && blinkPhaseAt(ms) == BlinkPhase::Hidden ? 1 : 0) |
           ((kinds & kCursorBlinks) != 0 && cursorPhaseAt(ms) == BlinkPhase::Hidden ? 2 : 0);
}
// When, after `ms`, the picture changes next; `ms` itself where nothing blinks.
// The cursor's phases end where the characters' do as well (8 frames and 16).
constexpr uint64_t nextPictureChangeAt(int kinds, uint64_t ms) {
    if ((kinds & kCursorBlinks) != 0) return nextCursorChangeAt(ms);
    if ((kinds & kTextBlinks) != 0) return nextBlinkChangeAt(ms);
    return ms;
}

// Whether the cell at 1-based (x, y) looks different in the two phases.
bool changesWithBlink(const TextBuffer& buffer, int x, int y);
// Whether any cell does: only then does the screen need its blink timer.
bool anythingBlinks(const TextBuffer& buffer);
// What blinks on the screen (kTextBlinks, kCursorBlinks), 0 where nothing does.
int blinkKinds(const TextBuffer& buffer);

// Draws the cell at 1-based (x, y) into a framebuffer of kScreenWidth x
// kScreenHeight pixels whose rows are `pitch` pixels apart.
void drawCell(const TextBuffer& buffer, int x, int y, BlinkPhase phase, BlinkPhase cursorPhase,
              const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels, int pitch);
inline void drawCell(const TextBuffer& buffer, int x, int y, BlinkPhase phase,
                     const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels,
                     int pitch) {
    drawCell(buffer, x, y, phase, phase, colours, pixels, pitch);
}

// Draws the whole screen, the cursor in `cursorPhase` (the same as `phase`
// where not given).
void drawScreen(const TextBuffer& buffer, BlinkPhase phase, BlinkPhase cursorPhase,
                const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels, int pitch);
inline void drawScreen(const TextBuffer& buffer, BlinkPhase phase,
                       const std::array<uint32_t, 16>& colours, std::span<uint32_t> pixels,
                       int pitch) {
    drawScreen(buffer, phase, phase, colours, pixels, pitch);
}

}  // namespace vga
