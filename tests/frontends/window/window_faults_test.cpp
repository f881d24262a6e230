// The window edition where its display fails it: the X server or the window
// killed, the window destroyed by another client, an X error, no display at
// all. Each must end as a closed terminal ends, or not at all.
#include <SDL.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "frontends/window/window_console.h"
#include "frontends/window/x_session.h"
#include "platform/key_codes.h"

namespace {

using namespace xsession;

// How the display goes (an xdotool command on the window, or none: the X
// server is killed), and what the game is to say about it.
struct Loss {
    const char* xdotool;
    const char* reason;
};

TEST(WindowLostDisplay, EachWayOfLosingTheDisplaySavesTheGameAsItStoodAndSaysSo) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const Loss losses[] = {
        {nullptr, "Die Verbindung zur Anzeige (X-Server) ist abgebrochen."},
        // What xkill and a window manager's force-quit do.
        {"windowkill", "Die Verbindung zur Anzeige (X-Server) ist abgebrochen."},
        // Destroyed by another client: BadWindow for the game's next requests.
        {"windowclose", "Das Fenster wurde geschlossen."},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.xdotool ? loss.xdotool : "the X server killed");
        const fs::path dir = freshDir("lost_display");
        Xvfb x(dir);
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        GameWindow g;
        ASSERT_NO_FATAL_FAILURE(g.start(x, dir));
        foundCompanyAndPassADay(x, g.dpy, g.window, g.id, "Pixel AG");
        // The bar moves to the second entry once the day is over and the
        // menu has read the key: the game has waited for a key since the day.
        ASSERT_TRUE(moveMenuBarDown(x.env(), g.dpy, g.window));

        if (loss.xdotool == nullptr) {
            g.closeDisplay();
            x.kill();
        } else {
            run(x.env() + " xdotool " + loss.xdotool + " " + g.id);
        }
        const int status = g.waitForEnd(20s);
        const std::string said = readFile(dir / "game.log");
        // As the terminal edition ends when its terminal is gone.
        EXPECT_EQ(status, 1) << said;
        EXPECT_NE(said.find(std::string("KALMERANTO 1993: ") + loss.reason +
                            " Der Spielstand wurde gesichert: "),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
        EXPECT_EQ(said.find("XIO"), std::string::npos) << said;
        const std::string saved = readFile(dir / "data" / "kalmeranto" / "autosave.json");
        EXPECT_NE(saved.find("\"companyName\": \"Pixel AG\""), std::string::npos) << said;
        // As the game last waited for a key: the day F1 began is over.
        EXPECT_NE(saved.find("\"calDay\": 3,"), std::string::npos) << saved.substr(0, 300);
        EXPECT_NE(saved.find("\"mainMenuSelection\": 2,"), std::string::npos)
            << saved.substr(0, 300);
        g.closeDisplay();
        fs::remove_all(dir);
    }
}

