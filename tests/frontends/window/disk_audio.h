#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The samples the audio device played, as SDL's disk driver writes them
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE): 16-bit mono in the machine's order.
inline std::vector<int16_t> playedSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}
