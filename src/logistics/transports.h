#pragma once

struct Game;

// TR10: the distance table, then the transport dialog.
void distanceTableScreen(Game& g);
// TR20: the transports under way.
void openTransportsList(Game& g);
