#pragma once

struct Game;

// Title page, company name, new game, then the main menu until the program ends.
// Returns the exit code. When no key can come any more, the game is saved and
// TerminalLost is thrown on with what the player is to be told.
int programMain(Game& g);

// The same for the game already in g.state (g.begun set): the main menu at once,
// for a front end that continues the game it kept when it was left.
int continueGame(Game& g);

// Runs the main menu (its key loop and dispatch) until a jump leaves it.
void mainMenu(Game& g);

// After F1: the number of the day's customer inquiries, for half a second, when
// any have arrived; then the desktop and the credit line are restored.
void showInquiryCount(Game& g);

// Draws the whole main-menu screen with mainMenuSelection selected; reads no keys.
void redrawMainMenu(Game& g);
