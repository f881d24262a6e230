/*
 * Checks that SDL key presses give the same DOS key codes as the PC keys they are paired with.
 * Each row's key symbol and modifier are put into a keydown event for dosKeyFromKeyDown, and
 * expectSameKeysAsThePc compares the results.
 */
#include <gtest/gtest.h>

#include "frontends/window/sdl_keys.h"
#include "support/pc_keys.h"

namespace {

struct SdlKey {
    SDL_Keycode sym;
    Uint16 mod = KMOD_NONE;
};

// Tab and Shift+Tab share one key symbol, so only the modifier tells the two rows apart.
constexpr std::array kSdlKeys = {
    FrontEndKey<SdlKey>{{SDLK_UP}, "Up"},
    FrontEndKey<SdlKey>{{SDLK_DOWN}, "Down"},
    FrontEndKey<SdlKey>{{SDLK_LEFT}, "Left"},
    FrontEndKey<SdlKey>{{SDLK_RIGHT}, "Right"},
    FrontEndKey<SdlKey>{{SDLK_HOME}, "Home"},
    FrontEndKey<SdlKey>{{SDLK_END}, "End"},
    FrontEndKey<SdlKey>{{SDLK_PAGEUP}, "PageUp"},
    FrontEndKey<SdlKey>{{SDLK_PAGEDOWN}, "PageDown"},
    FrontEndKey<SdlKey>{{SDLK_INSERT}, "Insert"},
    FrontEndKey<SdlKey>{{SDLK_DELETE}, "Del"},
    FrontEndKey<SdlKey>{{SDLK_F1}, "F1"},
    FrontEndKey<SdlKey>{{SDLK_F2}, "F2"},
    FrontEndKey<SdlKey>{{SDLK_F5}, "F5"},
    FrontEndKey<SdlKey>{{SDLK_F10}, "F10"},
    FrontEndKey<SdlKey>{{SDLK_F11}, "F11"},
    FrontEndKey<SdlKey>{{SDLK_F12}, "F12"},
    FrontEndKey<SdlKey>{{SDLK_TAB, KMOD_LSHIFT}, "Shift+Tab"},
    FrontEndKey<SdlKey>{{SDLK_TAB}, "Tab"},
    FrontEndKey<SdlKey>{{SDLK_RETURN}, "Return"},
    FrontEndKey<SdlKey>{{SDLK_ESCAPE}, "Escape"},
    FrontEndKey<SdlKey>{{SDLK_BACKSPACE}, "Backspace"},
};

}  // namespace

TEST(WindowKeys, TheWindowsKeysGiveThePcsCodes) {
    expectSameKeysAsThePc(kSdlKeys, [](const SdlKey& k) {
        // Zeroed first, so that nothing but the type, symbol and modifier set below can affect the
        // result.
        SDL_KeyboardEvent ev{};
        ev.type = SDL_KEYDOWN;
        ev.keysym.sym = k.sym;
        ev.keysym.mod = k.mod;
        return dosKeyFromKeyDown(ev);
    });
}
