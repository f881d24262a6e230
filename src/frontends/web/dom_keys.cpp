/*
 * Translates a page's keydown into the game's key code: named keys come from a table, anything
 * else must be a single character, which goes through dosKeyFromChar.
 */
#include "frontends/web/dom_keys.h"

#include <array>

#include "platform/key_codes.h"
#include "text/cp437.h"

namespace {

struct DomKeyEntry {
    std::string_view name;
    DosKey key;
};

const std::array kDomKeys = {
    DomKeyEntry{"F1", extendedKey(Key::F1)},
    DomKeyEntry{"F2", extendedKey(Key::F1 + 1)},
    DomKeyEntry{"F3", extendedKey(Key::F1 + 2)},
    DomKeyEntry{"F4", extendedKey(Key::F1 + 3)},
    DomKeyEntry{"F5", extendedKey(Key::F1 + 4)},
    DomKeyEntry{"F6", extendedKey(Key::F1 + 5)},
    DomKeyEntry{"F7", extendedKey(Key::F1 + 6)},
    DomKeyEntry{"F8", extendedKey(Key::F1 + 7)},
    DomKeyEntry{"F9", extendedKey(Key::F1 + 8)},
    DomKeyEntry{"F10", extendedKey(Key::F1 + 9)},
    DomKeyEntry{"F11", extendedKey(Key::F11)},
    DomKeyEntry{"F12", extendedKey(Key::F12)},
    DomKeyEntry{"Home", extendedKey(Key::Home)},
    DomKeyEntry{"ArrowUp", extendedKey(Key::Up)},
    DomKeyEntry{"PageUp", extendedKey(Key::PageUp)},
    DomKeyEntry{"ArrowLeft", extendedKey(Key::Left)},
    DomKeyEntry{"ArrowRight", extendedKey(Key::Right)},
    DomKeyEntry{"End", extendedKey(Key::End)},
    DomKeyEntry{"ArrowDown", extendedKey(Key::Down)},
    DomKeyEntry{"PageDown", extendedKey(Key::PageDown)},
    DomKeyEntry{"Insert", extendedKey(Key::Insert)},
    DomKeyEntry{"Delete", extendedKey(Key::Del)},
    DomKeyEntry{"Escape", plainKey(Key::Escape)},
    DomKeyEntry{"Enter", plainKey(Key::Return)},
    DomKeyEntry{"Backspace", plainKey(Key::Backspace)},
    DomKeyEntry{"Tab", plainKey(Key::Tab)},
};

}  // namespace

std::optional<DosKey> dosKeyFromDomKey(const DomKeyDown& event) {
    // Must come before the table, whose Tab entry ignores Shift.
    if (event.key == "Tab" && event.shift) return extendedKey(Key::ShiftTab);
    // Searched before the modifier check, so a named key keeps its meaning with Ctrl or Meta held:
    // Ctrl+Home gives Home.
    for (const auto& e : kDomKeys)
        if (e.name == event.key) return e.key;
    // AltGr may arrive with Ctrl set as well, so altGraph exempts it from the Ctrl test, though
    // not from Meta. An empty name stops here, before decoding.
    if ((event.ctrl && !event.altGraph) || event.meta || event.key.empty()) return std::nullopt;
    std::size_t at = 0;
    // Decoding moves `at` past one character: "ä" ends at 2, its full size, while "Shift" stops at
    // 1 of 5.
    const char32_t ch = decodeUtf8(event.key, at);
    if (at != event.key.size()) return std::nullopt;  // a name such as "Shift", not a character
    return dosKeyFromChar(ch);
}
