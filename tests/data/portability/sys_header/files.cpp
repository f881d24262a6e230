/*
 * Reports a constant 0 without asking the file system for anything.
 */
#include <sys/stat.h>

int size() {
    return 0;
}