// Xlib's error handlers belong to the whole process: an error on a connection
// of its own reaches the window's handler as one of SDL's would.
TEST(WindowLostDisplay, AnXErrorThatIsNotFatalLeavesTheGamePlaying) {
    ASSERT_TRUE(onPath("Xvfb")) << "Xvfb is needed (tools/setup --tests installs it)";
    const fs::path dir = freshDir("x_error");
    Xvfb x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // SDL's X11 video keeps D-Bus and driver state until the process ends,
    // which LeakSanitizer would count against the test: the window lives in a
    // child that ends without the exit handlers. Its exit code is the verdict.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("XAUTHORITY", (dir / "xauth").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(0) != 0) ::_exit(2);
        WindowConsole console{WindowOptions{}};
        Display* other = XOpenDisplay(x.display().c_str());
        if (other == nullptr) ::_exit(3);
        // A window that does not exist: BadWindow, which Xlib's own handler
        // answers with exit(1).
        XMapWindow(other, 0x1fffffff);
        XSync(other, False);
        XCloseDisplay(other);
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        SDL_strlcpy(ev.text.text, "a", sizeof ev.text.text);
        SDL_PushEvent(&ev);
        ::_exit(console.readByte() == 'a' ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the game ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no SDL, 3: no second connection, 4: no key";
    fs::remove_all(dir);
}

// A display number held by this test and served by nobody: its lock names this
// process, so the X servers other tests start meanwhile pass it by.
class UnservedDisplay {
  public:
    UnservedDisplay() {
        for (int n = 600; n < 700 && display_.empty(); ++n) {
            const std::string number = std::to_string(n);
            const fs::path lock = fs::path("/tmp") / (".X" + number + "-lock");
            if (fs::exists(fs::path("/tmp/.X11-unix") / ("X" + number))) continue;
            std::FILE* f = std::fopen(lock.c_str(), "wx");
            if (f == nullptr) continue;
            std::fprintf(f, "%10d\n", static_cast<int>(::getpid()));
            std::fclose(f);
            lock_ = lock;
            display_ = ':';
            display_ += number;
        }
    }
    ~UnservedDisplay() {
        if (!lock_.empty()) fs::remove(lock_);
    }
    UnservedDisplay(const UnservedDisplay&) = delete;
    UnservedDisplay& operator=(const UnservedDisplay&) = delete;
    const std::string& display() const { return display_; }

  private:
    fs::path lock_;
    std::string display_;
};

TEST(WindowNoDisplay, WithoutAUsableDisplayTheGameRefusesAtOnceAndSaysWhy) {
    const fs::path dir = freshDir("no_display");
    const UnservedDisplay unserved;
    ASSERT_FALSE(unserved.display().empty()) << "no free display number in 600..699";
    const std::string gone = unserved.display();
    struct Case {
        const char* what;
        std::string display;
    };
    const Case cases[] = {{"no DISPLAY", "DISPLAY"}, {"nobody listens", "DISPLAY=" + gone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = (dir / "game.log").string();
        const pid_t game =
            spawn({KALMERANTO_WINDOW_BINARY},
                  {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                   "XDG_DATA_HOME=" + (dir / "data").string(),
                   "XDG_CONFIG_HOME=" + (dir / "config").string()},
                  log);
        ASSERT_GT(game, 0);
        ProcessGuard guard(game);
        const int status = waitFor(game, 10s);
        if (status >= 0) guard.ended();
        const std::string said = readFile(log);
        EXPECT_GT(status, 0) << said;
        EXPECT_LT(status, 128) << said;
        const std::string refusal = "KALMERANTO 1993: Kein Fenster möglich: ";
        const std::size_t at = said.find(refusal);
        ASSERT_NE(at, std::string::npos) << said;
        // The reason follows on the same line.
        EXPECT_GT(said.find('\n', at) - at, refusal.size() + 5) << said;
        EXPECT_FALSE(fs::exists(dir / "data" / "kalmeranto" / "autosave.json"));
    }
    fs::remove_all(dir);
}

TEST(WindowHugeSize, AWindowMadeHugeIsAskedBackAndDrawnWithoutACrash) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("huge_window");
    Xvfb x(dir, 1024, 768);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    GameWindow g;
    ASSERT_NO_FATAL_FAILURE(g.start(x, dir));
    waitForText(g.dpy, g.window, 11, 19, "NAME IHRES UNTERNEHMENS:");
    // Should the game crash, its window goes: the test's requests fail, not the test.
    passOverXErrors();
    // No window manager keeps to the window's hints here: the server grants any size.
    for (const char* side : {"65535", "32767", "20000"}) {
        SCOPED_TRACE(side);
        run(x.env() + " xdotool windowsize " + g.id + " " + side + " " + side);
        XWindowAttributes attrs{};
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(50ms)) {
            XGetWindowAttributes(g.dpy, g.window, &attrs);
            if (attrs.width <= 1024 && attrs.height <= 768) break;
        }
        ASSERT_EQ(g.waitForEnd(0ms), -1) << "the game ended: " << readFile(dir / "game.log");
        EXPECT_LE(attrs.width, 1024);
        EXPECT_LE(attrs.height, 768);
        // The picture at scale 1 (the largest that fits), in the middle.
        waitForText(g.dpy, g.window, 11, 19, "NAME IHRES UNTERNEHMENS:", (attrs.width - 720) / 2,
                    (attrs.height - 400) / 2);
    }
    closeWindow(g.dpy, g.window);
    const int status = g.waitForEnd(20s);
    const std::string said = readFile(dir / "game.log");
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("Das Fenster wurde geschlossen."), std::string::npos) << said;
    g.closeDisplay();
    fs::remove_all(dir);
}

}  // namespace
