/*
 * Joins the game's console to the page's script: screens, captions and tones go out through the
 * kal_ imports, keys come in through kal_key_down(). Keys land in one queue, which nextByte(),
 * waitForAnyKey() and paceReplay() drain; when it is empty, the first two suspend the program
 * until the page answers with a wake-up code. A page being left is only noted in leftPage_, and
 * nextByte() acts on it once no day is in progress. last_ holds the screen shown, both to skip
 * repeats and to bring it back after a replay.
 */
#include "frontends/web/web_console.h"

#include <emscripten.h>

#include <cstdlib>
#include <span>
#include <string>

#include "frontends/vga/vga_screen.h"
#include "text/cp437.h"

// clang-format off
EM_JS(void, kal_show_frame, (const uint32_t* const* pictures, int kinds, const char* text,
                            const uint8_t* attributes), {
    const bytes = 720 * 400 * 4;
    const shown = [];
    for (let i = 0; i < 4; i++) {
        // HEAPU32 counts 4-byte words, so the byte address is shifted by 2. slice() copies,
        // because the next present() draws into the same vectors; a picture that was not drawn is
        // a null pointer and stays null.
        const at = HEAPU32[(pictures >> 2) + i];
        shown.push(at ? HEAPU8.slice(at, at + bytes) : null);
    }
    Module.kalmeranto.showFrame(shown, kinds, UTF8ToString(text),
                                HEAPU8.slice(attributes, attributes + 80 * 25));
});
EM_JS(void, kal_caption, (const char* company, const char* date), {
    Module.kalmeranto.caption(UTF8ToString(company), UTF8ToString(date));
});
EM_JS(int, kal_page_left, (), { return Module.kalmeranto.takeLeaving() ? 1 : 0; });
// The string must come from malloc, since nextByte() releases it with free(); null means there is
// none.
EM_JS(char*, kal_chosen_recording, (), { return Module.kalmeranto.chosenRecording(); });
EM_ASYNC_JS(int, kal_wait_for_key, (), {
    return await Module.kalmeranto.waitForKey();
});
EM_JS(void, kal_tone, (int hz), { Module.kalmeranto.tone(hz); });
// clang-format on

namespace {
WebConsole* gPageConsole = nullptr;  // the one the page's keys go to
}  // namespace

// The page's keydown with its modifiers (0 or 1 each): 1 when the game took
// the key (the page then keeps it from the browser), 0 when it is the browser's.
extern "C" EMSCRIPTEN_KEEPALIVE int kal_key_down(const char* key, int shift, int ctrl, int altGraph,
                                                 int meta) {
    if (gPageConsole == nullptr) return 0;
    const DomKeyDown event{key, shift != 0, ctrl != 0, altGraph != 0, meta != 0};
    return gPageConsole->keyDown(event) ? 1 : 0;
}

WebConsole::WebConsole() : colours_(vga::rgbaBytesPalette()) {
    gPageConsole = this;
}

WebConsole::~WebConsole() {
    // A console made later has put itself here and must stay registered.
    if (gPageConsole == this) gPageConsole = nullptr;
}

std::string WebConsole::screenText(const TextBuffer& buffer) {
    std::string text;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        std::string row;
        for (int x = 1; x <= TextBuffer::kWidth; ++x) row += static_cast<char>(buffer.at(x, y).ch);
        text += utf8FromCp437Bytes(row);
        if (y < TextBuffer::kHeight) text += '\n';
    }
    return text;
}

