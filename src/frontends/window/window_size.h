#pragma once

#include <cstdint>
#include <vector>

// Where the 720 x 400 picture of the text screen goes in a window, and how big
// a window may be. Plain arithmetic, no SDL.

// The picture's shape: the VGA's 720 x 400 pixels as they are, or drawn into
// the 4:3 shape of the PC's monitor (720 x 540 at scale 1).
struct PictureShape {
    bool monitor43 = false;
    int width(int scale) const;
    int height(int scale) const;
};

// The largest whole scale (at least 1) whose picture fits `width` x `height`.
int largestScaleWithin(PictureShape shape, int width, int height);

// Where the picture lies in the window, in window pixels.
struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Placement&) const = default;
};

// A window shows the picture at the largest whole scale that fits it; full
// screen fills the screen's narrower side with the picture in its shape, each
// of its pixels as many screen pixels as the next, or one more, spread evenly
// (a whole scale where the screen is a whole multiple). Centred, the rest black.
Placement placePicture(PictureShape shape, int windowWidth, int windowHeight, bool fill);

// Window sizes beyond these are asked back: larger than any screen, they
// would only cost memory (a window of 65535 x 65535 needs 16 GB to be drawn).
struct SizeLimit {
    int width = 0, height = 0;
};
// The limit for the largest of the screens (`sizes` as width, height pairs),
// never below the picture at scale 1, never beyond 16384 on a side.
SizeLimit windowSizeLimit(PictureShape shape, const std::vector<std::pair<int, int>>& screens);

// Draws the part [x0, x1) x [y0, y1) of the picture (`picture`: 720 x 400
// values) into `out` (rows of `pitch` values) at `at`: each picture pixel
// becomes the block of window pixels nearest to it.
void paintPicture(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1,
                  const Placement& at, uint32_t* out, int pitch);

// The window pixels that part covers.
Placement coveredBy(const Placement& at, int x0, int y0, int x1, int y1);
