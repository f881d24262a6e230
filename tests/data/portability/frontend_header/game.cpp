/*
 * Yields a fixed 0 without creating or touching a terminal console.
 */
#include "frontends/terminal/terminal_console.h"

int console() {
    return 0;
}
