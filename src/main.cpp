#include <cstdio>

int main() {
    std::fputs("kalmeranto: the terminal backend is being built\n", stderr);
    return 1;
}
