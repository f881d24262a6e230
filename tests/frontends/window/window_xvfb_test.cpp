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
    GameWindow g;
    ASSERT_NO_FATAL_FAILURE(g.start(x, dir, {"--aufzeichnen", recording.string()}));
    XWindowAttributes attrs{};
    XGetWindowAttributes(g.dpy, g.window, &attrs);
    EXPECT_EQ(attrs.width, vga::kScreenWidth);
    EXPECT_EQ(attrs.height, vga::kScreenHeight);

    foundCompanyAndPassADay(x, g.dpy, g.window, g.id, "Pixel AG");
    // The status line's date cells, read from the screenshot's pixels.
    const std::vector<uint32_t> shot = screenshot(g.dpy, g.window);
    ASSERT_FALSE(shot.empty());
    const Decoded zero = decodeCell(cellIndices(shot, 13, 23), false);
    EXPECT_EQ(zero.glyph, vga::kGlyphs['0']);
    EXPECT_NE(zero.fg, zero.bg);

    closeWindow(g.dpy, g.window);
    const int status = g.waitForEnd(20s);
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
    g.closeDisplay();
    fs::remove_all(dir);
}

}  // namespace
