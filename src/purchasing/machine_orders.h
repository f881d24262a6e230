#pragma once

struct Game;

// EI23 after the location chooser: machines for one factory at the location.
void machineOrder(Game& g, int location);
