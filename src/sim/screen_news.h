#pragma once

#include "game.h"
#include "sim/news.h"

// News in play: each text as a news message, the status line redrawn when the
// capital moved.
class ScreenNews : public News {
  public:
    explicit ScreenNews(Game& g) : g_(g) {}
    void tell(const ScreenText& text) override { g_.ui.showNewsMessage(text); }
    // With the news messages switched off nothing is shown.
    bool listening() const override { return g_.state.showMessages == 1; }
    void capitalChanged() override { g_.ui.drawStatusLine(); }

  private:
    Game& g_;
};
