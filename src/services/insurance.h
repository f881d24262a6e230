#pragma once

struct Game;

// SO20: switch the theft, fire and transport insurances on and off.
void insuranceScreen(Game& g);
