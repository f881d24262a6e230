#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/window/window_size.h"

// The window itself and the picture in it, drawn by the program into the
// window's own surface (no OpenGL, no renderer threads): only the changed
// part of the picture is drawn and handed to the display. The window keeps
// to a size limit, full screen fills the screen keeping the picture's shape.
class WindowPicture {
  public:
    // `pixels`: the 720 x 400 picture (0xAARRGGBB) it shows, owned by the caller.
    explicit WindowPicture(const std::vector<uint32_t>& pixels) : pixels_(pixels) {}
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Opens the window at `scale` (0: the largest that fits the screen; one
    // too large for it is lowered, with a note on stderr). Returns SDL's
    // error, empty when the window is open.
    std::string open(const char* title, int scale, bool monitor43, bool fullScreen);
    void close();
    SDL_Window* window() const { return window_; }

    // Draws the part [x0, x1) x [y0, y1) of the picture and shows it.
    void paint(int x0, int y0, int x1, int y1);
    // Shows the whole window again (exposed, resized).
    void show();
    void toggleFullScreen();
    bool fullScreen() const { return full_; }
    // The whole scale the window has (as the player last sized it).
    int scale() const { return scale_; }
    PictureShape shape() const { return shape_; }
    // The 720 x 400 picture as the window shows it, read back from its surface.
    std::vector<uint32_t> readBack();

  private:
    // The surface to draw into, drawn whole when it is new; nullptr while the
    // window has none (too large, or gone).
    SDL_Surface* target();
    void paintInto(SDL_Surface* s, int x0, int y0, int x1, int y1);

    const std::vector<uint32_t>& pixels_;
    SDL_Window* window_ = nullptr;
    PictureShape shape_;
    SizeLimit limit_;
    Placement at_;
    SDL_Surface* painted_ = nullptr;  // the surface drawn whole last
    bool fresh_ = false;              // target() has just drawn it whole
    int paintedW_ = 0, paintedH_ = 0;
    SDL_Surface* shadow_ = nullptr;  // for a surface of another pixel format than ours
    bool full_ = false;
    bool ownFullScreen_ = false;  // without a window manager the window fills the screen itself
    SDL_Rect windowed_{};         // where the window was before full screen
    int scale_ = 1;
};
