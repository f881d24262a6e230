#pragma once

#include <cstdint>
#include <functional>

// The game's only source of randomness. Every seed and every reseed passes
// through here, so a game can be replayed from its seeds and keys.
class Rng {
  public:
    using EntropySource = std::function<uint64_t()>;

    // A seed; randomize() then mixes in values from `entropy`. Both are the
    // front end's to give (the clock, the operating system, a recording).
    // Without an entropy source, randomize() is deterministic (tests).
    explicit Rng(uint64_t seed, EntropySource entropy = {});
    virtual ~Rng() = default;

    // Uniform on 0..n-1 without modulo bias; 0 when n <= 1.
    virtual int random(int n);

    // Reseed "from the clock": mixes fresh entropy into the generator state.
    // It never restarts a sequence, even when called many times within one clock tick.
    virtual void randomize();

    // The seed the generator started from, and how often it has been reseeded
    // since: what a recording of the game needs besides the entropy values.
    uint64_t initialSeed() const { return initialSeed_; }
    uint64_t reseedCount() const { return reseedCount_; }

  private:
    uint64_t next();
    void mix(uint64_t value);

    uint64_t s_[4]{};
    uint64_t initialSeed_ = 0;
    uint64_t reseedCount_ = 0;
    EntropySource entropy_;
};
