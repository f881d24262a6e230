#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// A table indexed from 1, as every table of the game is: Tab<int32_t, 8> has slots 1..8.
template <class T, int N>
struct Tab {
    std::array<T, N> slot{};

    static constexpr int size() { return N; }
    T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return slot[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return slot[static_cast<std::size_t>(i - 1)];
    }
    void fill(const T& value) { slot.fill(value); }
    bool operator==(const Tab&) const = default;
};

// Lists are a Tab plus a 16-bit count; valid records occupy slots 1..count and the
// slots above the count always hold default records, so two states compare equal
// exactly when their lists do.

// Whether one more record fits behind the `count` in use.
template <class T, int N>
bool hasRoom(const Tab<T, N>&, int16_t count) {
    return count < N;
}

template <class T, int N>
bool appendRecord(Tab<T, N>& table, int16_t& count, const T& record) {
    if (!hasRoom(table, count)) return false;
    ++count;
    table[count] = record;
    return true;
}

template <class T, int N>
void removeRecord(Tab<T, N>& table, int16_t& count, int index) {
    assert(index >= 1 && index <= count);
    for (int i = index; i < count; ++i) table[i] = table[i + 1];
    table[count] = T{};
    --count;
}
