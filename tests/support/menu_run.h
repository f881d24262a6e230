#pragma once

#include <utility>

#include "platform/headless_console.h"
#include "support/test_game.h"

// Runs `f` until it waits for a key the script no longer holds. True when it did;
// false when `f` returned by itself.
template <class F>
bool runsOutOfKeys(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const ScriptExhausted&) {
        return true;
    }
    return false;
}

// The main-menu item (1..11) drawn as selected, or 0 unless exactly one is.
inline int selectedMainMenuItem(const ScreenView& v) {
    int selected = 0;
    for (int i = 1; i <= 11; ++i) {
        // Column 15 lies inside every item's text, the short DIREKTWAHL included.
        if (v.role(15, 7 + i) != Role::Normal) continue;
        if (selected != 0) return 0;
        selected = i;
    }
    return selected;
}

// How often the error beep (2000 Hz) was started.
inline int beepCount(const TestGame& t) {
    int n = 0;
    for (int hz : t.toneHz()) n += hz == 2000 ? 1 : 0;
    return n;
}
