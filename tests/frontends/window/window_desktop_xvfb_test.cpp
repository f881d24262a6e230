// The window as a desktop sees it (a private Xvfb): the icon it gives the
// window manager, its title through a game started with --ohne-ton, and the
// keypad's keys as X sends them with Num Lock off and on.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/vga/vga_icon.h"
#include "frontends/window/window_icon.h"
#include "frontends/window/x_session.h"
#include "platform/key_codes.h"

// Last: Xlib's own headers, after x_session.h's.
#include <X11/Xatom.h>

namespace {

using namespace xsession;

// A window property as 32-bit items (Xlib hands them out as longs).
std::vector<unsigned long> cardinals(Display* dpy, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, LONG_MAX, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return out;
}

std::string utf8Property(Display* dpy, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, LONG_MAX, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        out.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    return out;
}

// Waits until the window's title is `wanted`; the last one seen.
std::string waitForTitle(Display* dpy, Window w, const std::string& wanted) {
    std::string seen;
    for (auto until = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
        seen = utf8Property(dpy, w, "_NET_WM_NAME");
        if (seen == wanted) break;
    }
    return seen;
}

// The window edition on a private X server, its window found; closed and
// cleared away at the end.
struct GameUnderX {
    GameUnderX(const std::string& name, const std::vector<std::string>& args)
        : dir(freshDir(name)), x(dir) {
        if (x.display().empty()) return;
        game = startGame(x, dir, args);
        if (game <= 0) return;
        guard = std::make_unique<ProcessGuard>(game);
        dpy = XOpenDisplay(x.display().c_str());
        if (dpy != nullptr) w = findWindow(x, game, &id);
    }
    ~GameUnderX() {
        if (dpy != nullptr && w != 0) {
            closeWindow(dpy, w);
            if (waitFor(game, 20s) >= 0) guard->ended();
        }
        if (dpy != nullptr) XCloseDisplay(dpy);
        guard.reset();
        fs::remove_all(dir);
    }
    GameUnderX(const GameUnderX&) = delete;
    GameUnderX& operator=(const GameUnderX&) = delete;
    std::string problem() const {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            return "Xvfb and xdotool are needed (tools/setup --tests installs them)";
        if (x.display().empty()) return "Xvfb did not start";
        if (w == 0) return "no window; the game said: " + readFile(dir / "game.log");
        return "";
    }

    fs::path dir;
    Xvfb x;
    pid_t game = -1;
    std::unique_ptr<ProcessGuard> guard;
    Display* dpy = nullptr;
    std::string id;
    Window w = 0;
};

TEST(WindowDesktopUnderX, TheIconAndATitleWithTheCompanyTheDayAndTheMutedSound) {
    GameUnderX g("desktop_xvfb", {"--ohne-ton"});
    ASSERT_EQ(g.problem(), "");
    Display* dpy = g.dpy;
    const Window w = g.w;

    // _NET_WM_ICON: width, height, then the pixels as ARGB.
    const std::vector<unsigned long> icon = cardinals(dpy, w, "_NET_WM_ICON");
    const std::vector<uint32_t> drawn = vga::iconArgb(kWindowIconSize);
    ASSERT_EQ(icon.size(), 2 + drawn.size());
    EXPECT_EQ(icon[0], static_cast<unsigned long>(kWindowIconSize));
    EXPECT_EQ(icon[1], static_cast<unsigned long>(kWindowIconSize));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_EQ(icon[2 + i] & 0xFFFFFFFFul, drawn[i]) << "pixel " << i;
    }

    EXPECT_EQ(waitForTitle(dpy, w, "KALMERANTO 1993 - Ton aus"), "KALMERANTO 1993 - Ton aus");
    foundCompanyAndPassADay(g.x, dpy, w, g.id, "Pixel AG");
    const std::string title = "KALMERANTO 1993 - Pixel AG - 03.01.1993 - Ton aus";
    EXPECT_EQ(waitForTitle(dpy, w, title), title);
}

// The key bytes a recording says the game read, in order.
std::vector<int> recordedKeys(const fs::path& recording) {
    std::istringstream in(readFile(recording));
    std::vector<int> keys;
    std::string word;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int day = 0, byte = 0;
        if (fields >> word && word == "taste" && fields >> day >> byte) keys.push_back(byte);
    }
    return keys;
}

TEST(WindowDesktopUnderX, TheKeypadsKeysWithNumLockOffAndOn) {
    const fs::path recording =
        fs::path(::testing::TempDir()) /
        ("kalmeranto_keypad_" + std::to_string(::getpid()) + ".aufzeichnung");
    GameUnderX g("keypad_xvfb", {"--aufzeichnen", recording.string()});
    ASSERT_EQ(g.problem(), "");
    Display* dpy = g.dpy;
    const Window w = g.w;
    const Xvfb& x = g.x;
    waitForText(dpy, w, 11, 19, "NAME IHRES UNTERNEHMENS:");
    run(x.env() + " xdotool mousemove --window " + g.id + " 360 200");

    // The X key codes of the keypad (evdev): 8 2 4 6 7 1 9 3 0 and its point,
    // sent as codes so that xdotool does not switch Num Lock itself.
    struct Pad {
        int code;
        uint8_t scanCode;  // Num Lock off
        char digit;        // Num Lock on
    };
    const Pad pad[] = {{80, Key::Up, '8'},     {88, Key::Down, '2'},     {83, Key::Left, '4'},
                       {85, Key::Right, '6'},  {79, Key::Home, '7'},     {87, Key::End, '1'},
                       {81, Key::PageUp, '9'}, {89, Key::PageDown, '3'}, {90, Key::Insert, '0'},
                       {91, Key::Del, '.'}};
    std::vector<int> wanted;
    for (const Pad& p : pad) {
        run(x.env() + " xdotool key " + std::to_string(p.code));
        wanted.insert(wanted.end(), {0, p.scanCode});
        std::this_thread::sleep_for(100ms);  // an error beep may sound for each
    }
    run(x.env() + " xdotool key Num_Lock");
    std::string digits;
    for (const Pad& p : pad) {
        run(x.env() + " xdotool key " + std::to_string(p.code));
        wanted.push_back(p.digit);
        digits += p.digit;
        std::this_thread::sleep_for(100ms);
    }
    // The digits are the company's name.
    waitForText(dpy, w, 36, 19, digits);
    run(x.env() + " xdotool key Return");
    waitForText(dpy, w, 6, 23, "DATUM: 02.01.1993");

    std::vector<int> read = recordedKeys(recording);
    fs::remove(recording);
    ASSERT_GE(read.size(), wanted.size() + 1);
    read.resize(wanted.size());
    EXPECT_EQ(read, wanted);
}

}  // namespace
