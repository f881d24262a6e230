// The window's sizes on a real X server: what fits the screen, what the
// window manager is told, what is remembered, and full screen with and
// without a window manager.
#include <X11/Xatom.h>

#include <algorithm>

#include "frontends/window/window_console.h"
#include "frontends/window/window_settings.h"
#include "frontends/window/window_size.h"
#include "frontends/window/x_session.h"

namespace {

using namespace xsession;

// Builds the console inside the test process, once for each asked scale on each screen, and
// compares its own report with what the X server says about the window.
TEST(WindowSizes, TheWindowNeverOutgrowsTheScreenAtAnyScaleAndSaysSoWhenItIsLowered) {
    ASSERT_TRUE(onPath("Xvfb")) << "Xvfb is needed (tools/setup --tests installs it)";
    struct Screen {
        int width, height;
        int fits;  // the largest whole scale of 720 x 400 within it
    };
    // The width decides on all three: 1920 / 720 = 2, although 1200 / 400 would allow 3.
    for (const Screen screen :
         {Screen{1280, 1024, 1}, Screen{1024, 768, 1}, Screen{1920, 1200, 2}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        const fs::path dir = freshDir("window_sizes");
        Xvfb x(dir, screen.width, screen.height);
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        // Declared after the server, so it is destroyed first and SDL_Quit still has a display to
        // talk to.
        SdlOnX sdl(x, dir);
        ASSERT_TRUE(sdl.ok()) << SDL_GetError();
        // A second connection beside SDL's own, so the sizes come from the server and not from
        // SDL's idea of them.
        Display* dpy = XOpenDisplay(x.display().c_str());
        ASSERT_NE(dpy, nullptr);
        for (int asked = 0; asked <= 8; ++asked) {
            SCOPED_TRACE("--skalierung " + std::to_string(asked));
            WindowOptions options;
            options.scale = asked;  // 0: not given
            ::testing::internal::CaptureStderr();
            // The console must be built while stderr is captured, because the notice about a
            // lowered scale is expected from its construction. It lives until the end of this
            // pass, so the next pass finds no older window.
            WindowConsole console{options};
            const std::string said = ::testing::internal::GetCapturedStderr();
            // With no scale asked for, the window takes the largest that fits; a larger wish is
            // lowered to it. On 1280 x 1024 a wish for 3 gives 1, on 1920 x 1200 it gives 2.
            const int expected = asked == 0 ? screen.fits : std::min(asked, screen.fits);
            XSync(dpy, False);
            const Geometry g = geometryOf(dpy, shownWindow(dpy));
            EXPECT_EQ(g.width, 720 * expected);
            EXPECT_EQ(g.height, 400 * expected);
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            // Position and size together: a window of the right size that hangs over the right or
            // lower edge fails too.
            EXPECT_LE(g.x + g.width, screen.width);
            EXPECT_LE(g.y + g.height, screen.height);
            EXPECT_EQ(console.scale(), expected);
            // The whole of stderr must be this one sentence, so any other output fails here; where
            // the wish fits or none was given, other output may appear as long as it does not
            // speak of a scale.
            if (asked > screen.fits) {
                EXPECT_EQ(said, "KALMERANTO 1993: Skalierung " + std::to_string(asked) +
                                    " passt nicht auf den Bildschirm (" +
                                    std::to_string(screen.width) + " x " +
                                    std::to_string(screen.height) +
                                    "), das Fenster hat Skalierung " + std::to_string(screen.fits) +
                                    ".\n");
            } else {
                EXPECT_EQ(said.find("Skalierung"), std::string::npos) << said;
            }
        }
        // Closed while the server still runs, since Xlib by default ends the process when a
        // connection breaks.
        XCloseDisplay(dpy);
        fs::remove_all(dir);
    }
}

// The 720 x 400 picture from a screenshot `width` pixels wide, a pixel of
// each of its blocks where it lies `at`.
std::vector<uint32_t> pictureIn(const std::vector<uint32_t>& shot, int width, const Placement& at) {
    // Turns a scaled picture back into 720 x 400 pixels, the size textAt and cellIndices work on.
    // An empty screenshot gives an empty picture, which textAt reads as an empty string, so
    // polling loops can simply try again.
    std::vector<uint32_t> picture;
    if (shot.empty()) return picture;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 720; ++x) {
            // Multiplying before dividing spreads the rounding over the picture. For 1280 x 711 at
            // (0, 156) the last pixel (719, 399) is read at column 719 * 1280 / 720 = 1278 and row
            // 156 + 399 * 711 / 400 = 865, still inside the placement.
            const int sx = at.x + x * at.w / 720, sy = at.y + y * at.h / 400;
            picture.push_back(shot[static_cast<std::size_t>(sy * width + sx)]);
        }
    }
    return picture;
}

