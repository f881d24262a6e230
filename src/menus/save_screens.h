#pragma once

struct Game;

// SY20: choose a saved game and load it (replaces the running game).
void loadGameScreen(Game& g);

// SY30: choose a slot and save the running game into it.
void saveGameScreen(Game& g);
