#pragma once

struct Game;

// PR10 after the location chooser: the daily output of one factory there.
void productionPlanning(Game& g, int location);
// PR20: what every factory makes.
void productionOverview(Game& g);
