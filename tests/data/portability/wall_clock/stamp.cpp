/*
 * Reads the wall clock and converts the time to 64 bits.
 */
#include <cstdint>

int64_t stamp() {
    return static_cast<int64_t>(std::time(nullptr));
}
