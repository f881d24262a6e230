/*
 * Runs the day's event draw on the game's state and generator.
 */
#include "sim/random_events.h"

#include "game.h"
#include "sim/event_effects.h"

void runDailyEvents(Game& g) {
    drawDailyEvents(g.state, g.rng, [&g](const std::string& text) { g.ui.showNewsMessage(text); });
}