void WebConsole::present(const TextBuffer& buffer) {
    // A time shift presents the same screen many times over.
    if (presentedOnce_ && buffer == last_) return;
    last_ = buffer;
    presentedOnce_ = true;
    constexpr std::size_t kPixels = std::size_t{vga::kScreenWidth} * vga::kScreenHeight;
    // The cursor blinks at its own rate, twice the characters': a screen where
    // both blink has four pictures, one where either does two.
    const int kinds = vga::blinkKinds(buffer);
    std::array<const uint32_t*, 4> drawn{};
    for (int picture = 0; picture < 4; ++picture) {
        // With kinds 2, pictures 0 and 2 are drawn while 1 and 3 stay null; picture 0 passes
        // whatever blinks.
        if ((picture & ~kinds) != 0) continue;  // a phase of a blink the screen lacks
        auto& pixels = pictures_[static_cast<std::size_t>(picture)];
        pixels.resize(kPixels);
        const auto phase =
            (picture & vga::kTextBlinks) != 0 ? vga::BlinkPhase::Hidden : vga::BlinkPhase::Shown;
        const auto cursorPhase =
            (picture & vga::kCursorBlinks) != 0 ? vga::BlinkPhase::Hidden : vga::BlinkPhase::Shown;
        vga::drawScreen(buffer, phase, cursorPhase, colours_, pixels, vga::kScreenWidth);
        drawn[static_cast<std::size_t>(picture)] = pixels.data();
    }
    for (int y = 1; y <= TextBuffer::kHeight; ++y)
        for (int x = 1; x <= TextBuffer::kWidth; ++x)
            attributes_[(y - 1) * TextBuffer::kWidth + (x - 1)] = buffer.at(x, y).attr;
    const std::string text = screenText(buffer);
    kal_show_frame(drawn.data(), kinds, text.c_str(), attributes_.data());
}

void WebConsole::caption(const std::string& company, const std::string& date) {
    kal_caption(company.c_str(), date.c_str());
}

bool WebConsole::paceReplay(int ms) {
    do {
        delay(ms);
        // Asked here because a replay does not go through the key wait; nextByte() deals with it
        // later.
        if (kal_page_left()) leftPage_ = true;
        while (keys_.ready()) {
            const uint8_t key = keys_.nextByte();
            if (key == 0) {
                // The second byte must go too, or a scan code of 27 or 32 would pass for Escape or
                // Space.
                keys_.nextByte();  // an extended key means nothing to a replay
            } else if (key == 27) {
                return false;
            } else if (key == ' ') {
                replayPaused_ = !replayPaused_;
            }
        }
    } while (replayPaused_);
    return true;
}

void WebConsole::tone(int hz) {
    kal_tone(hz);
}

void WebConsole::silence() {
    kal_tone(0);
}

void WebConsole::delay(int ms) {
    // Without the clamp, -1 would turn into a sleep of 4294967295 ms.
    emscripten_sleep(static_cast<unsigned>(ms < 0 ? 0 : ms));
}

bool WebConsole::keyDown(const DomKeyDown& event) {
    const auto key = dosKeyFromDomKey(event);
    if (!key) return false;
    keys_.push(*key);
    return true;
}

void WebConsole::waitForAnyKey() {
    while (!keys_.ready()) {
        if (kal_wait_for_key() == kPageLeaving) {
            leftPage_ = true;
            return;
        }
    }
    if (keys_.nextByte() == 0) keys_.nextByte();
}

uint8_t WebConsole::nextByte() {
    while (!keys_.ready()) {
        // Runs before each suspension, so also after a wake-up that brought no key.
        if (onKeyWait_ && !dayInProgress()) onKeyWait_();
        // A day that has begun is not saved: the state is between two of its steps.
        if (leftPage_ && !dayInProgress()) {
            // Cleared first, so that a key wait inside the handler does not call it again.
            leftPage_ = false;
            if (onLeaving_) onLeaving_();
        }
        const int woken = kal_wait_for_key();
        if (woken == kPageLeaving) {
            // No key came: the loop's next pass calls the leaving handler before it waits again.
            leftPage_ = true;
        } else if (woken == kReplayChosen) {
            char* chosen = kal_chosen_recording();
            if (!chosen || !onReplay_) {
                std::free(chosen);
                continue;
            }
            const std::string recording(chosen);
            std::free(chosen);
            // A copy, because a screen the replay presents on this console replaces last_.
            const TextBuffer game = last_;
            // Escape during a pause ends a replay with this still true, and the next one would
            // start paused.
            replayPaused_ = false;
            onReplay_(recording);
            present(game);
        }
    }
    return keys_.nextByte();
}
