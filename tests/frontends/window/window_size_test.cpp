/*
 * Checks the arithmetic that fits the 720 x 400 picture (720 x 540 in 4:3) into a window or a full
 * screen, the painting that follows from it, the limits on size and scale, the settings file that
 * holds the scale, and the choice of a session bus address. No window is opened: placePicture
 * gives a Placement, and paintPicture uses one to fill a plain pixel buffer. The last two tests
 * work in folders named after the process id, and the bus test also changes the environment of the
 * whole process, which later tests share, so it puts the old values back.
 */
#include "frontends/window/window_size.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontends/window/window_settings.h"

namespace {

TEST(WindowPlacement, AWindowShowsWholeScalesAndFullScreenFillsTheNarrowerSide) {
    struct Case {
        bool monitor43;
        int width, height;
        bool fill;
        Placement expected;
    };
    // Without fill the scale is the smaller whole quotient: 3000 x 900 gives min(3000 / 720, 900 /
    // 400) = min(4, 2) = 2, so 1440 x 800 at ((3000 - 1440) / 2, (900 - 800) / 2) = (780, 50).
    // With fill the tighter side is used whole and the other rounded down: 1280 wide gives 1280 *
    // 400 / 720 = 711 rows, with (1024 - 711) / 2 = 156 rows left above.
    const Case cases[] = {
        {false, 720, 400, false, {0, 0, 720, 400}},
        {false, 1439, 799, false, {359, 199, 720, 400}},  // not yet scale 2
        {false, 1440, 800, false, {0, 0, 1440, 800}},
        {false, 3000, 900, false, {780, 50, 1440, 800}},
        {false, 1280, 1024, true, {0, 156, 1280, 711}},  // 1.78 times
        {false, 1024, 768, true, {0, 100, 1024, 568}},
        {false, 2560, 1080, true, {308, 0, 1944, 1080}},  // the height decides
        {false, 2160, 1200, true, {0, 0, 2160, 1200}},    // a whole multiple: scale 3
        {true, 720, 540, false, {0, 0, 720, 540}},
        {true, 1600, 1200, false, {80, 60, 1440, 1080}},
        {true, 1280, 1024, true, {0, 32, 1280, 960}},
        {true, 1920, 1080, true, {240, 0, 1440, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.monitor43 ? " 4:3" : "") + (c.fill ? " full" : ""));
        EXPECT_EQ(placePicture(PictureShape{c.monitor43}, c.width, c.height, c.fill), c.expected);
    }
}

TEST(WindowPlacement, EachPicturePixelIsAsWideAsTheNextOrOneMore) {
    const Placement at = placePicture(PictureShape{}, 1280, 1024, true);
    std::vector<uint32_t> picture(720 * 400);
    // Each pixel holds its own index, y * 720 + x, so a painted value tells where it came from:
    // modulo 720 it is the source column.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i);
    // The filler shows afterwards which rows the painting left alone.
    std::vector<uint32_t> out(1280 * 1024, 0xDEAD);
    paintPicture(picture, 0, 0, 720, 400, at, out.data(), 1280);
    // Along the middle row: runs of 1 or 2 pixels of each value, in order, with
    // the longer ones spread (no two long runs more than two apart in the short ones).
    const std::size_t row = static_cast<std::size_t>(at.y + at.h / 2) * 1280;
    std::vector<int> runs(720, 0);
    // The counts add up to 1280, so if each is 1 or 2, then 560 source columns are doubled and 160
    // stay single.
    for (int x = 0; x < 1280; ++x) ++runs[out[row + static_cast<std::size_t>(x)] % 720];
    for (int x = 0; x < 720; ++x) {
        EXPECT_TRUE(runs[static_cast<std::size_t>(x)] == 1 ||
                    runs[static_cast<std::size_t>(x)] == 2)
            << x;
    }
    // A single column has to stand between doubled ones: a second single in a row brings the count
    // to 2 and fails.
    int shortInARow = 0;
    for (int r : runs) {
        shortInARow = r == 1 ? shortInARow + 1 : 0;
        EXPECT_LE(shortInARow, 1);
    }
    // Nothing outside the picture is touched; its first and last rows are drawn.
    EXPECT_EQ(out[static_cast<std::size_t>(at.y - 1) * 1280], 0xDEADu);
    EXPECT_EQ(out[static_cast<std::size_t>(at.y + at.h) * 1280], 0xDEADu);
    EXPECT_EQ(out[static_cast<std::size_t>(at.y) * 1280], 0u);
    // The last source pixel, 720 * 400 - 1 = 287999, belongs in the rightmost column of row 156 +
    // 711 - 1 = 866.
    EXPECT_EQ(out[static_cast<std::size_t>(at.y + at.h - 1) * 1280 + 1279], 720u * 400 - 1);
}

TEST(WindowPlacement, TheSizeLimitIsTheLargestScreenWithinSaneBounds) {
    EXPECT_EQ(windowSizeLimit(PictureShape{}, {{1280, 1024}, {1920, 1080}}).width, 1920);
    EXPECT_EQ(windowSizeLimit(PictureShape{}, {{1280, 1024}, {1920, 1080}}).height, 1080);
    // With no screen known the limit is the picture at scale 1, and a screen smaller than the
    // picture does not push it lower: 540 rows in 4:3, not 480. Sizes beyond 16384 are cut to
    // that.
    EXPECT_EQ(windowSizeLimit(PictureShape{}, {}).width, 720);
    EXPECT_EQ(windowSizeLimit(PictureShape{true}, {{640, 480}}).height, 540);
    EXPECT_EQ(windowSizeLimit(PictureShape{}, {{65535, 65535}}).width, 16384);
    EXPECT_EQ(largestScaleWithin(PictureShape{}, 1280, 1024), 1);
    EXPECT_EQ(largestScaleWithin(PictureShape{}, 1920, 1080), 2);
    EXPECT_EQ(largestScaleWithin(PictureShape{true}, 1920, 1080), 2);
    // Scale 1 is the floor, even where 720 x 400 does not fit.
    EXPECT_EQ(largestScaleWithin(PictureShape{}, 640, 480), 1);
}

TEST(WindowSettingsFile, TheScaleIsWrittenAndReadBackAndNonsenseIsPassedOver) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("kalmeranto_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "kalmeranto" / "fenster.conf").string();
    // A missing file reads as 0, the value that stands for no remembered scale.
    EXPECT_EQ(readWindowSettings(path).scale, 0);
    std::string error;
    ASSERT_TRUE(writeWindowSettings(path, WindowSettings{3}, error)) << error;
    EXPECT_EQ(readWindowSettings(path).scale, 3);
    // No file under this second name, made with the process id, may be left beside the settings
    // after a successful write.
    EXPECT_FALSE(fs::exists(path + ".neu." + std::to_string(::getpid())));
    for (const char* text : {"skalierung=9\n", "skalierung=0\n", "skalierung=2x\n", "skalierung=\n",
                             "skalierung=-1\n", "\x01\x02"}) {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the next line reads it. Opening it also empties the file of the previous text.
        std::ofstream(path) << text;
        EXPECT_EQ(readWindowSettings(path).scale, 0) << text;
    }
    // A line with an unknown key is skipped and does not spoil the valid one after it.
    std::ofstream(path) << "etwas=anderes\nskalierung=4\n";
    EXPECT_EQ(readWindowSettings(path).scale, 4);
    // A file where the folder should be: the reason, nothing written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening the stream is what creates the file; it takes the name of the folder the settings
    // belong in, so that folder cannot be made.
    std::ofstream(dir / "kalmeranto") << "";
    EXPECT_FALSE(writeWindowSettings(path, WindowSettings{2}, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

// Where the environment names a session bus, or the runtime folder has one,
// SDL finds it as before; elsewhere the address names none, so that nothing
// starts a bus daemon of its own.
TEST(WindowEnvironment, ASessionBusIsLookedForOnlyWhereThereIsOne) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("kalmeranto_bus_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path withBus = dir / "mit";
    const fs::path withoutBus = dir / "ohne";
    fs::create_directories(withBus);
    fs::create_directories(withoutBus);
    // An ordinary empty file stands in for the bus; no daemon listens here.
    std::ofstream(withBus / "bus") << "";
    // Copies the value, since the pointer from getenv may not outlive a later setenv, and keeps
    // unset (no value) apart from set but empty.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v == nullptr ? std::optional<std::string>{} : std::optional<std::string>(v);
    };
    const auto oldAddress = keep("DBUS_SESSION_BUS_ADDRESS");
    const auto oldRuntime = keep("XDG_RUNTIME_DIR");
    struct Case {
        const char* address;  // nullptr: unset
        std::optional<fs::path> runtime;
        const char* expected;  // nullptr: still unset
    };
    // An address that is set wins, even with no bus in the runtime folder. An empty one counts as
    // none: it stays as it is where the folder has a bus, and becomes "disabled:" where there is
    // none. A relative runtime folder gives "disabled:" too.
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", std::nullopt, "unix:path=/run/user/1000/bus"},
        {"unix:path=/x", withoutBus, "unix:path=/x"},
        {nullptr, withBus, nullptr},
        {"", withBus, ""},
        {nullptr, withoutBus, "disabled:"},
        {nullptr, std::nullopt, "disabled:"},
        {"", std::nullopt, "disabled:"},
        {nullptr, fs::path("relativ"), "disabled:"},
    };
    for (const Case& c : cases) {
        if (c.address == nullptr) {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        } else {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
        }
        if (c.runtime) {
            ::setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        startNoMessageBus();
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const std::string label = std::string(c.address ? c.address : "(unset)") + " / " +
                                  (c.runtime ? c.runtime->string() : "(unset)");
        if (c.expected == nullptr) {
            EXPECT_EQ(now, nullptr) << label;
        } else {
            ASSERT_NE(now, nullptr) << label;
            EXPECT_STREQ(now, c.expected) << label;
        }
    }
    // An empty optional removes the variable again instead of leaving it set to an empty string.
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    restore("DBUS_SESSION_BUS_ADDRESS", oldAddress);
    restore("XDG_RUNTIME_DIR", oldRuntime);
    fs::remove_all(dir);
}

}  // namespace
