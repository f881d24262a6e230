#pragma once

struct Game;

// PE10/PE20 after the location chooser: workers for one factory at the location.
void hireWorkers(Game& g, int location);
void dismissWorkers(Game& g, int location);
