/*
 * Talks to the X server through the display and window that SDL reports, to set size hints and to
 * find out whether a window manager is present. Where the window is not an X11 one, or Xlib is not
 * built in, the answers lead the caller to SDL's own calls: false for the hints, true for the
 * window manager.
 */
#include "frontends/window/x11_hints.h"

#if KALMERANTO_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x11hints {
namespace {

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL checks this version before it fills in the rest.
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool askForSizes(SDL_Window* window, int smallestWidth, int smallestHeight, int largestWidth,
                 int largestHeight) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return false;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return false;
    long given = 0;
    // SDL's own hints (where the window is placed) stay as they are.
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &given);
    hints->flags |= PMinSize | PMaxSize | PResizeInc | PBaseSize;
    hints->min_width = smallestWidth;
    hints->min_height = smallestHeight;
    hints->max_width = largestWidth;
    hints->max_height = largestHeight;
    // With a base of 0 and steps of 720 x 400, a window manager that follows the hints gives 720 x
    // 400, 1440 x 800 and so on, whole scales only.
    hints->width_inc = smallestWidth;
    hints->height_inc = smallestHeight;
    hints->base_width = 0;
    hints->base_height = 0;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
    // Nothing here waits for a reply, so the buffered request is sent out now.
    XFlush(info.info.x11.display);
    return true;
}

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return true;
    Display* display = info.info.x11.display;
    // True looks the atom up without creating it; no such atom means that nobody has named the
    // property on this server.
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
bool askForSizes(SDL_Window* /*window*/, int /*smallestWidth*/, int /*smallestHeight*/,
                 int /*largestWidth*/, int /*largestHeight*/) {
    return false;
}
bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}
}  // namespace x11hints

#endif