// The window's size as the game shows it, once its window is there.
Geometry gameWindow(const Xvfb& x, Display* dpy, pid_t game, std::string* id = nullptr) {
    // Waits in xdotool, for 20 seconds at most. If no window comes the geometry is all zeros, and
    // the caller tells that from the id, which then converts to window 0.
    const Window w = findWindow(x, game, id);
    return w == 0 ? Geometry{} : geometryOf(dpy, w);
}

// Ends a game whose window is `w` by its close button; its exit code.
int closeGame(Display* dpy, Window w, pid_t game, ProcessGuard& guard) {
    closeWindow(dpy, w);
    const int status = waitFor(game, 20s);
    // Once waitFor has collected the process its number may be given to another, so the guard must
    // let go of it. After a timeout (-1) the guard stays armed and kills the game.
    if (status >= 0) guard.ended();
    return status;
}

// Runs the game as a program several times with the same config folder, so that each start sees
// what the one before it wrote.
TEST(WindowSizes, TheScaleLastChosenByOptionOrByResizingIsRemembered) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("remembered_scale");
    Xvfb x(dir, 1920, 1200);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    // The screenshots below ask for 1440 x 800 while the window may still be 720 x 400. The server
    // answers with an error, and Xlib's default handler would end the test program.
    passOverXErrors();
    // startGame sets XDG_CONFIG_HOME to dir/config, which puts the settings file here.
    const fs::path settings = dir / "config" / "kalmeranto" / "fenster.conf";
    // Started as a player would: with the option, then without, then after a resize.
    struct Start {
        std::vector<std::string> args;
        int width, height;    // the window it opens
        const char* resize;   // what the player then makes of it (nullptr: nothing)
        const char* written;  // the settings file afterwards
    };
    // The order matters: 1 is stored by option, opens the second start and is replaced by 2
    // through resizing; 2 opens the third; the option then beats the stored 2 and is itself
    // remembered by the last start.
    const Start starts[] = {
        {{"--skalierung", "1"}, 720, 400, nullptr, "skalierung=1\n"},
        {{}, 720, 400, "1440 800", "skalierung=2\n"},
        {{}, 1440, 800, nullptr, "skalierung=2\n"},
        {{"--skalierung", "1"}, 720, 400, nullptr, "skalierung=1\n"},
        {{}, 720, 400, nullptr, "skalierung=1\n"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE((start.args.empty() ? std::string("no option") : start.args[1]) +
                     (start.resize ? std::string(", resized to ") + start.resize : ""));
        const pid_t game = startGame(x, dir, start.args);
        ASSERT_GT(game, 0);
        ProcessGuard guard(game);
        std::string id;
        const Geometry g = gameWindow(x, dpy, game, &id);
        // The geometry does not carry the window's number, so it is taken from the decimal id; an
        // empty id gives 0.
        const Window w = std::strtoul(id.c_str(), nullptr, 10);
        ASSERT_NE(w, 0u) << readFile(dir / "game.log");
        EXPECT_EQ(g.width, start.width);
        EXPECT_EQ(g.height, start.height);
        if (start.resize != nullptr) {
            // At the top left, the window stays on the screen, where it can be read back.
            run(x.env() + " xdotool windowmove " + id + " 0 0 windowsize " + id + " " +
                start.resize);
            // Once the picture is drawn at scale 2, the game has the new size.
            const Placement two{0, 0, 1440, 800};
            std::string shown;
            // Tries for up to 10 seconds. Until the window has grown the screenshot is empty and
            // reads as an empty string; after that every second pixel is sampled, and the text
            // matches only once the picture is drawn at twice its size.
            for (auto until = std::chrono::steady_clock::now() + 10s;
                 std::chrono::steady_clock::now() < until && shown != "NAME IHRES UNTERNEHMENS:";
                 std::this_thread::sleep_for(50ms)) {
                shown =
                    textAt(pictureIn(screenshot(dpy, w, 0, 0, 1440, 800), 1440, two), 11, 19, 24);
            }
            EXPECT_EQ(shown, "NAME IHRES UNTERNEHMENS:");
        }
        // Closing the window ends the game with exit code 1, so 1 is the expected result here.
        EXPECT_EQ(closeGame(dpy, w, game, guard), 1) << readFile(dir / "game.log");
        // Read after the game has ended, so that nothing it writes on its way out is missed.
        EXPECT_EQ(readFile(settings), start.written);
    }
    XCloseDisplay(dpy);
    fs::remove_all(dir);
}

