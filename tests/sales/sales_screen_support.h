#pragma once

#include "state/calendar.h"
#include "support/test_game.h"

// The state as a screen leaves it when it changes nothing: drawing the status line sets
// the calendar fields, so they are set before the state is copied for comparison.
inline GameState shownState(TestGame& t) {
    computeDate(t.state(), t.state().dayNumber);
    return t.state();
}
