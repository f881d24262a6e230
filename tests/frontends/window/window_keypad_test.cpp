// The keypad as a PC has it: with Num Lock off its keys are the cursor block,
// with Num Lock on they type digits; Shift turns that round while held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/window/sdl_test_env.h"
#include "frontends/window/window_console.h"
#include "platform/key_codes.h"

namespace {

struct KeypadCase {
    SDL_Keycode sym;
    const char* name;
    uint8_t scanCode;   // with Num Lock off
    const char* typed;  // the text the key types with Num Lock on
};

const KeypadCase kKeypad[] = {
    {SDLK_KP_8, "8", Key::Up, "8"},     {SDLK_KP_2, "2", Key::Down, "2"},
    {SDLK_KP_4, "4", Key::Left, "4"},   {SDLK_KP_6, "6", Key::Right, "6"},
    {SDLK_KP_7, "7", Key::Home, "7"},   {SDLK_KP_1, "1", Key::End, "1"},
    {SDLK_KP_9, "9", Key::PageUp, "9"}, {SDLK_KP_3, "3", Key::PageDown, "3"},
    {SDLK_KP_0, "0", Key::Insert, "0"}, {SDLK_KP_PERIOD, ",", Key::Del, ","},
};

// What the game reads for one press: the key event, and the text the
// keyboard types with it (X sends a digit's text only where it types one).
std::vector<uint8_t> press(WindowConsole& console, SDL_Keycode sym, Uint16 mod, const char* text) {
    return bytesFor(console, [&] {
        pushKey(sym, mod);
        if (text != nullptr) pushText(text);
    });
}

TEST(WindowKeypad, EachKeyIsItsCursorKeyWithNumLockOffAndItsDigitWithNumLockOn) {
    DummySdl sdl;
    WindowConsole console{WindowOptions{}};
    for (const KeypadCase& k : kKeypad) {
        const std::vector<uint8_t> cursor = {0, k.scanCode};
        const std::vector<uint8_t> digitCp437 = {static_cast<uint8_t>(k.typed[0])};
        EXPECT_EQ(press(console, k.sym, KMOD_NONE, nullptr), cursor) << "Num Lock off: " << k.name;
        EXPECT_EQ(press(console, k.sym, KMOD_NUM, k.typed), digitCp437)
            << "Num Lock on: " << k.name;
        // Shift with Num Lock on gives the cursor key, with it off the digit.
        EXPECT_EQ(press(console, k.sym, KMOD_NUM | KMOD_LSHIFT, nullptr), cursor)
            << "Num Lock on, Shift: " << k.name;
        EXPECT_EQ(press(console, k.sym, KMOD_RSHIFT, k.typed), digitCp437)
            << "Num Lock off, Shift: " << k.name;
    }
    // The middle key has no cursor key; Enter is Return either way.
    EXPECT_EQ(press(console, SDLK_KP_5, KMOD_NONE, nullptr), std::vector<uint8_t>{});
    EXPECT_EQ(press(console, SDLK_KP_5, KMOD_NUM, "5"), std::vector<uint8_t>{'5'});
    EXPECT_EQ(press(console, SDLK_KP_ENTER, KMOD_NONE, nullptr), std::vector<uint8_t>{Key::Return});
    EXPECT_EQ(press(console, SDLK_KP_ENTER, KMOD_NUM, nullptr), std::vector<uint8_t>{Key::Return});
}

}  // namespace
