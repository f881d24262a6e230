#pragma once

struct Game;

// EI11: every supplier's raw-material prices and delivery times.
void rawPriceList(Game& g);
// EI12: every supplier's trade-goods prices and delivery times.
void tradePriceList(Game& g);
// EI13: the machine prices at every location.
void machinePriceList(Game& g);
