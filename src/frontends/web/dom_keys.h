#pragma once

#include <optional>
#include <string_view>

#include "platform/dos_key.h"

// A keydown event of the page as the game needs it: the DOM's key name
// ("Home", "F1", "a", "ä") and the modifiers held.
struct DomKeyDown {
    std::string_view key;
    bool shift = false;
    bool ctrl = false;
    bool altGraph = false;
    bool meta = false;
};

// What a keydown means to the game; nothing for a key it does not know and
// for the browser's own shortcuts (Ctrl or Meta with a key, except AltGr,
// which types characters).
std::optional<DosKey> dosKeyFromDomKey(const DomKeyDown& event);
