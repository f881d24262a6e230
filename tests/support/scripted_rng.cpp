/*
 * Answers random() from a list of values set by the test and throws at the first draw the list
 * does not fit.
 */
#include "support/scripted_rng.h"

#include <string>

int ScriptedRng::random(int n) {
    // Recorded before the checks, so ranges() includes a failing draw.
    ranges_.push_back(n);
    const std::string draw =
        "draw " + std::to_string(ranges_.size()) + " random(" + std::to_string(n) + ")";
    if (next_ >= values_.size()) throw ScriptedRngError(draw + ": script exhausted");
    const int value = values_[next_++];
    // For n below 1 only 0 is accepted.
    if (value < 0 || value >= (n < 1 ? 1 : n))
        throw ScriptedRngError(draw + ": scripted value " + std::to_string(value) +
                               " out of range");
    return value;
}

void ScriptedRng::push(std::initializer_list<int> values) {
    values_.insert(values_.end(), values);
}

void ScriptedRng::pushRepeated(int value, int count) {
    values_.insert(values_.end(), static_cast<std::size_t>(count), value);
}
