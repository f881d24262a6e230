/*
 * Returns a constant 0 without starting a curses screen.
 */
#include <curses.h>

int drawn() {
    return 0;
}
