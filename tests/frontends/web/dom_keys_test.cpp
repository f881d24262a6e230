/*
 * Checks how browser keydown events become DOS key codes. One test passes a table of DOM key
 * names, each paired with a PC key name, through dosKeyFromDomKey to the shared
 * expectSameKeysAsThePc. The other gives single events and compares each result with the exact
 * key, or with nullopt where the game must get nothing.
 */
#include "frontends/web/dom_keys.h"

#include <gtest/gtest.h>

#include "support/pc_keys.h"

namespace {

// Leaves the modifier flags at their defaults; a row that needs Shift or Ctrl spells out
// DomKeyDown itself.
constexpr DomKeyDown down(std::string_view key) {
    return DomKeyDown{key};
}

// The page's keydown names, as browsers report them.
constexpr std::array kDomNames = {
    FrontEndKey<DomKeyDown>{down("ArrowUp"), "Up"},
    FrontEndKey<DomKeyDown>{down("ArrowDown"), "Down"},
    FrontEndKey<DomKeyDown>{down("ArrowLeft"), "Left"},
    FrontEndKey<DomKeyDown>{down("ArrowRight"), "Right"},
    FrontEndKey<DomKeyDown>{down("Home"), "Home"},
    FrontEndKey<DomKeyDown>{down("End"), "End"},
    FrontEndKey<DomKeyDown>{down("PageUp"), "PageUp"},
    FrontEndKey<DomKeyDown>{down("PageDown"), "PageDown"},
    FrontEndKey<DomKeyDown>{down("Insert"), "Insert"},
    FrontEndKey<DomKeyDown>{down("Delete"), "Del"},
    FrontEndKey<DomKeyDown>{down("F1"), "F1"},
    FrontEndKey<DomKeyDown>{down("F2"), "F2"},
    FrontEndKey<DomKeyDown>{down("F5"), "F5"},
    FrontEndKey<DomKeyDown>{down("F10"), "F10"},
    FrontEndKey<DomKeyDown>{down("F11"), "F11"},
    FrontEndKey<DomKeyDown>{down("F12"), "F12"},
    FrontEndKey<DomKeyDown>{DomKeyDown{"Tab", true}, "Shift+Tab"},
    FrontEndKey<DomKeyDown>{down("Tab"), "Tab"},
    FrontEndKey<DomKeyDown>{down("Enter"), "Return"},
    FrontEndKey<DomKeyDown>{down("Escape"), "Escape"},
    FrontEndKey<DomKeyDown>{down("Backspace"), "Backspace"},
};

}  // namespace

TEST(DomKeys, ThePagesKeysGiveThePcsCodes) {
    expectSameKeysAsThePc(kDomNames, [](const DomKeyDown& e) { return dosKeyFromDomKey(e); });
}

TEST(DomKeys, CharactersAreTheirCp437CodesAndShortcutsStayTheBrowsers) {
    struct Case {
        DomKeyDown event;
        std::optional<DosKey> want;
    };
    // The flags after the key are Shift, Ctrl, Alt and Cmd. Ctrl alone leaves a character to the
    // browser, but AltGr arrives as Ctrl plus Alt, so "@" must still come through. Ctrl+Enter
    // shows that the Ctrl rule does not cover named keys. "ä" is several bytes in UTF-8 yet must
    // give the single code 0x84.
    const Case cases[] = {
        {down("a"), plainKey('a')},
        {down(" "), plainKey(' ')},
        {DomKeyDown{"A", true}, plainKey('A')},
        {down("ä"), plainKey(0x84)},
        {down("ß"), plainKey(0xE1)},
        {DomKeyDown{"r", false, true}, std::nullopt},                // Ctrl+R reloads
        {DomKeyDown{"@", false, true, true}, plainKey('@')},         // AltGr+Q on a German keyboard
        {DomKeyDown{"c", false, false, false, true}, std::nullopt},  // Cmd+C
        {DomKeyDown{"Enter", false, true}, plainKey(Key::Return)},
        {down("Shift"), std::nullopt},
        {down("€"), std::nullopt},  // CP437 has no euro
        {down(""), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = dosKeyFromDomKey(c.event);
        EXPECT_EQ(got, c.want) << c.event.key;
    }
}
