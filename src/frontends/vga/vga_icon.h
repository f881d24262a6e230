#pragma once

#include <cstdint>
#include <vector>

// The game's icon, drawn from its own screen: the K that opens the title's
// "K A L M E R A N T O", glyph and colours (black on magenta) as the title
// window shows it, framed like that window.
namespace vga {

// The picture is 16 x 16; its sizes are whole multiples of that, so that every
// pixel stays crisp.
constexpr int kIconBase = 16;

// `size` x `size` pixels as 0xAARRGGBB, row by row; `size` a multiple of 16.
std::vector<uint32_t> iconArgb(int size);

}  // namespace vga
