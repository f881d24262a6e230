// The window edition as a player meets it: a real X server (Xvfb), keys typed
// with xdotool, a screenshot of the window, the close button of the frame.
#include "frontends/window/x_session.h"

namespace {

using namespace xsession;

TEST(WindowUnderX, ACompanyIsFoundedADayPassesAndClosingTheWindowSavesIt) {
    ASSERT_TRUE(onPath("Xvfb") && onPath("xdotool"))
        << "Xvfb and xdotool are needed (tools/setup --tests installs them)";
    const fs::path dir = freshDir("xvfb");
    Xvfb x(dir);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // Recorded as it plays: the terminal edition must replay the window's game.
    const fs::path recording = dir / "fenster.aufzeichnung";
    const pid_t game = startGame(x, dir, {"--aufzeichnen", recording.string()});
    ASSERT_GT(game, 0);
    ProcessGuard guard(game);
    Display* dpy = XOpenDisplay(x.display().c_str());
    ASSERT_NE(dpy, nullptr);
    std::string id;
    const Window w = findWindow(x, game, &id);
    ASSERT_NE(w, 0u) << "no window; the game said: " << readFile(dir / "game.log");
    XWindowAttributes attrs{};
    XGetWindowAttributes(dpy, w, &attrs);
    EXPECT_EQ(attrs.width, vga::kScreenWidth);
    EXPECT_EQ(attrs.height, vga::kScreenHeight);

    foundCompanyAndPassADay(x, dpy, w, id, "Pixel AG");
    // The status line's date cells, read from the screenshot's pixels.
    const std::vector<uint32_t> shot = screenshot(dpy, w);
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
