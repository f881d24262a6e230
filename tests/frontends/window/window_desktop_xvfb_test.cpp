// The window as a desktop sees it (a private Xvfb): the icon it gives the
// window manager, its title through a game started with --ohne-ton, and the
// keypad's keys as X sends them with Num Lock off and on.
#include <gtest/gtest.h>

#include <climits>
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

TEST(WindowDesktopUnderX, TheIconAndATitleWithTheCompanyTheDayAndTheMutedSound) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("desktop_xvfb");
    Xvfb x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const pid_t game = startGame(x, dir, {"--ohne-ton"});
    ASSERT_GT(game, 0);
    ProcessGuard guard(game);
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    std::string id;
    const Window w = findWindow(x, game, &id);
    ASSERT_NE(w, 0u) << "no window; the game said: " << readFile(dir / "game.log");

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
    foundCompanyAndPassADay(x, dpy, w, id, "Pixel AG");
    const std::string title = "KALMERANTO 1993 - Pixel AG - 03.01.1993 - Ton aus";
    EXPECT_EQ(waitForTitle(dpy, w, title), title);

    closeWindow(dpy, w);
    const int status = waitFor(game, 20s);
    EXPECT_EQ(status, 1) << readFile(dir / "game.log");
    if (status >= 0) guard.ended();
    XCloseDisplay(dpy);
    fs::remove_all(dir);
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
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("keypad_xvfb");
    Xvfb x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const fs::path recording = dir / "tasten.aufzeichnung";
    const pid_t game = startGame(x, dir, {"--aufzeichnen", recording.string()});
    ASSERT_GT(game, 0);
    ProcessGuard guard(game);
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    std::string id;
    const Window w = findWindow(x, game, &id);
    ASSERT_NE(w, 0u) << "no window; the game said: " << readFile(dir / "game.log");
    waitForText(dpy, w, 11, 19, "NAME IHRES UNTERNEHMENS:");
    run(x.env() + " xdotool mousemove --window " + id + " 360 200");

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
    ASSERT_GE(read.size(), wanted.size() + 1);
    read.resize(wanted.size());
    EXPECT_EQ(read, wanted);

    closeWindow(dpy, w);
    const int status = waitFor(game, 20s);
    if (status >= 0) guard.ended();
    XCloseDisplay(dpy);
    fs::remove_all(dir);
}

}  // namespace
