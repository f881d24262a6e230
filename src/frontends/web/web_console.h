#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "frontends/web/dom_keys.h"
#include "platform/console.h"
#include "platform/key_queue.h"

// The console of the browser edition. The screen goes to a canvas through the
// VGA cell renderer, and as text into the page; keys come from the page's
// keydown events; the waits suspend the program (Asyncify) so that the page
// stays responsive and the tab idles while the game waits for a key.
class WebConsole : public Console {
  public:
    WebConsole();
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // What the page's key wait answers when the page is being hidden or closed.
    static constexpr int kPageLeaving = 0x7FFFFFFF;
    // ... or this when the player chose a recording to watch on the screen.
    static constexpr int kReplayChosen = 0x7FFFFFFE;

    // The page's keydown: into the type-ahead when the game knows the key.
    // False for a key that is left to the browser.
    bool keyDown(const DomKeyDown& event);

    // Called when the page was left while the program waits for a key; within a
    // day, at the first wait after it.
    void onPageLeaving(std::function<void()> handler) { onLeaving_ = std::move(handler); }
    // Called with the text of a recording the player chose to watch, while the
    // program waits for a key; the game's screen comes back afterwards.
    void onReplayChosen(std::function<void(const std::string&)> handler) {
        onReplay_ = std::move(handler);
    }

    // A watched replay's keys, taken without waiting: Space pauses and goes on,
    // Escape ends it (false). Waits `ms` between two keys, and while paused.
    bool paceReplay(int ms);
    // Until the next key, which the game does not get.
    void waitForAnyKey();
    // Called whenever the program is about to wait for a key between two days.
    void onKeyWait(std::function<void()> handler) { onKeyWait_ = std::move(handler); }

    void present(const TextBuffer& buffer) override;
    void caption(const std::string& company, const std::string& date) override;
    void tone(int hz) override;
    void silence() override;
    void delay(int ms) override;

    // The 25 rows of a buffer as UTF-8 lines, what the page keeps as text.
    static std::string screenText(const TextBuffer& buffer);

  protected:
    uint8_t nextByte() override;

  private:
    KeyQueue keys_;
    std::function<void()> onLeaving_;
    std::function<void(const std::string&)> onReplay_;
    bool replayPaused_ = false;
    std::function<void()> onKeyWait_;
    bool leftPage_ = false;
    std::array<uint32_t, 16> colours_;
    // The screen's pictures, numbered as vga::pictureAt numbers them; only those
    // the screen's blinking can show are drawn.
    std::array<std::vector<uint32_t>, 4> pictures_;
    std::array<uint8_t, TextBuffer::kWidth * TextBuffer::kHeight> attributes_{};
    TextBuffer last_;
    bool presentedOnce_ = false;
};
