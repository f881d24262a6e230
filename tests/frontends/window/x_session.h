#pragma once

// The window edition under a real X server (a private Xvfb): the game started
// as a program, its window found and read back through libX11, keys typed and
// windows handled by xdotool.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/screen_pixels.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xsession {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` with `env` changed in its environment ("NAME=value" sets,
// a bare "NAME" removes); stdout and stderr go to `log`.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& log) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) {
        if (e.find('=') == std::string::npos) {
            ::unsetenv(e.c_str());
        } else {
            ::putenv(const_cast<char*>(e.c_str()));
        }
    }
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    ::setpgid(0, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Waits for the process to end; its exit code (128 + the signal that killed
// it), or -1 after `timeout`.
inline int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

// Kills the process should the test end before it did.
class ProcessGuard {
  public:
    explicit ProcessGuard(pid_t pid) : pid_(pid) {}
    ~ProcessGuard() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;
    void ended() { pid_ = -1; }

  private:
    pid_t pid_;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
        ::pclose(p);
    }
    return out;
}

// The display numbers the tests may take, "FIRST-LAST" in
// KALMERANTO_TEST_DISPLAYS (20-29 without it); one that is taken is skipped.
inline std::pair<int, int> displayRange() {
    const char* range = std::getenv("KALMERANTO_TEST_DISPLAYS");
    int first = 20, last = 29;
    if (range != nullptr) std::sscanf(range, "%d-%d", &first, &last);
    return {first, last};
}

// A private X server of `width` x `height` pixels.
class Xvfb {
  public:
    Xvfb(const fs::path& dir, int width = 1024, int height = 768) {
        const auto [first, last] = displayRange();
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        for (int n = first; n <= last && display_.empty(); ++n) start(dir, n, screen);
    }
    ~Xvfb() { stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }
    // Ends the server at once, as a crash or a kill would.
    void kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // The environment that reaches it.
    std::string env() const { return "DISPLAY=" + display_ + " XAUTHORITY=" + auth_; }

  private:
    void start(const fs::path& dir, int number, const std::string& screen) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        auth_ = (dir / "xauth").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], 3);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setpgid(0, 0);
            std::string name = ":";
            name += std::to_string(number);
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", "3", "-screen", "0",
                     screen.c_str(), "-nolisten", "tcp", "-auth", auth_.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string got;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') got += c;
        ::close(fds[0]);
        if (!got.empty()) {
            display_ = ":" + got;
            return;
        }
        // The number was taken: that server ended at once.
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (waitFor(pid_, 5s) < 0) kill();
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string auth_;
};

