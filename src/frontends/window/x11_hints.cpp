#include "frontends/window/x11_hints.h"

#if KALMERANTO_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x11hints {
namespace {

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void askForSizeSteps(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    long given = 0;
    // SDL's own hints (the minimum and maximum sizes) stay as they are.
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &given);
    hints->flags |= PResizeInc | PBaseSize;
    hints->width_inc = width;
    hints->height_inc = height;
    hints->base_width = 0;
    hints->base_height = 0;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
    XFlush(info.info.x11.display);
}

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace x11hints

#else

namespace x11hints {
void askForSizeSteps(SDL_Window* /*window*/, int /*width*/, int /*height*/) {}
bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}
}  // namespace x11hints

#endif