// Reads the size hints from the server as a window manager would; none runs here, so the window
// opens at the size the game chose.
TEST(WindowSizes, TheWindowManagerIsToldTheSmallestSizeAndTheSteps) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("size_hints");
    Xvfb x(dir, 1280, 1024);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    passOverXErrors();
    struct Shape {
        const char* option;
        int width, height;
    };
    for (const Shape shape : {Shape{nullptr, 720, 400}, Shape{"--monitor-4-3", 720, 540}}) {
        SCOPED_TRACE(shape.option ? shape.option : "the VGA's shape");
        std::vector<std::string> args;
        if (shape.option != nullptr) args.push_back(shape.option);
        const pid_t game = startGame(x, dir, args);
        ASSERT_GT(game, 0);
        ProcessGuard guard(game);
        std::string id;
        const Geometry g = gameWindow(x, dpy, game, &id);
        const Window w = std::strtoul(id.c_str(), nullptr, 10);
        ASSERT_NE(w, 0u) << readFile(dir / "game.log");
        EXPECT_EQ(g.width, shape.width);
        EXPECT_EQ(g.height, shape.height);
        XSizeHints hints{};
        long given = 0;
        // Gives 0 if the window has no such property. The flags then say which fields were really
        // set, so each is checked before its values.
        ASSERT_NE(XGetWMNormalHints(dpy, w, &hints, &given), 0);
        ASSERT_TRUE(hints.flags & PMinSize);
        EXPECT_EQ(hints.min_width, shape.width);
        EXPECT_EQ(hints.min_height, shape.height);
        ASSERT_TRUE(hints.flags & PResizeInc);
        EXPECT_EQ(hints.width_inc, shape.width);
        EXPECT_EQ(hints.height_inc, shape.height);
        ASSERT_TRUE(hints.flags & PBaseSize);
        // Allowed sizes are base + n * step, so a base of 0 with a step of 720 gives 720, 1440 and
        // so on, whole scales only. Without a base, window managers count from the smallest size
        // instead.
        EXPECT_EQ(hints.base_width, 0);
        EXPECT_EQ(hints.base_height, 0);
        ASSERT_TRUE(hints.flags & PMaxSize);
        // The limit is the screen itself, not the largest whole scale on it, and is the same for
        // both shapes.
        EXPECT_EQ(hints.max_width, 1280);
        EXPECT_EQ(hints.max_height, 1024);
        EXPECT_EQ(closeGame(dpy, w, game, guard), 1) << readFile(dir / "game.log");
    }
    XCloseDisplay(dpy);
    fs::remove_all(dir);
}

// Whether a window manager has said that it runs.
bool windowManagerRuns(Display* dpy) {
    // False creates the atom if nobody has used the name yet, so the question can be asked before
    // the manager is up.
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The call succeeds even when the root window lacks the property; only the count of 1 shows
    // that a window is named there.
    const bool found =
        XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr) XFree(data);
    return found;
}

// The picture as the screen shows it: it fills the screen's narrower side, in its shape.
std::vector<uint32_t> pictureOnScreen(Display* dpy, int screenW, int screenH) {
    // Reads the root window, so it sees what is really on the screen, and looks for the picture
    // where placePicture puts it with fill: for 1280 x 1024 that is 1280 x 711 at (0, 156).
    return pictureIn(screenshot(dpy, DefaultRootWindow(dpy), 0, 0, screenW, screenH), screenW,
                     placePicture(PictureShape{}, screenW, screenH, true));
}

