#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "platform/rng.h"

// Thrown when a scripted draw does not fit its range or the script has run out:
// the code under test drew something the test did not plan for.
struct ScriptedRngError : std::logic_error {
    using std::logic_error::logic_error;
};

// An Rng that returns a given sequence of values. Every random(n) takes the next
// value and checks it lies in 0..n-1; every range asked for is recorded, so a test
// can check the order of the draws as well as their results.
class ScriptedRng : public Rng {
  public:
    ScriptedRng() : Rng(0) {}
    ScriptedRng(std::initializer_list<int> values) : Rng(0), values_(values) {}

    int random(int n) override;
    void randomize() override { ++reseeds_; }

    // Appends more values to the script.
    void push(std::initializer_list<int> values);
    void push(int value) { values_.push_back(value); }
    // Appends the same value `count` times.
    void pushRepeated(int value, int count);

    std::size_t remaining() const { return values_.size() - next_; }
    // The n of every random(n) so far, in order.
    const std::vector<int>& ranges() const { return ranges_; }
    int reseeds() const { return reseeds_; }

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
    std::vector<int> ranges_;
    int reseeds_ = 0;
};
