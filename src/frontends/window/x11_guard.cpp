#include "frontends/window/x11_guard.h"

#include <utility>

#if KALMERANTO_HAVE_X11
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

namespace x11guard {
namespace {

constexpr const char* kLostReason = "Die Verbindung zur Anzeige (X-Server) ist abgebrochen.";

Display* gDisplay = nullptr;
Window gWindow = 0;
DisplayLost gLost;
bool gDestroyed = false;
bool gGuarding = false;

// A request that failed is answered by the game going on. The requests on a
// window destroyed from outside fail this way, and they say that it is gone.
int passOver(Display* /*display*/, XErrorEvent* error) {
    if (gWindow != 0 && error->resourceid == gWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        gDestroyed = true;
    }
    return 0;
}

// Xlib calls exit(1) should this return: it never does.
[[noreturn]] int connectionLost(Display* /*display*/) {
    if (gLost) gLost(kLostReason);
    std::fprintf(stderr, "KALMERANTO 1993: %s\n", kLostReason);
    ::_exit(1);
}

}  // namespace

void install() {
    // Before SDL's video start: SDL keeps the handler it finds, calls it from
    // its own and puts it back when it closes the display, so the errors of
    // the window's end come here too.
    XSetErrorHandler(passOver);
    XSetIOErrorHandler(connectionLost);
}

void guard(SDL_Window* window, DisplayLost lost) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    gDisplay = info.info.x11.display;
    gWindow = info.info.x11.window;
    gLost = std::move(lost);
    gDestroyed = false;
    gGuarding = true;
    // The window's own DestroyNotify comes as an event of the window system.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void release() {
    if (!gGuarding) return;
    // The errors of requests already made (destroying a window that another
    // client destroyed first) come here, not to the handler SDL restores.
    XSync(gDisplay, False);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    gGuarding = false;
    gDisplay = nullptr;
    gWindow = 0;
    gLost = nullptr;
}

void notice(const SDL_Event& ev) {
    if (ev.type != SDL_SYSWMEVENT || ev.syswm.msg == nullptr ||
        ev.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& x = ev.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == gWindow) gDestroyed = true;
}

bool windowGone() {
    return gGuarding && gDestroyed;
}

}  // namespace x11guard

#else

// Without Xlib there is nothing of it to guard against.
namespace x11guard {
void install() {}
void guard(SDL_Window* /*window*/, DisplayLost /*lost*/) {}
void release() {}
void notice(const SDL_Event& /*ev*/) {}
bool windowGone() {
    return false;
}
}  // namespace x11guard

#endif
