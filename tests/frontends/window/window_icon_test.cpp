// The game's icon: drawn from its own glyph, installed into the icon theme for
// the desktop entries, and given to the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/vga/vga_icon.h"
#include "frontends/vga/vga_screen.h"
#include "frontends/window/installed_build.h"
#include "support/save_fixtures.h"
#include "support/tmux_session.h"

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Python's own PNG reading (zlib and the chunks' CRCs): the width, the height
// and every pixel as RRGGBBAA, one line each.
constexpr const char* kReadPng = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'no PNG signature'
at, idat, header = 8, b'', None
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + n]
    assert struct.unpack('>I', data[at + 8 + n:at + 12 + n])[0] == zlib.crc32(kind + body), kind
    if kind == b'IHDR': header = struct.unpack('>IIBBBBB', body)
    if kind == b'IDAT': idat += body
    at += 12 + n
w, h, depth, colour, _, _, interlace = header
assert (depth, colour, interlace) == (8, 6, 0), header
raw = zlib.decompress(idat)
print(w, h)
for y in range(h):
    line = raw[y * (4 * w + 1):(y + 1) * (4 * w + 1)]
    assert line[0] == 0, 'filter'
    print(line[1:].hex())
)";

// Builds the very text the Python script prints for a correct PNG: a line such as "16 16", then
// one line per row with eight lower-case hex digits per pixel. The two formats must change
// together, since the install test compares them as whole strings.
std::string expectedRows(int size) {
    const std::vector<uint32_t> argb = vga::iconArgb(size);
    std::string out = std::to_string(size) + " " + std::to_string(size) + "\n";
    char px[9];
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t p = argb[static_cast<std::size_t>(y * size + x)];
            // The palette's ARGB becomes the PNG's RGBA by printing the low 24 bits first and the
            // top byte last: 0xFF0000AA gives "0000aaff". Eight digits and the terminating zero
            // fill px exactly.
            std::snprintf(px, sizeof px, "%06x%02x", p & 0xFFFFFF, p >> 24);
            out += px;
        }
        out += "\n";
    }
    return out;
}

TEST(WindowIcon, IsTheTitlesKFramedInTheTitlesColours) {
    const std::vector<uint32_t> icon = vga::iconArgb(16);
    ASSERT_EQ(icon.size(), 256u);
    const uint32_t black = vga::argbPalette()[0];
    const uint32_t magenta = vga::argbPalette()[5];
    // The frame, the letter's strokes where the glyph has them, magenta elsewhere.
    int letter = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = icon[static_cast<std::size_t>(y * 16 + x)];
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            // The 8 pixel wide glyph starts at column 4 and row 2. It is 16 rows high, so the icon
            // cuts it off: y = 14 shows glyph row 12, and y = 15 already belongs to the frame. The
            // range checks must come before the table access and the shift, as row and col are
            // negative near the top and left. Bit 7 is the leftmost pixel: x = 4 tests 0x80, x =
            // 11 tests 0x01.
            const int row = y - 2, col = x - 4;
            const bool stroke = !edge && row >= 0 && row < 16 && col >= 0 && col < 8 &&
                                (vga::kGlyphs['K'][static_cast<std::size_t>(row)] & (0x80 >> col));
            EXPECT_EQ(p, edge || stroke ? black : magenta) << x << "," << y;
            letter += stroke;
        }
    }
    // With a blank glyph the loop above would accept a plain magenta square, so a minimum of
    // letter pixels is required as well.
    EXPECT_GT(letter, 20);
    // Larger sizes are the same picture, each pixel a square block.
    const std::vector<uint32_t> big = vga::iconArgb(48);
    // 48 / 16 makes blocks of 3 by 3. The integer division comes first: x = 4, y = 7 looks up 2 *
    // 16 + 1 = 33 in the small icon.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(big[static_cast<std::size_t>(y * 48 + x)],
                      icon[static_cast<std::size_t>(y / 3 * 16 + x / 3)]);
        }
    }
}

TEST(WindowIcon, InstalledIntoTheIconThemeForBothDesktopEntries) {
    const InstalledBuild build("icon");
    ASSERT_FALSE(build.prefix().empty());
    const std::string& prefix = build.prefix();
    const CommandResult& installed = build.result();
    ASSERT_EQ(installed.status, 0) << installed.output;
    // The line breaks on both sides make the whole line match, so an icon name with something
    // appended would fail.
    for (const char* entry : {"kalmeranto.desktop", "kalmeranto-fenster.desktop"}) {
        const std::string text = readFileBytes(prefix + "/share/applications/" + entry);
        EXPECT_TRUE(has(text, "\nIcon=kalmeranto\n")) << entry << "\n" << text;
    }
    const std::string script = prefix + "/read_png.py";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(kReadPng, f);
        // Closing flushes the script to disk before python3 opens it below.
        std::fclose(f);
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = prefix + "/share/icons/hicolor/" + name + "/apps/kalmeranto.png";
        ASSERT_TRUE(std::filesystem::exists(png)) << png << "\n" << installed.output;
        // A failed assertion in the script ends Python with a non-zero status; its traceback goes
        // to stderr, which 2>&1 brings into the failure message.
        const CommandResult read =
            runCommand("python3 " + shellQuote(script) + " " + shellQuote(png) + " 2>&1");
        ASSERT_EQ(read.status, 0) << read.output;
        // Compared inside EXPECT_TRUE so that a mismatch prints only 200 characters: at size 256
        // each text is over 500,000 characters long.
        EXPECT_TRUE(read.output == expectedRows(size))
            << name << ": " << read.output.substr(0, 200);
    }
}

}  // namespace
