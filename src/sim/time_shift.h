#pragma once

struct Game;

// SO10: runs the day step day by day up to a target date the player enters.
void timeShift(Game& g);
