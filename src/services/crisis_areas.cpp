/*
 * Lists the towns in crisis, or a notice when there are none, and waits for the space key.
 */
#include "services/crisis_areas.h"

#include "game.h"

void crisisAreasScreen(Game& g) {
    auto& ui = g.ui;
    const auto& s = g.state;
    ui.drawTitledPageHeader("Krisengebiete"_cp);
    if (s.crisisCount < 1) {
        ui.writeCentred(1, 80, 12, "Zur Zeit gibt es keine Krisengebiete!!!"_cp);
    } else {
        // The frame grows with the list: three towns fill rows 7 to 9, inside rows 6 to 10.
        ui.drawWindow(30, 6, 50, s.crisisCount + 7);
        ui.setHighlightColour();
        for (int i = 1; i <= s.crisisCount; ++i)
            ui.writeCentred(1, 80, 6 + i, s.customerCityName[s.crisisLocation[i]][s.crisisCity[i]]);
    }
    ui.waitForSpace();
}
