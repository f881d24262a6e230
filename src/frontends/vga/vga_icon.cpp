#include "frontends/vga/vga_icon.h"

#include <cstddef>

#include "frontends/vga/vga_screen.h"

namespace vga {

namespace {

// The title's first letter and the colours of the role it is drawn in.
constexpr uint8_t kLetter = 'K';
constexpr uint8_t kAttribute = 0x50;  // black on magenta
// Where the cell's pixels stand in the picture: the letter's strokes (rows 2
// to 11, columns 0 to 6 of the glyph) in the middle.
constexpr int kCellLeft = 4;
constexpr int kCellTop = 2;

}  // namespace

std::vector<uint32_t> iconArgb(int size) {
    const int scale = size >= kIconBase ? size / kIconBase : 1;
    const int side = kIconBase * scale;
    const Cell letter{kLetter, kAttribute};
    const CellPixels cell = renderCell(letter, BlinkPhase::Shown, false);
    const std::array<uint32_t, 16> colours = argbPalette();
    const uint32_t frame = colours[kAttribute & 0x0F];
    const uint32_t background = colours[(kAttribute >> 4) & 0x07];
    std::vector<uint32_t> out(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        const int row = y / scale;
        for (int x = 0; x < side; ++x) {
            const int column = x / scale;
            uint32_t pixel = background;
            if (row == 0 || column == 0 || row == kIconBase - 1 || column == kIconBase - 1) {
                pixel = frame;
            } else if (row >= kCellTop && row < kCellTop + kCellHeight && column >= kCellLeft &&
                       column < kCellLeft + kCellWidth) {
                const int at = (row - kCellTop) * kCellWidth + (column - kCellLeft);
                pixel = colours[cell[static_cast<std::size_t>(at)]];
            }
            out[static_cast<std::size_t>(y * side + x)] = pixel;
        }
    }
    return out;
}

}  // namespace vga
