#include "sim/random_events.h"

#include "game.h"

void runDailyEvents(Game&) {}
