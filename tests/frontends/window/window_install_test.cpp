/*
 * Installs the build into a prefix and checks what a player would find there: the program, the two
 * desktop entries and the manual page. The program is run from its installed place and judged by
 * its output and exit status, while the entries and the page are searched as text. Everything
 * after the installation depends on its success, so that is asserted first and the later checks
 * merely expect.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontends/window/installed_build.h"
#include "support/save_fixtures.h"
#include "support/tmux_session.h"

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(WindowInstall, TheWindowEditionItsDesktopEntryAndItsManPage) {
    const InstalledBuild build("fenster");
    ASSERT_FALSE(build.prefix().empty());
    const std::string& prefix = build.prefix();
    ASSERT_EQ(build.result().status, 0) << build.result().output;

    const std::string binary = prefix + "/games/kalmeranto-fenster";
    EXPECT_EQ(::access(binary.c_str(), X_OK), 0);
    EXPECT_EQ(runCommand(shellQuote(binary) + " --version").output, "KALMERANTO 1993 1.0\n");
    const CommandResult help = runCommand(shellQuote(binary) + " --help");
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"--skalierung N", "--ohne-ton", "Alt+Return", "Strg+T", "autosave.json"})
        EXPECT_TRUE(has(help.output, part)) << part << "\n" << help.output;
    // 9 is the first value above the permitted 1 to 8. The message is looked for in both output
    // streams, hence 2>&1, and status 2 tells a wrong option from the 0 of --help.
    const CommandResult wrong = runCommand(shellQuote(binary) + " --skalierung 9 2>&1");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(has(wrong.output, "--skalierung braucht eine Zahl von 1 bis 8")) << wrong.output;

    // A second entry for the desktop: the window needs no terminal.
    const std::string desktop =
        readFileBytes(prefix + "/share/applications/kalmeranto-fenster.desktop");
    // The line break in the searched text pins the end of the value, so an entry that passed
    // further arguments would not match.
    EXPECT_TRUE(has(desktop, "Exec=kalmeranto-fenster\n")) << desktop;
    EXPECT_TRUE(has(desktop, "Terminal=false\n")) << desktop;
    EXPECT_TRUE(has(desktop, "Categories=Game;")) << desktop;
    const std::string terminalEntry =
        readFileBytes(prefix + "/share/applications/kalmeranto.desktop");
    EXPECT_TRUE(has(terminalEntry, "Terminal=true\n")) << terminalEntry;

    // The window edition's name leads to the one page that tells both programs.
    const std::string page =
        runCommand("gzip -dc " + shellQuote(prefix + "/share/man/man6/kalmeranto-fenster.6.gz"))
            .output;
    // gzip -dc yields the page's roff source, not the formatted text. Hyphens are written there as
    // \- and so the searched strings need the backslashes too.
    EXPECT_TRUE(has(page, "kalmeranto\\-fenster")) << page;
    EXPECT_TRUE(has(page, "\\-\\-skalierung")) << page;
    EXPECT_TRUE(has(page, "\\-\\-ohne\\-ton")) << page;
}

}  // namespace
