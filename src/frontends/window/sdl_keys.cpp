/*
 * Turns SDL keyboard events into the window's own commands or into the key codes the game reads.
 * Letters, digits and signs give nullopt on key-down and come through dosKeysFromText() instead,
 * so that the keyboard layout decides what was typed; keys without text, and a few such as Space,
 * are settled on key-down. Alt+Return and Ctrl+T would also yield a DosKey, so windowCommandOf()
 * has to be asked first.
 */
#include "frontends/window/sdl_keys.h"

#include <array>
#include <string_view>

#include "platform/key_codes.h"
#include "text/cp437.h"

namespace {

// AltGr does not count as Ctrl, whether SDL reports it as KMOD_MODE or as Ctrl with Alt, so
// characters typed with it do not turn into control codes. Shift and the lock keys make no
// difference.
bool ctrlOnly(Uint16 mod) {
    return (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_GUI | KMOD_MODE)) == 0;
}

struct KeypadKey {
    SDL_Keycode sym;
    uint8_t scanCode;
};

// The keypad's keys that are cursor keys or digits, as Num Lock says.
constexpr std::array<KeypadKey, 10> kKeypadKeys = {{
    {SDLK_KP_8, Key::Up},
    {SDLK_KP_2, Key::Down},
    {SDLK_KP_4, Key::Left},
    {SDLK_KP_6, Key::Right},
    {SDLK_KP_7, Key::Home},
    {SDLK_KP_1, Key::End},
    {SDLK_KP_9, Key::PageUp},
    {SDLK_KP_3, Key::PageDown},
    {SDLK_KP_0, Key::Insert},
    {SDLK_KP_PERIOD, Key::Del},
}};

// As on the PC, Shift turns Num Lock round for the moment.
bool keypadGivesDigits(Uint16 mod) {
    // With Num Lock on and Shift held, true != true is false and the 8 is Up; with just one of
    // them it is a digit.
    return ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
}

}  // namespace

WindowCommand windowCommandOf(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0 &&
        (mod & KMOD_CTRL) == 0) {
        return WindowCommand::ToggleFullScreen;
    }
    if (sym == SDLK_t && ctrlOnly(mod)) return WindowCommand::ToggleSound;
    return WindowCommand::None;
}

std::vector<OwnKey> windowCommandKeys() {
    return {{"[ALT]+[RETURN]", "Vollbild ein und aus"}, {"[STRG]+[T]", "Ton aus und wieder an"}};
}

std::optional<DosKey> dosKeyFromKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return plainKey(Key::Return);
        case SDLK_ESCAPE:
            return plainKey(Key::Escape);
        case SDLK_BACKSPACE:
            return plainKey(Key::Backspace);
        case SDLK_TAB:
            return (key.keysym.mod & KMOD_SHIFT) != 0 ? extendedKey(Key::ShiftTab)
                                                      : plainKey(Key::Tab);
        // Space is taken here and dropped from the text in dosKeysFromText(), or one press would
        // count twice.
        case SDLK_SPACE:
            return plainKey(Key::Space);
        case SDLK_UP:
            return extendedKey(Key::Up);
        case SDLK_DOWN:
            return extendedKey(Key::Down);
        case SDLK_LEFT:
            return extendedKey(Key::Left);
        case SDLK_RIGHT:
            return extendedKey(Key::Right);
        case SDLK_HOME:
            return extendedKey(Key::Home);
        case SDLK_END:
            return extendedKey(Key::End);
        case SDLK_DELETE:
            return extendedKey(Key::Del);
        case SDLK_INSERT:
            return extendedKey(Key::Insert);
        case SDLK_PAGEUP:
            return extendedKey(Key::PageUp);
        case SDLK_PAGEDOWN:
            return extendedKey(Key::PageDown);
        case SDLK_F11:
            return extendedKey(Key::F11);
        case SDLK_F12:
            return extendedKey(Key::F12);
        default:
            break;
    }
    for (const KeypadKey& k : kKeypadKeys) {
        if (sym != k.sym) continue;
        // A digit (or the decimal point) comes as the text the key types.
        if (keypadGivesDigits(key.keysym.mod)) return std::nullopt;
        return extendedKey(k.scanCode);
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        // F10 becomes Key::F1 + 9; F11 and F12 do not follow on from it and have their own cases
        // above.
        return extendedKey(static_cast<uint8_t>(Key::F1 + (sym - SDLK_F1)));
    }
    // With Ctrl a letter gives no text: it is its control code, as on the PC.
    if (sym >= SDLK_a && sym <= SDLK_z && ctrlOnly(key.keysym.mod)) {
        // Ctrl+A gives 1 and Ctrl+Z gives 26.
        return plainKey(static_cast<uint8_t>(sym - SDLK_a + 1));
    }
    return std::nullopt;
}

std::vector<DosKey> dosKeysFromText(const char* utf8) {
    std::vector<DosKey> keys;
    const std::string_view text = utf8;
    // decodeUtf8() moves i past the character it read, so the loop has no step of its own. A
    // character without a DOS key is dropped and the rest still goes through.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t ch = decodeUtf8(text, i);
        if (ch == U' ') continue;
        if (const auto key = dosKeyFromChar(ch)) keys.push_back(*key);
    }
    return keys;
}
