#pragma once

struct Game;
struct GameState;

// SY10: "SIND SIE SICHER [J/N]???"; N returns, J asks for a name, builds a new game
// and jumps to its main menu.
void confirmNewGame(Game& g);

// SY50: the two options, news messages on the screen and the colour display.
void optionsScreen(Game& g);

// The two options in the order the options screen lists them.
enum class Option { Messages = 1, Colour = 2 };
// Switches an option on or off.
void toggleOption(GameState& s, Option which);

// SY40 and direct selection's "exit": ends the program at once, nothing is asked.
[[noreturn]] void endProgram(Game& g);
