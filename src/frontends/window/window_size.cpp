/*
 * Computes the picture's place and size in a window and copies it there enlarged, in integers
 * throughout. placePicture() yields the rectangle, and coveredBy() and paintPicture() both divide
 * it with edge(), so the area reported as covered is the area painted. Each picture pixel ends
 * where the next begins, which leaves no gaps or overlaps even when the enlargement is not whole.
 */
#include "frontends/window/window_size.h"

#include <algorithm>
#include <cstring>

#include "frontends/vga/vga_screen.h"

namespace {

constexpr int kLargestSide = 16384;

// The window column (or row) where picture column `i` of `n` begins.
int edge(int origin, int length, int i, int n) {
    // With 720 columns on 1920, columns 0 to 3 begin at 0, 2, 5 and 8, so the first blocks are 2,
    // 3 and 3 wide.
    return origin + static_cast<int>(static_cast<int64_t>(i) * length / n);
}

}  // namespace

int PictureShape::width(int scale) const {
    return vga::kScreenWidth * scale;
}

int PictureShape::height(int scale) const {
    // The monitor showed the 400 lines in the height of 540 square pixels.
    return (monitor43 ? vga::kScreenWidth * 3 / 4 : vga::kScreenHeight) * scale;
}

int largestScaleWithin(PictureShape shape, int width, int height) {
    // Scale 1 is not tested, so a smaller window still gets 1.
    int scale = 1;
    while (shape.width(scale + 1) <= width && shape.height(scale + 1) <= height) ++scale;
    return scale;
}

Placement placePicture(PictureShape shape, int windowWidth, int windowHeight, bool fill) {
    Placement p;
    if (fill) {
        // The narrower side decides; the other follows the shape.
        const int64_t baseW = shape.width(1), baseH = shape.height(1);
        // Compares windowWidth / baseW with windowHeight / baseH without dividing. For 720 x 400
        // on 1920 x 1080, 768000 <= 777600, so the width is filled, the height is 1066 and y
        // becomes 7.
        if (windowWidth * baseH <= windowHeight * baseW) {
            p.w = windowWidth;
            p.h = static_cast<int>(windowWidth * baseH / baseW);
        } else {
            p.h = windowHeight;
            p.w = static_cast<int>(windowHeight * baseW / baseH);
        }
    } else {
        const int scale = largestScaleWithin(shape, windowWidth, windowHeight);
        p.w = shape.width(scale);
        p.h = shape.height(scale);
    }
    p.x = std::max(0, (windowWidth - p.w) / 2);
    p.y = std::max(0, (windowHeight - p.h) / 2);
    return p;
}

SizeLimit windowSizeLimit(PictureShape shape, const std::vector<std::pair<int, int>>& screens) {
    SizeLimit limit{shape.width(1), shape.height(1)};
    // Width and height are taken separately: 2560 x 1440 beside 1080 x 1920 allows 2560 x 1920. An
    // empty list leaves scale 1.
    for (const auto& [w, h] : screens) {
        limit.width = std::max(limit.width, w);
        limit.height = std::max(limit.height, h);
    }
    limit.width = std::min(limit.width, kLargestSide);
    limit.height = std::min(limit.height, kLargestSide);
    return limit;
}

Placement coveredBy(const Placement& at, int x0, int y0, int x1, int y1) {
    const int left = edge(at.x, at.w, x0, vga::kScreenWidth);
    const int top = edge(at.y, at.h, y0, vga::kScreenHeight);
    return {left, top, edge(at.x, at.w, x1, vga::kScreenWidth) - left,
            edge(at.y, at.h, y1, vga::kScreenHeight) - top};
}

void paintPicture(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1,
                  const Placement& at, uint32_t* out, int pitch) {
    const Placement covered = coveredBy(at, x0, y0, x1, y1);
    if (covered.w <= 0 || covered.h <= 0) return;
    std::vector<uint32_t> line(static_cast<std::size_t>(covered.w));
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = picture.data() + static_cast<std::size_t>(y) * vga::kScreenWidth;
        std::size_t i = 0;
        for (int x = x0; x < x1; ++x) {
            const uint32_t value = from[x];
            const int run =
                edge(at.x, at.w, x + 1, vga::kScreenWidth) - edge(at.x, at.w, x, vga::kScreenWidth);
            // The runs add up to covered.w, so i finishes exactly at the end of `line`.
            for (int r = 0; r < run; ++r) line[i++] = value;
        }
        // The finished line is copied to each window row it covers: 400 lines on 540 rows begin at
        // 0, 1, 2, 4, so the third is copied twice.
        const int top = edge(at.y, at.h, y, vga::kScreenHeight);
        const int bottom = edge(at.y, at.h, y + 1, vga::kScreenHeight);
        for (int row = top; row < bottom; ++row) {
            std::memcpy(
                out + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch) + covered.x,
                line.data(), line.size() * sizeof(uint32_t));
        }
    }
}
