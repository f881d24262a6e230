#include <string>

// time(nullptr) and getenv() in a comment are fine.
std::string name() {
    return "Kalmeranto";
}
