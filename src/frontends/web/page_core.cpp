// What the page's script asks the core instead of typing it again: when the
// screen blinks and what the slot files are called.
#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>

#include "frontends/vga/vga_screen.h"
#include "state/save_slots.h"

namespace {

uint64_t wholeMs(double ms) {
    return ms > 0 ? static_cast<uint64_t>(std::floor(ms)) : 0;
}

}  // namespace

// Which of a screen's pictures shows at `ms` of the page's clock, for a screen
// on which `kinds` blink (vga::kTextBlinks, vga::kCursorBlinks).
extern "C" EMSCRIPTEN_KEEPALIVE int kal_picture_at(int kinds, double ms) {
    return vga::pictureAt(kinds, wholeMs(ms));
}

// When, after `ms`, that screen shows another picture.
extern "C" EMSCRIPTEN_KEEPALIVE double kal_next_picture_at(int kinds, double ms) {
    return static_cast<double>(vga::nextPictureChangeAt(kinds, wholeMs(ms)));
}

// The name of a slot's file (0 is the autosave), UTF-8; the page does not free it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kal_slot_file_name(int slot) {
    static const std::array<std::string, kSaveSlots + 1> names = [] {
        std::array<std::string, kSaveSlots + 1> all;
        for (int i = 0; i <= kSaveSlots; ++i) all[static_cast<std::size_t>(i)] = slotFileName(i);
        return all;
    }();
    return slot >= 0 && slot <= kSaveSlots ? names[static_cast<std::size_t>(slot)].c_str() : "";
}
