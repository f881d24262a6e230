// The window edition as a player meets it: a real X server (Xvfb), keys typed
// with xdotool, a screenshot of the window, the close button of the frame.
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
#include <string>
#include <thread>
#include <vector>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/screen_pixels.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` with `env` added to the environment; stdout and stderr go to `log`.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& log) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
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

// Waits for the process to end; its exit code, or -1 after `timeout`.
int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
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

// Kills the game should the test end before it did.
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

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A private X server on a display number it chooses itself.
class Xvfb {
  public:
    explicit Xvfb(const fs::path& dir) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], 3);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setpgid(0, 0);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", "-auth", (dir / "xauth").c_str(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            if (waitFor(pid_, 5s) < 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
        ::pclose(p);
    }
    return out;
}

// The window's 720 x 400 pixels as 0xRRGGBB: a screenshot of it alone.
std::vector<uint32_t> screenshot(Display* dpy, Window w) {
    XImage* image =
        XGetImage(dpy, w, 0, 0, vga::kScreenWidth, vga::kScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<uint32_t> out;
    out.reserve(static_cast<std::size_t>(vga::kScreenWidth * vga::kScreenHeight));
    for (int y = 0; y < vga::kScreenHeight; ++y) {
        for (int x = 0; x < vga::kScreenWidth; ++x) {
            out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return out;
}

// The text the cells from (x, y) show, read from their pixels: a cell of one
// colour is a blank, '?' a cell that shows no ASCII glyph of the font.
std::string textAt(const std::vector<uint32_t>& screen, int x, int y, int n) {
    std::string out;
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

// The close button of a window manager's frame: WM_DELETE_WINDOW.
void closeWindow(Display* dpy, Window w) {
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

TEST(WindowUnderX, ACompanyIsFoundedADayPassesAndClosingTheWindowSavesIt) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("kalmeranto_xvfb_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Xvfb x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string env = "DISPLAY=" + x.display() + " XAUTHORITY=" + (dir / "xauth").string();
    // The drivers are named: other tests of this program set the dummy ones.
    // Recorded as it plays: the terminal edition must replay the window's game.
    const fs::path recording = dir / "fenster.aufzeichnung";
    const pid_t game = spawn({KALMERANTO_WINDOW_BINARY, "--aufzeichnen", recording.string()},
                             {"DISPLAY=" + x.display(), "XAUTHORITY=" + (dir / "xauth").string(),
                              "XDG_DATA_HOME=" + (dir / "data").string(), "SDL_VIDEODRIVER=x11",
                              "SDL_AUDIODRIVER=dummy"},
                             (dir / "game.log").string());
    ASSERT_GT(game, 0);
    ProcessGuard guard(game);
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    const std::string id =
        run(env + " timeout 20 xdotool search --sync --onlyvisible --name '^KALMERANTO 1993$'");
    const Window w = std::strtoul(id.c_str(), nullptr, 10);
    ASSERT_NE(w, 0u) << "no window; the game said: " << readFile(dir / "game.log");
    XWindowAttributes attrs{};
    XGetWindowAttributes(dpy, w, &attrs);
    EXPECT_EQ(attrs.width, vga::kScreenWidth);
    EXPECT_EQ(attrs.height, vga::kScreenHeight);

    auto waitForText = [&](int col, int row, const std::string& text) {
        std::vector<uint32_t> shot;
        for (auto until = std::chrono::steady_clock::now() + 15s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
            shot = screenshot(dpy, w);
            if (!shot.empty() && textAt(shot, col, row, static_cast<int>(text.size())) == text) {
                return shot;
            }
        }
        ADD_FAILURE() << "waited for \"" << text << "\" at " << col << "," << row << ", saw \""
                      << (shot.empty() ? "" : textAt(shot, col, row, static_cast<int>(text.size())))
                      << "\"";
        return shot;
    };

    waitForText(11, 19, "NAME IHRES UNTERNEHMENS:");
    // Keys go where the pointer is: there is no window manager to give the focus.
    run(env + " xdotool mousemove --window " + id.substr(0, id.find('\n')) + " 360 200");
    run(env + " xdotool type --delay 20 'Pixel AG'");
    run(env + " xdotool key Return");
    waitForText(6, 23, "DATUM: 02.01.1993");
    run(env + " xdotool key F1");
    // The status line's date cells, read from the screenshot's pixels.
    const std::vector<uint32_t> shot = waitForText(13, 23, "03.01.1993");
    ASSERT_FALSE(shot.empty());
    const Decoded zero = decodeCell(cellIndices(shot, 13, 23), false);
    EXPECT_EQ(zero.glyph, vga::kGlyphs['0']);
    EXPECT_NE(zero.fg, zero.bg);

    closeWindow(dpy, w);
    const int status = waitFor(game, 20s);
    const std::string said = readFile(dir / "game.log");
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("Das Fenster wurde geschlossen."), std::string::npos) << said;
    const fs::path autosave = dir / "data" / "kalmeranto" / "autosave.json";
    ASSERT_TRUE(fs::exists(autosave)) << said;
    EXPECT_NE(readFile(autosave).find("Pixel AG"), std::string::npos);
    const std::string replayed = run(std::string(KALMERANTO_BINARY) + " --abspielen " +
                                     recording.string() + " 2>&1; echo EXIT=$?");
    EXPECT_EQ(replayed.substr(0, 18), "Datum: 03.01.1993\n") << replayed;
    EXPECT_NE(replayed.find("\nEXIT=0"), std::string::npos) << replayed;
    if (status >= 0) guard.ended();
    XCloseDisplay(dpy);
    fs::remove_all(dir);
}

}  // namespace
