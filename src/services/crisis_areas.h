#pragma once

struct Game;

// SO30: the customer towns where armed conflicts are reported.
void crisisAreasScreen(Game& g);
