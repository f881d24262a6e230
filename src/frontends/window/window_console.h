#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

// The window cannot be opened: no display, or SDL cannot drive it.
struct WindowUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int scale = 0;           // the window is 720 x 400 times this; 0: as large as fits
    bool monitor43 = false;  // the picture in the 4:3 shape of the PC's monitor
    bool muted = false;      // starts without sound
    bool fullScreen = false;
    std::string recordTo;  // --aufzeichnen DATEI: the game is recorded there
};

// The machine as a window of its own, through SDL2: the VGA text screen, keys
// from the keyboard, the speaker as a square wave on the default audio device.
// Closing the window is a lost terminal: the next key wait ends in
// TerminalLost, a day that had begun runs to its end first. Without an audio
// device the game stays silent and says so once on stderr. A window destroyed
// by another client is closed as well; a display connection that breaks ends
// the program through `displayLost` (see x11_guard.h). Only one may exist at a
// time.
class WindowConsole : public Console {
  public:
    // Told with the reason when the display is gone for good; it must end the
    // program and must not touch the display.
    using DisplayLost = std::function<void(const char* reason)>;
    // Throws WindowUnavailable when there is no display to open a window on.
    explicit WindowConsole(const WindowOptions& options, DisplayLost displayLost = {});
    ~WindowConsole() override;
    WindowConsole(const WindowConsole&) = delete;
    WindowConsole& operator=(const WindowConsole&) = delete;

    void present(const TextBuffer& buffer) override;
    // The title shows the company and the day while a game runs.
    void caption(const std::string& company, const std::string& date) override;
    // Alt+Return and Ctrl+T, for the game's key help.
    std::vector<OwnKey> ownKeys() const override;
    void tone(int hz) override;
    void silence() override;
    void delay(int ms) override;

    // What the window shows, 720 x 400 pixels as 0xAARRGGBB, read back from
    // the window's surface (a pixel of each block of a larger scale).
    std::vector<uint32_t> readScreen();
    // The screen as drawn for the renderer, without reading it back.
    const std::vector<uint32_t>& frame() const;
    bool hasSound() const;
    // The window's size in pixels, and whether it fills the screen.
    int windowWidth() const;
    int windowHeight() const;
    bool fullScreen() const;
    // The whole scale of the window as it was opened or last sized.
    int scale() const;
    bool muted() const;
    std::string title() const;
    // Takes in the window's events without waiting (keys into the type-ahead).
    void pollEvents();
    // `waits` is told whenever the game is about to wait for a key that has
    // not been typed ahead, outside a day of the calendar.
    void onKeyWait(std::function<void()> waits);
    // The number of cells the last present or blink drew.
    int lastDrawnCells() const;
    // Whether blinking cells, and the cursor, are in their shown phase.
    bool blinkShown() const;
    bool cursorShown() const;
    // Draws the other phase of both, as the blink timer would.
    void blinkNow();

  protected:
    uint8_t nextByte() override;
    const char* stopRequest() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
