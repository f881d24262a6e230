#include <gtest/gtest.h>

#include "text/screen_text.h"

namespace {

// Save files and the terminal carry texts as UTF-8: every code a player can type must
// come back as itself.
TEST(Text, EveryTypeableCodeSurvivesTheTripThroughUtf8) {
    for (int code = 31; code <= 255; ++code) {
        const std::string one(1, static_cast<char>(code));
        EXPECT_EQ(cp437Bytes(utf8FromCp437Bytes(one)), one) << "code " << code;
    }
}

TEST(Text, LiteralsBecomeOneCellPerCharacter) {
    EXPECT_EQ("Spülmaschinen"_cp.size(), 13u);
    EXPECT_EQ("Türkische Lira"_cp[1], '\x81');
    EXPECT_EQ("ß"_cp, "\xE1");
    EXPECT_EQ("[↑] und [↓]"_cp, "[\x18] und [\x19]");
    EXPECT_EQ("€"_cp, "?");  // no CP437 form
}

TEST(Text, MalformedUtf8DecodesToReplacementAndAdvances) {
    const std::string bad = "a\xC3";  // truncated two-byte sequence
    std::size_t i = 1;
    EXPECT_EQ(decodeUtf8(bad, i), char32_t{0xFFFD});
    EXPECT_EQ(i, bad.size());
}

}  // namespace
