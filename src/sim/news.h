#pragma once

#include "text/screen_text.h"

// What the simulation tells the player: news messages in play, a list in tests.
// Texts are told at the moment the rule announces them.
class News {
  public:
    virtual ~News() = default;
    virtual void tell(const ScreenText& text) = 0;
    // The bank balance changed where the status line should follow at once.
    virtual void capitalChanged() {}
};
