#include "platform/rng.h"

#include <utility>

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Rng::Rng(uint64_t seed, EntropySource entropy) : initialSeed_(seed), entropy_(std::move(entropy)) {
    uint64_t x = seed;
    for (auto& word : s_) word = splitmix64(x);
}

uint64_t Rng::next() {
    // xoshiro256**
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Rng::random(int n) {
    if (n <= 1) return 0;
    // Lemire's multiply-and-reject: uniform without modulo bias. Both factors are
    // below 2^32, so their product fits 64 bits (in WebAssembly a 128-bit product
    // is a library call).
    const auto range = static_cast<uint64_t>(n);
    uint64_t m = (next() >> 32) * range;
    uint64_t low = m & 0xffffffffULL;
    if (low < range) {
        const uint64_t threshold = (0x100000000ULL - range) % range;
        while (low < threshold) {
            m = (next() >> 32) * range;
            low = m & 0xffffffffULL;
        }
    }
    return static_cast<int>(m >> 32);
}

void Rng::mix(uint64_t value) {
    uint64_t x = value ^ next();
    for (auto& word : s_) word ^= splitmix64(x);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void Rng::randomize() {
    // The counter keeps two reseeds within one clock tick apart; mixing into the
    // running state (instead of restarting from the value) means a repeated
    // clock value never replays an earlier sequence.
    ++reseedCount_;
    const uint64_t fresh = entropy_ ? entropy_() : 0;
    mix(fresh ^ (reseedCount_ * 0xd1b54a32d192ed03ULL));
}
