#pragma once

#include "text/screen_text.h"

// What the simulation tells the player: news messages in play, a list in tests.
// Texts are told at the moment the rule announces them.
class News {
  public:
    virtual ~News() = default;
    virtual void tell(const ScreenText& text) = 0;
    // Whether a told text reaches anyone; when not, it need not be built.
    virtual bool listening() const { return true; }
    // Tells the text `makeText` returns, building it only for a listener.
    template <class MakeText>
    void tellBuilt(MakeText makeText) {
        if (listening()) tell(makeText());
    }
    // The bank balance changed where the status line should follow at once.
    virtual void capitalChanged() {}
};
