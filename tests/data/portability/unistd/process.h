/*
 * Gives a constant 0 rather than the running process's own id.
 */
#include <unistd.h>

int pid() {
    return 0;
}
