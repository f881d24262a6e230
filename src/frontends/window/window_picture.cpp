/*
 * Opens an SDL window, works out its scale and size limits, and copies a 32-bit picture into the
 * window's surface as blocks of pixels. Drawing, exposing and reading back go through target(),
 * which compares the current surface with the one drawn whole last and redraws everything when it
 * differs. Clearing painted_ forces that redraw, and fresh_ tells the caller that it has just
 * happened and is already on display. at_ is set there too, so paintInto() relies on target()
 * having run first.
 */
#include "frontends/window/window_picture.h"

#include <algorithm>
#include <cstdio>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/x11_hints.h"

namespace {

// Both formats keep red, green and blue in the low 24 bits of a 32-bit value, so the picture's
// values can be stored as they are; other formats go through shadow_.
bool ourFormat(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB888 ||
           s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

std::string WindowPicture::open(const char* title, int scale, bool monitor43, bool fullScreen) {
    shape_.monitor43 = monitor43;
    // The window's own surface, which SDL would otherwise draw through OpenGL:
    // a dozen threads and some 80 MB for a picture that changes a few cells
    // at a time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::vector<std::pair<int, int>> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) screens.emplace_back(r.w, r.h);
    }
    limit_ = windowSizeLimit(shape_, screens);
    SDL_Rect usable{0, 0, limit_.width, limit_.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // With 1920 x 1040 usable and the 720 x 400 shape this is 2: 1440 x 800 fits, 2160 x 1200 does
    // not. A requested 3 is then lowered to 2, while 1 is kept.
    const int fits = largestScaleWithin(shape_, usable.w, usable.h);
    if (scale <= 0) {
        scale = fits;
    } else if (scale > fits) {
        std::fprintf(stderr,
                     "KALMERANTO 1993: Skalierung %d passt nicht auf den Bildschirm (%d x %d), "
                     "das Fenster hat Skalierung %d.\n",
                     scale, usable.w, usable.h, fits);
        scale = fits;
    }
    scale_ = scale;
    // Hidden until the window manager has the size hints.
    window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shape_.width(scale),
                         shape_.height(scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return SDL_GetError();
    if (!x11hints::askForSizes(window_, shape_.width(1), shape_.height(1), limit_.width,
                               limit_.height)) {
        SDL_SetWindowMinimumSize(window_, shape_.width(1), shape_.height(1));
        SDL_SetWindowMaximumSize(window_, limit_.width, limit_.height);
    }
    SDL_ShowWindow(window_);
    if (fullScreen) toggleFullScreen();
    return {};
}

// Only shadow_ is freed by hand: the window's surface belongs to the window and goes with it, so
// painted_ is merely forgotten. The cleared pointers make a second call do nothing.
void WindowPicture::close() {
    if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    painted_ = nullptr;
}

SDL_Surface* WindowPicture::target() {
    fresh_ = false;
    if (window_ == nullptr) return nullptr;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Comes before SDL_GetWindowSurface(), which would allocate pixels for the oversized window.
    if (w > limit_.width || h > limit_.height) {
        // Granted without a window manager, or by one that does not keep to
        // the hints: asked back, and nothing drawn meanwhile.
        if (!full_) {
            // Only a side that is too long changes: with a limit of 1920 x 1080, 3000 x 600
            // becomes 1920 x 600.
            SDL_SetWindowSize(window_, std::min(w, limit_.width), std::min(h, limit_.height));
        }
        painted_ = nullptr;
        return nullptr;
    }
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr) return nullptr;
    // The address alone proves nothing, since a new surface may be allocated where the old one
    // was; the size is compared as well.
    if (s == painted_ && s->w == paintedW_ && s->h == paintedH_) return s;
    at_ = placePicture(shape_, s->w, s->h, full_);
    // In full screen scale_ keeps its last windowed value.
    if (!full_) scale_ = largestScaleWithin(shape_, s->w, s->h);
    if (!ourFormat(s) && (shadow_ == nullptr || shadow_->w != s->w || shadow_->h != s->h)) {
        if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
        shadow_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shadow_ == nullptr) return nullptr;
    }
    // paintInto() touches only the picture's rectangle, so the border has to be blackened here.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    if (shadow_ != nullptr && !ourFormat(s)) SDL_FillRect(shadow_, nullptr, 0xFF000000u);
    paintInto(s, 0, 0, vga::kScreenWidth, vga::kScreenHeight);
    SDL_UpdateWindowSurface(window_);
    painted_ = s;
    paintedW_ = s->w;
    paintedH_ = s->h;
    fresh_ = true;
    return s;
}

void WindowPicture::paintInto(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    SDL_Surface* into = ourFormat(s) ? s : shadow_;
    if (SDL_MUSTLOCK(into)) SDL_LockSurface(into);
    // SDL counts the pitch in bytes, paintPicture() in values: 5760 bytes are 1440 values.
    paintPicture(pixels_, x0, y0, x1, y1, at_, static_cast<uint32_t*>(into->pixels),
                 into->pitch / static_cast<int>(sizeof(uint32_t)));
    if (SDL_MUSTLOCK(into)) SDL_UnlockSurface(into);
    if (into != s) {
        const Placement c = coveredBy(at_, x0, y0, x1, y1);
        SDL_Rect r{c.x, c.y, c.w, c.h};
        SDL_BlitSurface(into, &r, s, &r);
    }
}

void WindowPicture::paint(int x0, int y0, int x1, int y1) {
    SDL_Surface* s = target();
    // A fresh surface was drawn from the current pixels_ and shown whole, this part included.
    if (s == nullptr || fresh_) return;
    paintInto(s, x0, y0, x1, y1);
    const Placement c = coveredBy(at_, x0, y0, x1, y1);
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

void WindowPicture::show() {
    SDL_Surface* s = target();
    if (s != nullptr && !fresh_) SDL_UpdateWindowSurface(window_);
}

void WindowPicture::toggleFullScreen() {
    if (window_ == nullptr) return;
    if (x11hints::windowManagerRuns(window_)) {
        full_ = !full_;
        SDL_SetWindowFullscreen(window_, full_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (!full_) {
        // Nobody to ask for full screen: the window covers the screen itself.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect screen{0, 0, limit_.width, limit_.height};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
        // Set before the resize and show(), because target() reads full_ both to place the picture
        // and to decide whether a large window is asked back.
        full_ = true;
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
    } else {
        full_ = false;
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    // The same size may want another placement: drawn whole again.
    painted_ = nullptr;
    show();
}

// Takes one sample per picture pixel, the top left of its block: at scale 2 with no border,
// picture pixel (10, 5) is read at (20, 10). Empty when there is no surface or its pixels are not
// 4 bytes.
std::vector<uint32_t> WindowPicture::readBack() {
    std::vector<uint32_t> out;
    SDL_Surface* s = target();
    if (s == nullptr || s->format->BytesPerPixel != 4) return out;
    out.resize(pixels_.size());
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < vga::kScreenHeight; ++y) {
        for (int x = 0; x < vga::kScreenWidth; ++x) {
            const Placement c = coveredBy(at_, x, y, x + 1, y + 1);
            const auto* row = static_cast<const uint8_t*>(s->pixels) +
                              static_cast<std::size_t>(c.y) * static_cast<std::size_t>(s->pitch);
            const uint32_t value = reinterpret_cast<const uint32_t*>(row)[c.x];
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(value, s->format, &r, &g, &b);
            out[static_cast<std::size_t>(y * vga::kScreenWidth + x)] =
                0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return out;
}
