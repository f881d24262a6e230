#pragma once

struct Game;

// VE60 after the "Notverkauf" chooser: sell stock at the location below value.
void emergencySale(Game& g, int location);
