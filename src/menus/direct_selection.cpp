#include "menus/direct_selection.h"

#include <string>

#include "game.h"
#include "menus/menu_tree.h"
#include "menus/system_menu.h"
#include "state/text.h"

namespace {

constexpr std::size_t kCodeLength = 4;

// Asks until the field is empty or holds a whole code.
std::string readCode(ScreenKit& ui) {
    for (;;) {
        std::string code =
            ui.editLine(25, 13, "OPTION: ", 3, "", 2, static_cast<int>(kCodeLength), TextCharSet());
        if (code.empty() || code.size() == kCodeLength) return code;
        ui.beep();
    }
}

void jumpToMainMenu(Game&) {
    throw JumpToMainMenu{};
}

// The two codes that are no menu entry; everything else comes from the menus.
Screen codeTarget(std::string_view code) {
    if (code == "exit") return endProgram;
    if (code == "ha00") return jumpToMainMenu;
    return menuCodeTarget(code);
}

}  // namespace

void directSelection(Game& g) {
    auto& ui = g.ui;
    for (;;) {
        ui.drawWindow(20, 11, 41, 14);
        ui.setHighlightColour();
        ui.writeCentred(21, 41, 12, "--- DIREKTWAHL ---");
        ui.fillShade(1, 21, 80, 21);
        ui.setNormalColour();
        ui.clearBottomLine();
        ui.writeCentred(1, 80, 25, cp437("Bitte Option eingeben oder ZURÜCK mit [RETURN]"));

        const std::string code = readCode(ui);
        if (code.empty()) return;
        if (const Screen target = codeTarget(code)) {
            target(g);
            return;
        }
        ui.beep();
        ui.fillShade(1, 21, 80, 21);
        ui.setAlertColour();
        ui.writeCentred(1, 80, 21, "EINTRAG NICHT GEFUNDEN!!!");
        ui.setHighlightColour();
        ui.delay(2000);
    }
}
