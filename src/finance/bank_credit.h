#pragma once

struct Game;

// FI21: take up bank credit.
void takeCreditScreen(Game& g);
// FI22: repay bank credit.
void repayCreditScreen(Game& g);