// The window's `w` x `h` pixels from (x, y) as 0xRRGGBB.
inline std::vector<uint32_t> screenshot(Display* dpy, Window win, int x = 0, int y = 0,
                                        int w = vga::kScreenWidth, int h = vga::kScreenHeight) {
    XImage* image = XGetImage(dpy, win, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<uint32_t> out;
    out.reserve(static_cast<std::size_t>(w * h));
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            out.push_back(static_cast<uint32_t>(XGetPixel(image, col, row) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return out;
}

// The text the cells from (x, y) show, read from their pixels: a cell of one
// colour is a blank, '?' a cell that shows no ASCII glyph of the font.
inline std::string textAt(const std::vector<uint32_t>& screen, int x, int y, int n) {
    std::string out;
    if (screen.size() < static_cast<std::size_t>(vga::kScreenWidth * vga::kScreenHeight))
        return out;
    for (int i = 0; i < n; ++i) {
        const Decoded d = decodeCell(cellIndices(screen, x + i, y), false);
        char shown = '?';
        if (d.ok && d.single) shown = ' ';
        for (int c = 0x20; d.ok && !d.single && c < 0x7F; ++c) {
            if (vga::kGlyphs[static_cast<std::size_t>(c)] == d.glyph) {
                shown = static_cast<char>(c);
                break;
            }
        }
        out += shown;
    }
    return out;
}

// Waits until the window shows `text` at cell (col, row) of the picture at
// scale 1 from (left, top); the last screenshot.
inline std::vector<uint32_t> waitForText(Display* dpy, Window w, int col, int row,
                                         const std::string& text, int left = 0, int top = 0) {
    std::vector<uint32_t> shot;
    for (auto until = std::chrono::steady_clock::now() + 15s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
        shot = screenshot(dpy, w, left, top);
        if (!shot.empty() && textAt(shot, col, row, static_cast<int>(text.size())) == text) {
            return shot;
        }
    }
    ADD_FAILURE() << "waited for \"" << text << "\" at " << col << "," << row << ", saw \""
                  << (shot.empty() ? "" : textAt(shot, col, row, static_cast<int>(text.size())))
                  << "\"";
    return shot;
}

// Moves the main menu's bar from its first entry to the second and waits
// until the window shows it: the game has read a key in the main menu since.
// A news message of the day waiting for Space is answered first.
inline bool moveMenuBarDown(const std::string& env, Display* dpy, Window w) {
    constexpr int kCol = 20, kRow = 9;  // within the second entry
    auto cell = [&] {
        const std::vector<uint32_t> shot = screenshot(dpy, w);
        return shot.empty() ? Decoded{} : decodeCell(cellIndices(shot, kCol, kRow), false);
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Decoded before = cell();
        run(env + " xdotool key Down");
        for (auto until = std::chrono::steady_clock::now() + 2s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
            const Decoded now = cell();
            if (now.ok && before.ok && now.bg != before.bg) return true;
        }
        run(env + " xdotool key space");
        std::this_thread::sleep_for(300ms);
    }
    return false;
}

// The close button of a window manager's frame: WM_DELETE_WINDOW.
inline void closeWindow(Display* dpy, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
}

// The test's own requests may fail (a screenshot larger than the window is
// yet, a window that went): they give nothing, and the test goes on.
inline void passOverXErrors() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// Where a window lies on the screen and how large it is.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
inline Geometry geometryOf(Display* dpy, Window w) {
    Geometry g;
    XWindowAttributes attrs{};
    if (XGetWindowAttributes(dpy, w, &attrs) == 0) return g;
    Window child = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &g.x, &g.y, &child);
    g.width = attrs.width;
    g.height = attrs.height;
    return g;
}

// SDL in this process on the X server `x` (its x11 driver, no sound), and
// the environment as it was afterwards.
class SdlOnX {
  public:
    SdlOnX(const Xvfb& x, const fs::path& dir) {
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("XAUTHORITY", (dir / "xauth").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok_ = SDL_Init(0) == 0;
    }
    ~SdlOnX() {
        SDL_Quit();
        ::unsetenv("DISPLAY");
        ::unsetenv("XAUTHORITY");
    }
    SdlOnX(const SdlOnX&) = delete;
    SdlOnX& operator=(const SdlOnX&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// The first shown top-level window on the server (the game's, where it is alone).
inline Window shownWindow(Display* dpy) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attrs{};
            if (XGetWindowAttributes(dpy, children[i], &attrs) != 0 &&
                attrs.map_state == IsViewable) {
                found = children[i];
            }
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// A test's own folder under the temporary one, made empty.
inline fs::path freshDir(const std::string& name) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("kalmeranto_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

// The window edition on `x`, with its saves in dir/data, its output in dir/game.log.
inline pid_t startGame(const Xvfb& x, const fs::path& dir, std::vector<std::string> args = {},
                       std::vector<std::string> env = {}) {
    args.insert(args.begin(), KALMERANTO_WINDOW_BINARY);
    // The drivers are named: other tests of this program set the dummy ones.
    std::vector<std::string> all = {"DISPLAY=" + x.display(),
                                    "XAUTHORITY=" + (dir / "xauth").string(),
                                    "XDG_DATA_HOME=" + (dir / "data").string(),
                                    "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                    "XDG_CACHE_HOME=" + (dir / "cache").string(),
                                    "SDL_VIDEODRIVER=x11",
                                    "SDL_AUDIODRIVER=dummy"};
    all.insert(all.end(), env.begin(), env.end());
    return spawn(args, all, (dir / "game.log").string());
}

// The window of process `pid` once it is shown (0 if none comes), its id as
// xdotool writes it in `id`.
inline Window findWindow(const Xvfb& x, pid_t pid, std::string* id = nullptr) {
    std::string out = run(x.env() + " timeout 20 xdotool search --sync --onlyvisible --pid " +
                          std::to_string(pid));
    out = out.substr(0, out.find('\n'));
    if (id != nullptr) *id = out;
    return std::strtoul(out.c_str(), nullptr, 10);
}

// The game started on `x`, the test's own connection to its display and the
// game's window: what a test that plays the game through X begins with. At its
// end the connection is closed and the game killed, unless it ended.
class GameWindow {
  public:
    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow() { closeDisplay(); }

    // Fails the test (fatally) when the game does not start or shows no window.
    void start(const Xvfb& x, const fs::path& dir, std::vector<std::string> args = {}) {
        pid = startGame(x, dir, std::move(args));
        ASSERT_GT(pid, 0);
        guard_ = std::make_unique<ProcessGuard>(pid);
        dpy = XOpenDisplay(x.display().c_str());
        ASSERT_NE(dpy, nullptr);
        window = findWindow(x, pid, &id);
        ASSERT_NE(window, 0u) << "no window; the game said: " << readFile(dir / "game.log");
    }
    // The game's exit status once it ended within `timeout`, or -1.
    int waitForEnd(std::chrono::milliseconds timeout) {
        const int status = waitFor(pid, timeout);
        if (status >= 0 && guard_) guard_->ended();
        return status;
    }
    void closeDisplay() {
        if (dpy != nullptr) XCloseDisplay(dpy);
        dpy = nullptr;
    }

    pid_t pid = -1;
    Display* dpy = nullptr;
    Window window = 0;
    std::string id;  // as xdotool writes it

  private:
    std::unique_ptr<ProcessGuard> guard_;
};

// Types the company's name on the title page and lets a day pass: the game
// stands in the main menu at 03.01.1993.
inline void foundCompanyAndPassADay(const Xvfb& x, Display* dpy, Window w, const std::string& id,
                                    const std::string& company) {
    waitForText(dpy, w, 11, 19, "NAME IHRES UNTERNEHMENS:");
    // Keys go where the pointer is: there is no window manager to give the focus.
    run(x.env() + " xdotool mousemove --window " + id + " 360 200");
    run(x.env() + " xdotool type --delay 20 '" + company + "'");
    run(x.env() + " xdotool key Return");
    waitForText(dpy, w, 6, 23, "DATUM: 02.01.1993");
    run(x.env() + " xdotool key F1");
    waitForText(dpy, w, 13, 23, "03.01.1993");
}

}  // namespace xsession
