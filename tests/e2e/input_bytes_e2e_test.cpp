// Bytes a terminal may send that the locale cannot read as a character: a
// Latin-1 terminal's umlauts under a UTF-8 locale, any umlaut under LANG=C. They
// must neither swallow the keys after them nor end the game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/tmux_session.h"

namespace {

std::string gameCommand(const std::string& locale) {
    return "env -u LC_ALL -u ESCDELAY LANG=" + locale + " XDG_DATA_HOME=/nonexistent/qa " +
           shellQuote(KALMERANTO_BINARY) + "; echo \"EXIT=$?\"; exec sleep 600";
}

struct LocaleCase {
    const char* locale;
    const char* nameShown;  // what the name field holds after the typing below
};
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << "LANG=" << c.locale;
}

class UndecodableInput : public ::testing::TestWithParam<LocaleCase> {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_P(UndecodableInput, IsDroppedAndTheKeysAfterItStillCount) {
    const LocaleCase& c = GetParam();
    TmuxSession session(gameCommand(c.locale));
    ASSERT_TRUE(session.waitForText(11, 19, "NAME IHRES UNTERNEHMENS: "));
    session.type("A");
    session.sendBytes("\xE4");  // "ä" as Latin-1: no UTF-8, and no ASCII either
    session.type("b");
    session.sendBytes("\xC3");  // the first half of a UTF-8 "ä", broken off by the "c"
    session.type("c");
    session.sendBytes("\x80\xFF");
    session.type("ü");
    session.type("d");
    ASSERT_TRUE(session.waitForText(36, 19, c.nameShown)) << session.row(19) << "\n"
                                                          << session.row(1);
    session.keys("Enter");
    ASSERT_TRUE(session.waitForAnywhere("HAUPTMENU")) << session.row(1);
    session.keys("F1");
    EXPECT_TRUE(session.waitForText(13, 23, "03.01.1993")) << session.row(23);
    EXPECT_FALSE(session.contains("EXIT="));
}

INSTANTIATE_TEST_SUITE_P(Locales, UndecodableInput,
                         ::testing::Values(LocaleCase{"C.UTF-8", "Abcüd"},
                                           // Plain ASCII has no umlauts at all.
                                           LocaleCase{"C", "Abcd"}),
                         [](const ::testing::TestParamInfo<LocaleCase>& param) {
                             return std::string(param.param.locale) == "C" ? "Ascii" : "Utf8";
                         });

}  // namespace
