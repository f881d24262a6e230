// The options a packaged game answers, with and without a terminal, and what
// `cmake --install` puts under a prefix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/save_fixtures.h"
#include "support/tmux_session.h"

namespace {

// Quoted once here, so each command line below can append options to it even if the build path
// contains blanks.
const std::string kBinary = shellQuote(KALMERANTO_BINARY);

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Input comes from /dev/null and error output is dropped, so these checks see standard output
// alone: help and version must print there and exit with 0, an unknown option must leave it empty
// and exit with 2.
TEST(CommandLine, WithoutATerminal) {
    const CommandResult help = runCommand(kBinary + " --help </dev/null 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(has(help.output,
                    "Aufruf: kalmeranto [--aufzeichnen DATEI | --abspielen DATEI [--zeigen] | "
                    "--help | --version]"))
        << help.output;
    EXPECT_TRUE(has(help.output, "[F1] oder [;]   im Hauptmenü: ein Tag weiter")) << help.output;
    EXPECT_TRUE(has(help.output, "$XDG_DATA_HOME/kalmeranto/")) << help.output;
    EXPECT_TRUE(has(help.output, "80 x 25")) << help.output;
    EXPECT_TRUE(has(help.output, "/usr/share/doc/kalmeranto/handbuch.md")) << help.output;

    const CommandResult version = runCommand(kBinary + " --version </dev/null 2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "KALMERANTO 1993 1.0\n");

    const CommandResult unknown = runCommand(kBinary + " --farbig </dev/null 2>/dev/null");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output, "");  // the usage goes to stderr
    // The order of the redirections matters: errors are first sent to where output goes now, then
    // output itself is discarded. The other way round both would vanish and told.output would be
    // empty.
    const CommandResult told = runCommand(kBinary + " --farbig </dev/null 2>&1 >/dev/null");
    EXPECT_TRUE(has(told.output, "unbekannte Option: --farbig")) << told.output;
    EXPECT_TRUE(has(told.output, "Aufruf: kalmeranto")) << told.output;
}

// Runs the same options where the game could really start, to show that they still just print and
// exit. Both output streams reach the window here, so the usage text after -x is visible too.
TEST(CommandLine, InATerminalNoOptionStartsTheGame) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* option;
        const char* exit;
        const char* printed;  // the last line it prints: the help is longer than the window
    };
    for (const Case& c : {Case{"--help", "EXIT=0", "Name und Version"},
                          Case{"--version", "EXIT=0", "KALMERANTO 1993 1.0"},
                          Case{"-x", "EXIT=2", "Name und Version"}}) {
        const std::string option = c.option;
        // The echo must follow the program directly, as $? holds the status of the last command.
        // The sleep keeps the session open, so its window can still be read after the program has
        // ended.
        TmuxSession session("env LANG=C.UTF-8 " + kBinary + " " + option +
                            "; echo \"EXIT=$?\"; exec sleep 600");
        // Waiting for the exit line first allows the plain checks after it: everything the program
        // printed came before that line.
        EXPECT_TRUE(session.waitForAnywhere(c.exit)) << option;
        EXPECT_TRUE(session.contains(c.printed)) << option;
        // The prompt for the company name and the shaded page background would both be signs of a
        // started game.
        EXPECT_FALSE(session.contains("NAME IHRES UNTERNEHMENS")) << option;
        EXPECT_FALSE(session.contains("░")) << option;
    }
}

// Owns a fresh directory for one test and removes it with its content at the end of the scope,
// also when an assertion returns early. The path stays empty if the directory could not be made,
// so a test has to check it before use.
class TempPrefix {
  public:
    TempPrefix() {
        std::string pattern = "/tmp/kalmeranto-prefix-XXXXXX";
        // mkdtemp overwrites the six X in place, which is why the pattern is a modifiable string.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempPrefix() {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the test program.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Installs the finished build under a temporary prefix and examines the files there. Everything
// after the install depends on it, hence the ASSERT on its status, with the error output merged in
// for the failure message.
TEST(Install, TheGameItsManPageAndItsDesktopEntry) {
    TempPrefix prefix;
    ASSERT_FALSE(prefix.path.empty());
    const CommandResult installed =
        runCommand(shellQuote(CMAKE_COMMAND) + " --install " + shellQuote(KALMERANTO_BUILD_DIR) +
                   " --prefix " + shellQuote(prefix.path) + " 2>&1");
    ASSERT_EQ(installed.status, 0) << installed.output;

    const std::string binary = prefix.path + "/games/kalmeranto";
    EXPECT_EQ(::access(binary.c_str(), X_OK), 0);
    EXPECT_EQ(runCommand(shellQuote(binary) + " --version").output, "KALMERANTO 1993 1.0\n");

    const std::string desktop =
        readFileBytes(prefix.path + "/share/applications/kalmeranto.desktop");
    EXPECT_TRUE(has(desktop, "Exec=kalmeranto\n")) << desktop;
    EXPECT_TRUE(has(desktop, "Terminal=true\n")) << desktop;
    EXPECT_TRUE(has(desktop, "Categories=Game;")) << desktop;

    // The handbook, with the version of the game in it.
    const std::string handbook = readFileBytes(prefix.path + "/share/doc/kalmeranto/handbuch.md");
    EXPECT_TRUE(has(handbook, "KALMERANTO 1993, Version 1.0")) << handbook.substr(0, 300);
    // A leftover placeholder would mean the version was not filled in when the handbook was
    // generated.
    EXPECT_FALSE(has(handbook, "@PROJECT_VERSION@"));

    const std::string page = shellQuote(prefix.path + "/share/man/man6/kalmeranto.6.gz");
    // The skip comes after the checks that need no man program, so those have run and count in any
    // case.
    if (runCommand("command -v man >/dev/null").status != 0) GTEST_SKIP() << "man is missing";
    // Fixed width and a UTF-8 locale keep the page independent of the user's settings; the umlauts
    // in the section names below need that locale.
    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + page;
    // Drops the rendered page and keeps the error stream, so any formatting warning makes the
    // output non-empty and fails the test.
    const CommandResult warnings = runCommand(man + " 2>&1 >/dev/null");
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.output, "");
    const CommandResult rendered = runCommand(man + " 2>/dev/null");
    EXPECT_TRUE(has(rendered.output, "KALMERANTO(6)")) << rendered.output;
    EXPECT_TRUE(has(rendered.output, "KALMERANTO 1993 1.0")) << rendered.output;
    for (const char* section : {"ÜBERSICHT", "TASTEN", "DATEIEN", "UMGEBUNG", "RÜCKGABEWERT"})
        EXPECT_TRUE(has(rendered.output, section)) << section;
    EXPECT_TRUE(has(rendered.output, "autosave.json")) << rendered.output;
    EXPECT_TRUE(has(rendered.output, "/usr/share/doc/kalmeranto/handbuch.md")) << rendered.output;
}

}  // namespace
