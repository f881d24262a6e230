#pragma once

struct Game;

// SO40: give money away, which can raise the company's image.
void donationScreen(Game& g);
