#pragma once

#include <cstdint>

#include "platform/text_buffer.h"

// The machine as the game sees it: a text screen, a DOS-style key stream,
// a speaker and a clock to wait on.
class Console {
  public:
    virtual ~Console() = default;

    // Show the buffer. Called before every blocking key read and every delay.
    virtual void present(const TextBuffer& buffer) = 0;

    // Blocks until a key is there. A plain key is its character code (CP437);
    // an extended key arrives as 0 followed by its scan code
    // (Up 72, Down 80, Left 75, Right 77, Home 71, End 79, Del 83, F1 59).
    // Return 13, Escape 27, Backspace 8, Tab 9, Space 32.
    virtual uint8_t readByte() = 0;

    virtual void tone(int hz) = 0;
    virtual void silence() = 0;
    virtual void delay(int ms) = 0;
};
