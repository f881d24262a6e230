#pragma once

#include "game.h"
#include "sim/news.h"

// News in play: each text as a news message, the status line redrawn when the
// capital moved. Messages that follow each other are shown one over the other; the
// main menu is put back once, when `finish` is called before the screen is
// drawn otherwise.
class ScreenNews : public News {
  public:
    explicit ScreenNews(Game& g) : g_(g) {}
    void tell(const ScreenText& text) override {
        if (g_.ui.showNewsWindow(text)) menuCovered_ = true;
    }
    void finish() {
        if (!menuCovered_) return;
        menuCovered_ = false;
        if (g_.state.mainMenuActive == 1 && g_.ui.redrawMainMenu) g_.ui.redrawMainMenu();
    }
    // With the news messages switched off nothing is shown.
    bool listening() const override { return g_.state.showMessages == 1; }
    void capitalChanged() override { g_.ui.drawStatusLine(); }

  private:
    Game& g_;
    bool menuCovered_ = false;
};
