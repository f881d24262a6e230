// Hands back the environment's own HOME string, null when unset.
const char* home() {
    return std::getenv("HOME");
}
