#include "sim/day_step.h"

#include "game.h"

void runDayStep(Game& g) {
    auto& s = g.state;
    if (s.mainMenuActive == 1) g.ui.tone(150, 10);
    s.dayNumber = static_cast<DayNumber>(s.dayNumber + 1);
    if (s.mainMenuActive == 1) {
        g.ui.setNormalColour();
        g.ui.writeDateAt(13, 23, s.dayNumber);
    }
}
