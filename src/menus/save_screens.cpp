#include "menus/save_screens.h"

#include "game.h"

// Saved games are not built yet: the entries refuse with the error beep.
void loadGameScreen(Game& g) {
    g.ui.beep();
}
void saveGameScreen(Game& g) {
    g.ui.beep();
}
