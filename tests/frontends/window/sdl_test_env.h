#pragma once

#include <SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/console.h"

// SDL without a display or a sound card: the dummy drivers, whatever the
// environment of the test run says.
struct DummySdl {
    explicit DummySdl(const char* audioDriver = "dummy") {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
        SDL_Init(0);
    }
    ~DummySdl() { SDL_Quit(); }
    DummySdl(const DummySdl&) = delete;
    DummySdl& operator=(const DummySdl&) = delete;
};

// What the window would get from SDL for a key press or typed text.
inline void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
}

inline void pushText(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, utf8, sizeof(ev.text.text));
    SDL_PushEvent(&ev);
}

// The close button of the window's frame.
inline void pushClose() {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&ev);
}

// Pushes the events of one key class and reads what the game gets, up to the
// '#' typed after them.
inline std::vector<uint8_t> bytesFor(Console& console, const std::function<void()>& events) {
    events();
    pushText("#");
    std::vector<uint8_t> got;
    for (;;) {
        const uint8_t b = console.readByte();
        if (b == '#') return got;
        got.push_back(b);
    }
}
