// Returns one value from a std::random_device constructed anew on each call.
unsigned seed() {
    std::random_device d;
    return d();
}
