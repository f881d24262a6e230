#pragma once

#include <cstdint>

// The DOS key stream: a plain key is its character code; an extended key arrives
// as 0 followed by one of the scan codes below, which is also what readKey returns.
namespace Key {
constexpr uint8_t Backspace = 8;
constexpr uint8_t Tab = 9;
constexpr uint8_t Return = 13;
constexpr uint8_t Escape = 27;
constexpr uint8_t Space = 32;

constexpr uint8_t ShiftTab = 15;
constexpr uint8_t F1 = 59;  // F1..F10 are 59..68
constexpr uint8_t Home = 71;
constexpr uint8_t Up = 72;
constexpr uint8_t PageUp = 73;
constexpr uint8_t Left = 75;
constexpr uint8_t Right = 77;
constexpr uint8_t End = 79;
constexpr uint8_t Down = 80;
constexpr uint8_t PageDown = 81;
constexpr uint8_t Insert = 82;
constexpr uint8_t Del = 83;
constexpr uint8_t F11 = 133;
constexpr uint8_t F12 = 134;
}  // namespace Key
