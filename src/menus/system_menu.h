#pragma once

struct Game;

// SY10: "SIND SIE SICHER [J/N]???"; N returns, J asks for a name, builds a new game
// and jumps to its main menu.
void confirmNewGame(Game& g);

// SY50: the two options, news messages on the screen and the colour display.
void optionsScreen(Game& g);

// SY40 and direct selection's "exit": ends the program at once, nothing is asked.
[[noreturn]] void endProgram(Game& g);
