/*
 * Puts a message or question over the current screen and holds the game until the player answers.
 * Each function draws into the kit's buffer and ends in a key wait, which is what brings the
 * drawing to the display. The box stays there afterwards, so what lay beneath is for the caller to
 * redraw.
 */
#include "ui/dialogs.h"

namespace {

void drawBox(ScreenKit& ui, const WindowBox& w) {
    ui.drawWindow(w.x1, w.y1, w.x2, w.y2);
}

}  // namespace

void refuse(ScreenKit& ui, const ScreenText& reason, int row, const WindowBox& window) {
    ui.beep();
    drawBox(ui, window);
    // The colour is set after the box because drawWindow ends in Normal.
    ui.setAlertColour();
    ui.writeCentred(1, 80, row, reason);
    ui.setNormalColour();
    ui.waitForSpace();
}

void refuseInWindow(ScreenKit& ui, const ScreenText& reason, const WindowBox& window) {
    ui.beep();
    drawBox(ui, window);
    ui.setAlertColour();
    ui.writeCentred(window.x1 + 1, window.x2, (window.y1 + window.y2) / 2, reason);
    ui.setNormalColour();
    ui.waitForSpace();
}

void refuseInPlace(ScreenKit& ui, const ScreenText& reason, int row) {
    ui.beep();
    ui.setAlertColour();
    ui.writeCentred(1, 80, row, reason);
    ui.setNormalColour();
    ui.waitForSpace();
}

void tell(ScreenKit& ui, const ScreenText& text, int row, const WindowBox& window) {
    drawBox(ui, window);
    ui.setNormalColour();
    ui.writeCentred(1, 80, row, text);
    ui.waitForSpace();
}

bool askSure(ScreenKit& ui, const WindowBox& window, int row, const ScreenText& what) {
    ui.beep();
    drawBox(ui, window);
    if (!what.empty()) {
        ui.setHighlightColour();
        ui.writeCentred(1, 80, row - 1, what);
    }
    ui.clearBottomLine();
    ui.setAlertColour();
    ui.writeCentred(1, 80, row, "SIND SIE SICHER [J/N]???"_cp);
    return ui.readYesNo();
}

void tellLines(ScreenKit& ui, const GrowingWindow& window, const ScreenText& heading,
               Role headingRole, const std::vector<ScreenText>& lines) {
    if (headingRole == Role::Alert) ui.beep();
    // Frame, heading and lines fill the window exactly: with bottom 15 and three lines, top is 10,
    // the heading stands on 11 and the lines on 12 to 14.
    const int top = window.bottom - 2 - static_cast<int>(lines.size());
    ui.drawWindow(window.x1, top, window.x2, window.bottom);
    ui.setRole(headingRole);
    ui.writeCentred(1, 80, top + 1, heading);
    ui.setNormalColour();
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui.writeCentred(1, 80, top + 2 + static_cast<int>(i), lines[i]);
    ui.waitForSpace();
}
