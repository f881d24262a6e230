#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/text_buffer.h"
#include "state/game_state.h"
#include "state/table.h"
#include "text/screen_text.h"

enum class Role { Normal, Highlight, Alert, Secondary };

// The row of the status line's figures (date, capital, debts).
constexpr int kStatusLineRow = 23;

// The colour in which writeAt and editLine write a text: the numbering is the one
// the screens' layouts are written in (1 Highlight, 2 Normal, 3 Secondary).
enum class Style : uint8_t { Highlight = 1, Normal = 2, Secondary = 3 };

// The characters a field accepts.
using CharSet = std::bitset<256>;
const CharSet& TextCharSet();   // codes 31..255
const CharSet& DigitCharSet();  // '0'..'9'

// Everything a screen draws with. It owns the text buffer, the current colour and
// cursor, and reads colourDisplay, showMessages and mainMenuActive from the state.
// All texts are screen texts (CP437).
class ScreenKit {
  public:
    ScreenKit(GameState& state, Console& console);

    TextBuffer& buffer() { return buffer_; }
    const TextBuffer& buffer() const { return buffer_; }
    Console& console() { return console_; }

    // Colour roles, in the scheme colourDisplay selects at the moment of the call.
    void setNormalColour() { setRole(Role::Normal); }
    void setHighlightColour() { setRole(Role::Highlight); }
    void setAlertColour() { setRole(Role::Alert); }
    void setSecondaryColour() { setRole(Role::Secondary); }
    void setRole(Role role);
    uint8_t roleAttr(Role role) const;  // VGA attribute of a role in the current scheme
    uint8_t currentAttr() const { return attr_; }

    // Cursor and plain writing at the cursor. Writing wraps from column 80 to the next
    // row; the screen never scrolls, so text past the last cell is dropped. gotoXY
    // keeps the cursor on the screen.
    void gotoXY(int x, int y);
    int cursorX() const { return buffer_.cursorX; }
    int cursorY() const { return buffer_.cursorY; }
    void write(const ScreenText& text);
    void writeChar(uint8_t ch);
    void cursorOn();
    void cursorOff();

    void clearScreen();      // the whole screen in the current colour, cursor to (1,1)
    void clearBottomLine();  // row 25 in the current colour, cursor to (1,25)

    // Frames, boxes and fills.
    void drawFrame(int x1, int y1, int x2, int y2, int style);
    void drawShadowBox(int x1, int y1, int x2, int y2);
    void drawWindow(int x1, int y1, int x2, int y2);
    void fillBlank(int x1, int y1, int x2, int y2);
    // Blanks in `style`: in Normal the cells are black, unlike the window bodies
    // fillBlank draws. The colour is Normal afterwards, as after writeAt.
    void blankCells(int x1, int y1, int x2, int y2, Style style = Style::Normal);
    void fillShade(int x1, int y1, int x2, int y2);

    // Highlight and Secondary return to Normal afterwards; a style outside the three
    // writes nothing.
    void writeAt(int x, int y, const ScreenText& text, Style style);
    void writeCentred(int x1, int x2, int row, const ScreenText& text);
    // Writes the date of a day number, DD.MM.YYYY; only shows it (the day step keeps the
    // state's calendar).
    void writeDateAt(int column, int row, int day);

    // Sound and time.
    void beep();  // the console's error beep
    void tone(int hz, int ms);
    void delay(int ms);

    // Keys. readKey returns a plain key's code or an extended key's scan code.
    uint8_t readKey();
    uint8_t readRawByte();  // the raw stream: 0 then scan code for extended keys
    void waitForSpace();
    // The answer to "SIND SIE SICHER [J/N]???": reads keys until J or N arrives, in
    // either case; every other key, an extended one included, beeps. True for J.
    bool readYesNo();

    // The composite pieces every screen shares.
    void drawStatusLine();
    void drawPageHeader();
    void drawTitledPageHeader(const ScreenText& name);
    // A news message in its window, waiting for Space; the main menu (when shown)
    // is put back under it afterwards.
    void showNewsMessage(const ScreenText& text);
    // The same, leaving the window on the screen for the next message; false when
    // messages are off and nothing was drawn.
    bool showNewsWindow(const ScreenText& text);

    // A line across the bottom row of every frame shown, above whatever the
    // screen draws there, until the player presses the next key: for what must
    // be told at once, in the middle of any screen (the recording stopped).
    void showNotice(const ScreenText& text);

    // The line editor. Returns when Return is pressed.
    ScreenText editLine(int x, int y, const ScreenText& prompt, Style promptStyle,
                        const ScreenText& defaultText, Style fieldStyle, int width,
                        const CharSet& allowed);

    // The menu widget's entry texts (runMenu reads 1..count).
    static constexpr int kMenuItems = 11;
    Tab<ScreenText, kMenuItems> menuItem;

    // Set by the main menu: redraws the whole main-menu screen (used after news
    // messages while mainMenuActive is 1).
    std::function<void()> redrawMainMenu;

  private:
    void present();
    void tellCaption();
    void setStyleRole(Style style);
    void putCell(int x, int y,
                 uint8_t ch);  // one cell in the current colour; off-screen cells are skipped
    void fillRect(int x1, int y1, int x2, int y2, uint8_t ch);

    GameState& state_;
    Console& console_;
    TextBuffer buffer_;
    uint8_t attr_ = 0x07;
    bool pastEnd_ = false;  // the last cell has been written; the screen does not scroll
    std::optional<ScreenText> notice_;
    // What the console was last told of the game (caption), so it hears only of changes.
    bool captionTold_ = false;
    ScreenText captionCompany_;
    int captionDay_ = 0;
};

// The menu widget: the entries menuItem[1..count] in a window at (x, y) with the
// title line "--- title ---". Returns the chosen entry, or 0 after Escape.
int runMenu(ScreenKit& ui, int count, int x, int y, const ScreenText& title);
