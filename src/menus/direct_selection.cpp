/*
 * Lets the player type a code and runs the screen it belongs to. The window loops over unknown
 * codes until one is found or the field is left empty. Codes are resolved in one place, which
 * tries the two special ones before asking the menus.
 */
#include "menus/direct_selection.h"

#include <string>

#include "game.h"
#include "menus/menu_tree.h"
#include "menus/system_menu.h"
#include "text/screen_text.h"

namespace {

constexpr std::size_t kCodeLength = 4;

// Asks until the field is empty or holds a whole code.
std::string readCode(ScreenKit& ui) {
    for (;;) {
        // Codes are plain ASCII; a typed umlaut simply matches none.
        std::string code = ui.editLine(25, 13, "OPTION: "_cp, Style::Secondary, {}, Style::Normal,
                                       static_cast<int>(kCodeLength), TextCharSet())
                               .bytes();
        // One to three characters are neither a way out nor a code, so they beep and the field is
        // asked again.
        if (code.empty() || code.size() == kCodeLength) return code;
        ui.beep();
    }
}

// Has the signature of a screen, so the lookup can hand it out like any menu target.
void jumpToMainMenu(Game&) {
    throw JumpToMainMenu{};
}

// The two codes that are no menu entry; everything else comes from the menus.
constexpr const char* kExitCode = "exit";
constexpr const char* kMainMenuCode = "ha00";

Screen codeTarget(std::string_view code) {
    if (code == kExitCode) return endProgram;
    if (code == kMainMenuCode) return jumpToMainMenu;
    return menuCodeTarget(code);
}

}  // namespace

// Must name the same special codes that codeTarget accepts.
std::vector<std::string> directSelectionCodes() {
    std::vector<std::string> codes = menuCodes();
    codes.emplace_back(kMainMenuCode);
    codes.emplace_back(kExitCode);
    return codes;
}

void directSelection(Game& g) {
    auto& ui = g.ui;
    for (;;) {
        ui.drawWindow(20, 11, 41, 14);
        ui.setHighlightColour();
        ui.writeCentred(21, 41, 12, "--- DIREKTWAHL ---"_cp);
        ui.fillShade(1, 21, 80, 21);
        ui.setNormalColour();
        ui.clearBottomLine();
        ui.writeCentred(1, 80, 25, "Bitte Option eingeben oder ZURÜCK mit [RETURN]"_cp);

        const std::string code = readCode(ui);
        if (code.empty()) return;
        if (const Screen target = codeTarget(code)) {
            // Once the target returns, the window is done and does not ask again.
            target(g);
            return;
        }
        ui.beep();
        ui.fillShade(1, 21, 80, 21);
        ui.setAlertColour();
        ui.writeCentred(1, 80, 21, "EINTRAG NICHT GEFUNDEN!!!"_cp);
        ui.setHighlightColour();
        // The message stays up for this delay; the next pass then shades row 21 over.
        ui.delay(2000);
    }
}
