// Draws the page's icons from the game's own VGA glyphs and colours at build
// time: "KAL" in yellow over "'93" in white on the text mode's blue, each
// screen pixel a square block, written as PNG files (uncompressed deflate, so
// nothing but this file is needed).
//   node kalmeranto_page_icon.js <folder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frontends/vga/vga_screen.h"

namespace {

// A square of palette indices, `side` pixels wide, all blue at first.
struct Picture {
    explicit Picture(int s) : side(s), pixels(static_cast<std::size_t>(s * s), 1) {}
    int side;
    std::vector<uint8_t> pixels;
};

void put(Picture& picture, int left, int top, std::string_view text, uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const vga::CellPixels cell = vga::renderCell(Cell{static_cast<uint8_t>(text[i]), attr},
                                                     vga::BlinkPhase::Shown, false);
        for (int y = 0; y < vga::kCellHeight; ++y)
            for (int x = 0; x < vga::kCellWidth; ++x)
                picture.pixels[static_cast<std::size_t>(
                    (top + y) * picture.side + left + static_cast<int>(i) * vga::kCellWidth + x)] =
                    cell[static_cast<std::size_t>(y * vga::kCellWidth + x)];
    }
}

// The app's icon: 4 x 2 cells' room.
Picture drawIcon() {
    Picture picture(36);
    put(picture, 4, 2, "KAL", 0x1E);
    put(picture, 4, 18, "'93", 0x1F);
    return picture;
}

// The favicon: the K alone.
Picture drawFavicon() {
    Picture picture(16);
    put(picture, 4, 0, "K", 0x1E);
    return picture;
}

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void bigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    bigEndian(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type) + data;
    png += body;
    bigEndian(png, crc32(body));
}

// The picture scaled by whole blocks into a square of `size` pixels, with a
// palette of the few colours it has (2 bits a pixel: the files stay small
// without a compressor).
std::string png(const Picture& picture, int size) {
    const int kSide = picture.side;
    const int block = size / kSide;
    const int margin = (size - block * kSide) / 2;
    std::vector<uint8_t> used{1};  // the blue of the margin first
    for (const uint8_t c : picture.pixels)
        if (std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
    if (used.size() > 4) return {};
    auto indexOf = [&](uint8_t c) {
        return static_cast<int>(std::find(used.begin(), used.end(), c) - used.begin());
    };
    std::string raw;
    for (int y = 0; y < size; ++y) {
        raw += '\0';  // no filter
        int bits = 0, filled = 0;
        for (int x = 0; x < size; ++x) {
            const int px = (x - margin) / block, py = (y - margin) / block;
            const bool inside = x >= margin && y >= margin && px < kSide && py < kSide;
            bits =
                (bits << 2) |
                (inside ? indexOf(picture.pixels[static_cast<std::size_t>(py * kSide + px)]) : 0);
            if (++filled == 4) {
                raw += static_cast<char>(bits);
                bits = filled = 0;
            }
        }
        if (filled) raw += static_cast<char>(bits << (2 * (4 - filled)));
    }
    // zlib: stored deflate blocks of at most 65535 bytes, then Adler-32.
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        at += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    bigEndian(z, (b << 16) | a);

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    bigEndian(header, static_cast<uint32_t>(size));
    bigEndian(header, static_cast<uint32_t>(size));
    header += std::string("\x02\x03\x00\x00\x00", 5);  // 2 bits, palette
    chunk(out, "IHDR", header);
    std::string palette;
    for (const uint8_t c : used) {
        palette += static_cast<char>(vga::kPalette[c].r);
        palette += static_cast<char>(vga::kPalette[c].g);
        palette += static_cast<char>(vga::kPalette[c].b);
    }
    chunk(out, "PLTE", palette);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

bool write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kalmeranto_page_icon <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const Picture icon = drawIcon();
    const Picture favicon = drawFavicon();
    for (const auto& [name, picture, size] :
         {std::tuple{"icon-192.png", &icon, 192}, std::tuple{"icon-512.png", &icon, 512},
          std::tuple{"favicon.png", &favicon, 32}}) {
        const std::string file = png(*picture, size);
        if (file.empty() || !write(folder + "/" + name, file)) {
            std::perror(name);
            return 1;
        }
    }
    return 0;
}
