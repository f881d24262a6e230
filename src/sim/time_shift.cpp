#include "sim/time_shift.h"

#include "game.h"

// Not built yet: refuses with the error beep.
void timeShift(Game& g) {
    g.ui.beep();
}
