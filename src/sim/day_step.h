#pragma once

struct Game;

// Advances the game by one day and applies everything that happens on it.
void runDayStep(Game& g);
