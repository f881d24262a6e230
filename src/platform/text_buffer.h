#pragma once

#include <array>
#include <cstdint>

// The model of the 80x25 text screen: what the player sees is exactly this.
struct Cell {
    uint8_t ch = ' ';     // CP437 code
    uint8_t attr = 0x07;  // VGA attribute: bits 0-3 foreground, 4-6 background, 7 blink
    bool operator==(const Cell&) const = default;
};

struct TextBuffer {
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 25;

    std::array<Cell, kWidth * kHeight> cells{};
    int cursorX = 1;  // 1-based column
    int cursorY = 1;  // 1-based row
    bool cursorVisible = false;

    // 1-based coordinates, as the game counts them.
    Cell& at(int x, int y) { return cells[static_cast<std::size_t>((y - 1) * kWidth + (x - 1))]; }
    const Cell& at(int x, int y) const {
        return cells[static_cast<std::size_t>((y - 1) * kWidth + (x - 1))];
    }
    bool operator==(const TextBuffer&) const = default;
};
