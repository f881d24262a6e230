// Writes the game's icon in the sizes given as PNGs for the icon theme:
//   kalmeranto_make_icon DIR 16 32  ->  DIR/16x16/apps/kalmeranto.png, DIR/32x32/...
// PNG's own pieces only (deflate with its fixed codes, CRC-32, Adler-32):
// nothing to link, so every build can make it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/vga/vga_icon.h"

namespace {

using Bytes = std::vector<uint8_t>;

// PNG chunk fields and the Adler-32 trailer both want the most significant byte first.
void putBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t crc32(const uint8_t* data, std::size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the CRC covers type and data: that is why start is taken
// after the length is written. type must hold at least four characters.
void chunk(Bytes& png, const char* type, const Bytes& data) {
    putBig32(png, static_cast<uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBig32(png, crc32(png.data() + start, png.size() - start));
}

// Deflate's bits, least significant first.
class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) put((value >> i) & 1u);
    }
    // A Huffman code goes out from its most significant bit.
    void code(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) put((value >> i) & 1u);
    }
    // Pads a partly filled byte with zero bits. put calls it at eight bits; the end of the stream
    // needs one more call, or the last bits are lost.
    void flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

  private:
    void put(uint32_t bit) {
        current_ = static_cast<uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) flush();
    }
    Bytes& out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// Deflate's fixed Huffman code for a literal or a length symbol.
void symbol(BitWriter& w, int sym) {
    // The four ranges have their own code lengths: literal 0 is 0x30 in 8 bits, 144 is 0x190 in 9,
    // the end mark 256 is seven zero bits, 280 is 0xC0 in 8.
    if (sym < 144)
        w.code(static_cast<uint32_t>(0x30 + sym), 8);
    else if (sym < 256)
        w.code(static_cast<uint32_t>(0x190 + sym - 144), 9);
    else if (sym < 280)
        w.code(static_cast<uint32_t>(sym - 256), 7);
    else
        w.code(static_cast<uint32_t>(0xC0 + sym - 280), 8);
}

// Entry l belongs to symbol 257 + l; the extra bits give the offset above the base. Length 258 has
// an entry of its own without extra bits.
constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; anything smaller would run the searches
// below index 0. Length 20 at distance 65 gives l = 12, so symbol 269 with 1 in two extra bits,
// then d = 12 with 0 in five extra bits.
void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    symbol(w, 257 + l);
    w.bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    // Distance codes are plain five-bit numbers, but sent from the top bit like other Huffman
    // codes; their extra bits go lowest first.
    w.code(static_cast<uint32_t>(d), 5);
    w.bits(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of one deflate block with the fixed codes. The picture
// repeats itself a pixel to the left and a row up, so those are the only
// distances looked at: that is all the icon needs to shrink.
Bytes zlibDeflate(const Bytes& raw, std::size_t rowBytes) {
    // Deflate with a 32K window; the second byte makes the pair, read as 0x7801, a multiple of 31
    // as zlib requires.
    Bytes out = {0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed Huffman codes
    for (std::size_t at = 0; at < raw.size();) {
        int bestLength = 0, bestDistance = 0;
        for (const std::size_t distance : {std::size_t{4}, rowBytes}) {
            // A match may not reach back before the first byte, nor beyond deflate's window.
            if (distance > at || distance > 32768) continue;
            int length = 0;
            // The length may exceed the distance: the copy then feeds on its own output, so a run
            // of one colour becomes a single match at distance 4.
            while (length < 258 && at + static_cast<std::size_t>(length) < raw.size() &&
                   raw[at + static_cast<std::size_t>(length)] ==
                       raw[at + static_cast<std::size_t>(length) - distance]) {
                ++length;
            }
            // On a tie the earlier candidate, distance 4, stays.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = static_cast<int>(distance);
            }
        }
        // Deflate has no match shorter than three bytes.
        if (bestLength >= 3) {
            match(w, bestLength, bestDistance);
            at += static_cast<std::size_t>(bestLength);
        } else {
            symbol(w, raw[at]);
            ++at;
        }
    }
    symbol(w, 256);  // the end of the block
    w.flush();
    // Adler-32 is taken over the uncompressed bytes and starts on a byte boundary, hence after the
    // flush.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

// argb holds size * size pixels row by row, each with alpha in the top byte; PNG wants red, green,
// blue, alpha.
Bytes png(int size, const std::vector<uint32_t>& argb) {
    Bytes raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            const uint32_t p = argb[static_cast<std::size_t>(y * size + x)];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, static_cast<uint32_t>(size));
    putBig32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    // A row is four bytes a pixel plus its filter byte, 65 for size 16, so that distance lands on
    // the same pixel one row up.
    chunk(out, "IDAT", zlibDeflate(raw, static_cast<std::size_t>(size) * 4 + 1));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("Aufruf: kalmeranto_make_icon ORDNER GRÖSSE...\n", stderr);
        return 2;
    }
    // Sizes are checked one at a time, so icons before a bad one are already written.
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < vga::kIconBase || size % vga::kIconBase != 0) {
            std::fprintf(stderr, "kalmeranto_make_icon: keine Größe: %s\n", argv[i]);
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
        std::filesystem::create_directories(dir);
        const Bytes bytes = png(size, vga::iconArgb(size));
        std::ofstream out(dir / "kalmeranto.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        // A failed open shows up here as well, because the stream stays in its failed state.
        // Status 1 is a failed write, 2 a bad argument.
        if (!out) {
            std::fprintf(stderr, "kalmeranto_make_icon: %s nicht geschrieben\n",
                         (dir / "kalmeranto.png").c_str());
            return 1;
        }
    }
    return 0;
}
