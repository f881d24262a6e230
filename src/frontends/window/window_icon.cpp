#include "frontends/window/window_icon.h"

#include <cstdint>
#include <vector>

#include "frontends/vga/vga_icon.h"

void setWindowIcon(SDL_Window* window) {
    std::vector<uint32_t> pixels = vga::iconArgb(kWindowIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    // Without it the window is the same, only the desktop's own picture shows.
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