TEST(WindowSizes, FullScreenFillsTheScreenWithTheWholePictureWithAndWithoutAWindowManager) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool") && onPath("openbox"))
        << "Xvfb, xdotool and openbox are needed (tools/setup --tests installs them)";
    for (const bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "openbox" : "no window manager");
        const fs::path dir = freshDir("full_screen");
        Xvfb x(dir, 1280, 1024);
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        Display* dpy = XOpenDisplay(x.display().c_str());
        ASSERT_NE(dpy, nullptr);
        passOverXErrors();
        // Stays -1 without a manager, and a guard on -1 does nothing.
        pid_t manager = -1;
        if (withManager) {
            manager = spawn({"openbox", "--config-file", "/etc/xdg/openbox/rc.xml"},
                            {"DISPLAY=" + x.display(), "XAUTHORITY=" + (dir / "xauth").string()},
                            (dir / "openbox.log").string());
            // The game starts only after the manager has announced itself; otherwise its window
            // could appear while nobody manages it yet.
            for (auto until = std::chrono::steady_clock::now() + 10s;
                 std::chrono::steady_clock::now() < until && !windowManagerRuns(dpy);
                 std::this_thread::sleep_for(50ms)) {
            }
            ASSERT_TRUE(windowManagerRuns(dpy)) << readFile(dir / "openbox.log");
        }
        ProcessGuard managerGuard(manager);
        const pid_t game = startGame(x, dir);
        ASSERT_GT(game, 0);
        ProcessGuard guard(game);
        std::string id;
        const Window w = findWindow(x, game, &id);
        ASSERT_NE(w, 0u) << readFile(dir / "game.log");
        // The name prompt shows that the game has drawn its first page before any key is sent.
        waitForText(dpy, w, 11, 19, "NAME IHRES UNTERNEHMENS:");
        const Geometry windowed = geometryOf(dpy, w);
        // The middle of the 720 x 400 window. Without a manager the keys go where the pointer is.
        run(x.env() + " xdotool mousemove --window " + id + " 360 200");
        run(x.env() + " xdotool windowfocus --sync " + id);
        run(x.env() + " xdotool key alt+Return");
        Geometry g;
        std::vector<uint32_t> picture;
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(100ms)) {
            g = geometryOf(dpy, w);
            picture = pictureOnScreen(dpy, 1280, 1024);
            // Size and picture change at different moments, so the loop ends only when both are
            // there. After a timeout the last values are kept, and the checks below report them.
            if (g.width == 1280 && !picture.empty() &&
                textAt(picture, 11, 19, 24) == "NAME IHRES UNTERNEHMENS:") {
                break;
            }
        }
        EXPECT_EQ(g.x, 0);
        EXPECT_EQ(g.y, 0);
        EXPECT_EQ(g.width, 1280);
        EXPECT_EQ(g.height, 1024);
        ASSERT_FALSE(picture.empty());
        // The whole picture: its first and last rows and columns are there.
        EXPECT_EQ(textAt(picture, 11, 19, 24), "NAME IHRES UNTERNEHMENS:");
        EXPECT_EQ(textAt(picture, 18, 8, 45), "* * *   K A L M E R A N T O   1 9 9 3   * * *");
        // The four corner cells of the 80 x 25 text page, counted from 1. Each must decode as a
        // character cell, which a cut or shifted picture would upset.
        for (const auto& [col, row] : {std::pair{1, 1}, {80, 1}, {1, 25}, {80, 25}}) {
            EXPECT_TRUE(decodeCell(cellIndices(picture, col, row), false).ok)
                << "cell " << col << "," << row;
        }
        // Black above and below the picture (1280 x 711 from row 156), nothing else.
        const std::vector<uint32_t> top = screenshot(dpy, DefaultRootWindow(dpy), 0, 0, 1280, 156);
        // The picture ends before row 156 + 711 = 867, and 1024 - 867 = 157 rows are left, one
        // more than above because 313 spare rows do not halve evenly.
        const std::vector<uint32_t> bottom =
            screenshot(dpy, DefaultRootWindow(dpy), 0, 867, 1280, 157);
        EXPECT_TRUE(std::all_of(top.begin(), top.end(), [](uint32_t p) { return p == 0; }));
        EXPECT_TRUE(std::all_of(bottom.begin(), bottom.end(), [](uint32_t p) { return p == 0; }));

        // The same key leads back; the window must return to the size it had before, and only its
        // size is compared.
        run(x.env() + " xdotool key alt+Return");
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until && geometryOf(dpy, w).width != 720;
             std::this_thread::sleep_for(50ms)) {
        }
        g = geometryOf(dpy, w);
        EXPECT_EQ(g.width, windowed.width);
        EXPECT_EQ(g.height, windowed.height);
        EXPECT_EQ(closeGame(dpy, w, game, guard), 1) << readFile(dir / "game.log");
        // Closed before the server is stopped at the end of the pass, for a broken connection
        // would end the test program.
        XCloseDisplay(dpy);
        fs::remove_all(dir);
    }
}

}  // namespace
