/*
 * Draws the game's 80 by 25 text screen into a buffer of character and attribute cells and runs
 * the dialogues on it: key waits, a yes/no question, a line editor and a menu. Drawing changes
 * just the buffer; the console sees it when present() runs, which beeps, delays and raw key reads
 * do first, so callers draw and then wait for a key. The drawing calls share one current colour
 * and one cursor, and many of them, such as the frames and fills, leave the colour at Normal, so
 * it has to be set again before further Highlight text. Coordinates start at 1.
 */
#include "ui/screen_kit.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "state/calendar.h"
#include "state/format.h"
#include "state/money.h"
#include "text/screen_text.h"
#include "ui/cursor_keys.h"

// Built once, on the first call. Starting at 31 keeps 0 out of the set, which matters to editLine:
// 0 announces an extended key there and must not be inserted as text.
const CharSet& TextCharSet() {
    static const CharSet set = [] {
        CharSet s;
        for (std::size_t c = 31; c <= 255; ++c) s.set(c);
        return s;
    }();
    return set;
}

const CharSet& DigitCharSet() {
    static const CharSet set = [] {
        CharSet s;
        for (std::size_t c = '0'; c <= '9'; ++c) s.set(c);
        return s;
    }();
    return set;
}

namespace {

struct RoleColours {
    uint8_t colour;
    uint8_t mono;
};

// Indexed by the numeric value of Role, so the rows must stay in the order of that enum. Each byte
// is a VGA attribute with the background in the high half and the foreground in the low half: 0x50
// is black (0) on magenta (5), and in 0x8C the top bit adds the blinking.
constexpr RoleColours kRoleColours[] = {
    {0x0E, 0x0F},  // Normal: yellow / white on black
    {0x50, 0x70},  // Highlight: black on magenta / light grey
    {0x8C, 0x8F},  // Alert: light red / white on black, blinking
    {0x0A, 0x07},  // Secondary: light green / light grey on black
};

struct FrameChars {
    uint8_t topLeft, top, topRight, bottom, bottomRight, bottomLeft, left, right;
};

// CP437 codes; drawFrame picks row style - 1. A row can mix line kinds: row 4 has double
// horizontals (CD) with single verticals (B3), so its corners are the joining characters D5, B8,
// D4 and BE.
constexpr FrameChars kFrames[] = {
    {0xDA, 0xC4, 0xBF, 0xC4, 0xD9, 0xC0, 0xB3, 0xB3},  // 1
    {0xC9, 0xCD, 0xBB, 0xCD, 0xBC, 0xC8, 0xBA, 0xBA},  // 2
    {0xD5, 0xCD, 0xB8, 0xC4, 0xD9, 0xC0, 0xB3, 0xB3},  // 3
    {0xD5, 0xCD, 0xB8, 0xCD, 0xBE, 0xD4, 0xB3, 0xB3},  // 4
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // 5
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // 6
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // 7
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // 8
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // 9
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // 10
};

constexpr uint8_t kShade = 0xB0;

bool onScreen(int x, int y) {
    return x >= 1 && x <= TextBuffer::kWidth && y >= 1 && y <= TextBuffer::kHeight;
}

}  // namespace

ScreenKit::ScreenKit(GameState& state, Console& console) : state_(state), console_(console) {}

// Any colourDisplay value other than 1 selects the mono column. The current colour is not touched,
// which lets present() fetch the Alert attribute in the middle of someone else's drawing.
uint8_t ScreenKit::roleAttr(Role role) const {
    const RoleColours& c = kRoleColours[static_cast<int>(role)];
    return state_.colourDisplay == 1 ? c.colour : c.mono;
}

// Stores the finished attribute, not the role: after colourDisplay changes, the old scheme stays
// in use until a role is set again, and cells already written keep their colours.
void ScreenKit::setRole(Role role) {
    attr_ = roleAttr(role);
}

void ScreenKit::setStyleRole(Style style) {
    switch (style) {
        case Style::Highlight:
            setHighlightColour();
            break;
        case Style::Normal:
            setNormalColour();
            break;
        case Style::Secondary:
            setSecondaryColour();
            break;
        default:
            break;  // other styles keep whatever colour is current
    }
}

// Clearing pastEnd_ is what makes writing possible again after the last cell was filled; every
// repositioning must go through here for that reason.
void ScreenKit::gotoXY(int x, int y) {
    buffer_.cursorX = std::clamp(x, 1, TextBuffer::kWidth);
    buffer_.cursorY = std::clamp(y, 1, TextBuffer::kHeight);
    pastEnd_ = false;
}

void ScreenKit::writeChar(uint8_t ch) {
    // The screen does not scroll: once the last cell has been written, further
    // characters are dropped instead of running off the buffer.
    if (pastEnd_) return;
    buffer_.at(buffer_.cursorX, buffer_.cursorY) = Cell{ch, attr_};
    if (buffer_.cursorX < TextBuffer::kWidth) {
        ++buffer_.cursorX;
    } else if (buffer_.cursorY < TextBuffer::kHeight) {
        buffer_.cursorX = 1;
        ++buffer_.cursorY;
    } else {
        // The cursor stays on (80,25) because no cell follows. The flag alone tells "last cell
        // still free" from "last cell written".
        pastEnd_ = true;
    }
}

void ScreenKit::write(const ScreenText& text) {
    for (char c : text) writeChar(static_cast<uint8_t>(c));
}

// Unlike writeChar this neither moves the cursor nor wraps. Skipping off-screen cells lets shapes
// hang over the edge, where clamping would pile their cells up on the border.
void ScreenKit::putCell(int x, int y, uint8_t ch) {
    if (onScreen(x, y)) buffer_.at(x, y) = Cell{ch, attr_};
}

void ScreenKit::cursorOn() {
    buffer_.cursorVisible = true;
}

void ScreenKit::cursorOff() {
    buffer_.cursorVisible = false;
}

void ScreenKit::clearScreen() {
    for (Cell& c : buffer_.cells) c = Cell{' ', attr_};
    gotoXY(1, 1);
}

void ScreenKit::clearBottomLine() {
    for (int x = 1; x <= TextBuffer::kWidth; ++x) putCell(x, TextBuffer::kHeight, ' ');
    gotoXY(1, TextBuffer::kHeight);
}

// Styles 1 to 7 use the colour the caller has set, 8 switches to Highlight, 9 and 10 to Normal. A
// number outside 1 to 10 draws nothing, yet the colour still ends at Normal.
void ScreenKit::drawFrame(int x1, int y1, int x2, int y2, int style) {
    if (style == 8) setHighlightColour();
    if (style == 9 || style == 10) setNormalColour();
    if (style >= 1 && style <= 10) {
        const FrameChars& f = kFrames[style - 1];
        // The corners follow the edge run, so a frame one column wide still gets
        // its right corner in the column after the left one.
        const int right = std::max(x2, x1 + 1);
        putCell(x1, y1, f.topLeft);
        for (int x = x1 + 1; x <= x2 - 1; ++x) putCell(x, y1, f.top);
        putCell(right, y1, f.topRight);
        putCell(x1, y2, f.bottomLeft);
        for (int x = x1 + 1; x <= x2 - 1; ++x) putCell(x, y2, f.bottom);
        putCell(right, y2, f.bottomRight);
        for (int y = y1 + 1; y <= y2 - 1; ++y) {
            putCell(x1, y, f.left);
            putCell(x2, y, f.right);
        }
    }
    setNormalColour();
}

// The shadow is two blank frames in Normal, shifted two columns right and one row down; the box
// then covers what lies beneath it, so it must be filled last. For (10,2)-(70,4) the first frame
// spans columns 12 to 72 and rows 3 to 5, and the second doubles the right edge to columns 71 and
// 72. What stays visible is row 5 from column 12 and the two columns at the right. The colour is
// left at Highlight.
void ScreenKit::drawShadowBox(int x1, int y1, int x2, int y2) {
    drawFrame(x1 + 2, y1 + 1, x2 + 2, y2 + 1, 9);
    drawFrame(x2 + 1, y1 + 1, x2 + 2, y2 + 1, 9);
    setHighlightColour();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) putCell(x, y, ' ');
}

// The closing drawFrame resets the colour to Normal, so a caller that writes a title into the
// window sets Highlight again first.
void ScreenKit::drawWindow(int x1, int y1, int x2, int y2) {
    drawShadowBox(x1, y1, x2, y2);
    setHighlightColour();
    drawFrame(x1, y1, x2, y2, 4);
}

// Uses Highlight whatever colour was current, so blanks drawn through fillBlank look like a window
// body.
void ScreenKit::fillRect(int x1, int y1, int x2, int y2, uint8_t ch) {
    setHighlightColour();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) putCell(x, y, ch);
    setNormalColour();
}

void ScreenKit::fillBlank(int x1, int y1, int x2, int y2) {
    fillRect(x1, y1, x2, y2, ' ');
}

void ScreenKit::blankCells(int x1, int y1, int x2, int y2, Style style) {
    // A reversed range has to stop here: its negative length would become a huge std::size_t and
    // the string could not be built.
    if (x2 < x1) return;
    const ScreenText blanks =
        ScreenText::ascii(std::string(static_cast<std::size_t>(x2 - x1 + 1), ' '));
    for (int y = y1; y <= y2; ++y) writeAt(x1, y, blanks, style);
    setNormalColour();
}

void ScreenKit::fillShade(int x1, int y1, int x2, int y2) {
    fillRect(x1, y1, x2, y2, kShade);
}

void ScreenKit::writeAt(int x, int y, const ScreenText& text, Style style) {
    // Checked before anything changes, so an unknown style leaves cursor and colour alone.
    // setStyleRole by itself would keep the current colour and the text would still be written.
    if (style != Style::Highlight && style != Style::Normal && style != Style::Secondary) return;
    setStyleRole(style);
    gotoXY(x, y);
    write(text);
    if (style != Style::Normal) setNormalColour();
}

// The halved remainder is cut to a whole number: for 21 characters between 1 and 80 it is (80 - 1
// - 21) / 2 = 29, so the text starts in column 30 and ends in 50. A text longer than the range
// starts left of x1, held at column 1 by gotoXY. The colour is the caller's.
void ScreenKit::writeCentred(int x1, int x2, int row, const ScreenText& text) {
    const int length = static_cast<int>(text.size());
    gotoXY(x1 + (x2 - x1 - length) / 2, row);
    write(text);
}

void ScreenKit::writeDateAt(int column, int row, int day) {
    gotoXY(column, row);
    write(ScreenText::ascii(dateText(day)));
}

void ScreenKit::beep() {
    present();
    console_.errorBeep();
}

void ScreenKit::tone(int hz, int ms) {
    console_.tone(hz);
    // delay() also shows the buffer, so whatever was drawn before the tone appears while it
    // sounds.
    delay(ms);
    console_.silence();
}

// Without a company the day counts as 0, so passing days cause no new caption until a name exists.
// captionTold_ forces the first call through, since an empty name and day 0 would equal the
// initial fields.
void ScreenKit::tellCaption() {
    const ScreenText& company = state_.companyName;
    const int day = company.empty() ? 0 : state_.dayNumber;
    if (captionTold_ && company == captionCompany_ && day == captionDay_) return;
    captionTold_ = true;
    captionCompany_ = company;
    captionDay_ = day;
    console_.caption(utf8FromCp437(company), company.empty() ? std::string() : dateText(day));
}

void ScreenKit::present() {
    tellCaption();
    if (!notice_) {
        console_.present(buffer_);
        return;
    }
    // The notice goes into a copy, so buffer_ keeps the screen's own bottom row and the next frame
    // after the notice ends shows it again without a redraw.
    TextBuffer shown = buffer_;
    const uint8_t attr = roleAttr(Role::Alert);
    for (int x = 1; x <= TextBuffer::kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(x - 1);
        // A notice shorter than the row is padded with blanks; one longer than 80 characters is
        // cut, as the loop ends at the screen width.
        shown.at(x, TextBuffer::kHeight) =
            Cell{i < notice_->size() ? static_cast<uint8_t>((*notice_)[i]) : uint8_t{' '}, attr};
    }
    console_.present(shown);
}

void ScreenKit::showNotice(const ScreenText& text) {
    notice_ = text;
}

void ScreenKit::delay(int ms) {
    present();
    console_.delay(ms);
}

uint8_t ScreenKit::readRawByte() {
    // A notice that comes up while the key is read stays for the next one.
    const bool noticeShown = notice_.has_value();
    present();
    const uint8_t byte = console_.readByte();
    if (noticeShown) notice_.reset();
    return byte;
}

uint8_t ScreenKit::readKey() {
    const uint8_t first = readRawByte();
    if (first != 0) return first;
    // The second byte belongs to the key already read, so it comes straight from the console,
    // without another frame and without ending a notice. The caller cannot tell this scan code
    // from a plain key of the same number; where that matters, readRawByte is the one to use.
    return console_.readByte();
}

void ScreenKit::waitForSpace() {
    setNormalColour();
    clearBottomLine();
    writeCentred(1, 80, 25, "Weiter mit [SPACE]!!!"_cp);
    // Other keys are swallowed without a beep. Each round shows the buffer through readKey, so the
    // prompt is visible before the first wait.
    while (readKey() != Key::Space) {
    }
    clearBottomLine();
}

bool ScreenKit::readYesNo() {
    for (;;) {
        // Read raw: an extended key's scan code must not pass for a letter.
        uint8_t key = readRawByte();
        if (key == 0) {
            // Takes the scan code off the stream; left there, it would be read as the next answer.
            readRawByte();
            beep();
            continue;
        }
        if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
        if (key == 'J') return true;
        if (key == 'N') return false;
        beep();
    }
}

// Each writeAt leaves the cursor behind its label and the colour at Normal, and the figures rely
// on both: "KAPITAL: " has nine characters from column 24, so the capital begins at 33, and the
// debts begin at 61.
void ScreenKit::drawStatusLine() {
    fillBlank(5, 22, 75, 24);
    setHighlightColour();
    drawFrame(5, 22, 75, 24, 4);
    writeAt(6, kStatusLineRow, "DATUM: "_cp, Style::Highlight);
    writeDateAt(13, kStatusLineRow, state_.dayNumber);
    writeAt(24, kStatusLineRow, "KAPITAL: "_cp, Style::Highlight);
    write(fittedEcuText(state_.capital, 13));
    writeAt(51, kStatusLineRow, "SCHULDEN: "_cp, Style::Highlight);
    write(fittedEcuText(state_.bankCredit, 10));
}

void ScreenKit::drawPageHeader() {
    cursorOff();
    // Stops at row 24; the bottom row belongs to the key prompts and keeps its content.
    fillShade(1, 1, 80, 24);
    drawWindow(10, 2, 70, 4);
    setHighlightColour();
    writeCentred(1, 80, 3, "---   K A L M E R A N T O   1 9 9 3   ---"_cp);
    drawStatusLine();
}

void ScreenKit::drawTitledPageHeader(const ScreenText& name) {
    cursorOff();
    fillShade(1, 1, 80, 24);
    drawWindow(10, 2, 70, 5);
    setHighlightColour();
    writeCentred(1, 80, 3, "---   K A L M E R A N T O   1 9 9 3   ---"_cp);
    writeCentred(1, 80, 4, "--- "_cp + name + " ---"_cp);
    drawStatusLine();
}

void ScreenKit::showNewsMessage(const ScreenText& text) {
    // The test for redrawMainMenu comes last but is needed: calling an empty std::function throws.
    // The window must have been drawn at all, or there is nothing to cover up.
    if (showNewsWindow(text) && state_.mainMenuActive == 1 && redrawMainMenu) redrawMainMenu();
}

bool ScreenKit::showNewsWindow(const ScreenText& text) {
    if (state_.showMessages != 1) return false;
    console_.tone(500);
    // Shows the screen as it was before the message, since the window is drawn after the two
    // tones.
    delay(50);
    console_.tone(1000);
    delay(50);
    console_.silence();
    drawWindow(5, 11, 75, 13);
    setNormalColour();
    // Lies on the window's top border, so it must follow drawWindow, which would overwrite it.
    writeDateAt(35, 11, state_.dayNumber);
    setNormalColour();
    writeCentred(1, 80, 12, text);
    waitForSpace();
    return true;
}

// The offered text is displayed but stays out of result until the first key decides. With "Werk"
// offered, Return accepts it, Left takes it over with the cursor behind the k, and typing A starts
// a new text "A". Other first keys, Backspace included, drop the offer and leave the field empty.
// The allowed set must not contain 0 or Return, because the tests below are not exclusive.
ScreenText ScreenKit::editLine(int x, int y, const ScreenText& prompt, Style promptStyle,
                               const ScreenText& defaultTextOffered, Style fieldStyle, int width,
                               const CharSet& allowed) {
    const std::string& defaultText = defaultTextOffered.bytes();
    cursorOn();
    std::string result;
    std::size_t pos = 1;  // insertion point, 1 = before the first character
    bool keyHandled = false;
    const std::size_t limit = static_cast<std::size_t>(std::max(width, 0));
    const ScreenText blanks = ScreenText::ascii(std::string(limit, ' '));

    gotoXY(x, y);
    setStyleRole(promptStyle);
    write(prompt);
    setNormalColour();
    // The field starts wherever the prompt ended, so this must be read before the blanks move the
    // cursor on.
    const int fieldX = cursorX();
    write(blanks);

    uint8_t key = 0;
    do {
        gotoXY(fieldX, y);
        setNormalColour();
        // Blanking before each rewrite removes the last character that a shortened text would
        // leave behind.
        write(blanks);
        gotoXY(fieldX, y);
        setStyleRole(fieldStyle);
        write(ScreenText::fromCp437(keyHandled ? result : defaultText));
        // With the field at column 36, position 1 is column 36 and position 3, after two
        // characters, is column 38.
        gotoXY(fieldX - 1 + static_cast<int>(pos), y);

        key = readRawByte();
        if (key == Key::Return && !keyHandled) result = defaultText;
        if (allowed.test(key) && result.size() < limit) {
            // pos counts from 1 and the string from 0: c typed at position 3 of "Abd" goes in at
            // index 2, giving "Abcd" and position 4. A full field ignores the character.
            result.insert(pos - 1, 1, static_cast<char>(key));
            ++pos;
        }
        if (key == Key::Backspace && pos > 1) {
            // The character before the insertion point sits at index pos - 2, hence the test for
            // pos > 1.
            result.erase(pos - 2, 1);
            --pos;
        }
        if (key == 0) {
            const uint8_t scan = readRawByte();
            switch (scan) {
                case Key::Left:
                    if (pos > 1) --pos;
                    break;
                case Key::Right:
                    if (result.size() >= pos) ++pos;
                    break;
                case Key::Del:
                    if (pos <= result.size()) result.erase(pos - 1, 1);
                    break;
                case Key::Home:
                    pos = 1;
                    break;
                case Key::End:
                    pos = result.size() + 1;
                    break;
                default:
                    break;
            }
            const bool editingKey = scan == Key::Home || scan == Key::Left || scan == Key::Right ||
                                    scan == Key::End || scan == Key::Del;
            // An editing key as the very first key takes the offered text over
            // for editing, with the cursor after its end.
            if (editingKey && !keyHandled) {
                // Overrides what the switch did to the still empty result, so even Home as first
                // key ends up behind the offered text.
                result = defaultText;
                pos = result.size() + 1;
            }
        }
        keyHandled = true;
    } while (key != Key::Return);

    // Clears one cell more than the width, the one where the cursor rests behind a full field. The
    // fill leaves Normal, so the prompt's colour is set again before the final text is written.
    if (promptStyle == Style::Highlight) fillBlank(fieldX, y, fieldX + width, y);
    gotoXY(fieldX, y);
    setStyleRole(promptStyle);
    auto text = ScreenText::fromCp437(std::move(result));
    write(text);
    cursorOff();
    return text;
}

int runMenu(ScreenKit& ui, int count, int x, int y, const ScreenText& title) {
    // The entry table holds eleven texts: a longer menu is a fault of its table, not
    // something to cut short on the screen. A menu always shows at least one entry.
    assert(count <= ScreenKit::kMenuItems);
    count = std::max(count, 1);
    const ScreenText titleLine = "--- "_cp + title + " ---"_cp;
    std::size_t longest = titleLine.size();
    for (int i = 1; i <= count; ++i) longest = std::max(longest, ui.menuItem[i].size());
    // The longest line fixes the width. It starts at x + 2 and ends at x + w + 1, which leaves one
    // blank column to the border on either side. Entry i stands in row y + 2 + i, below the title
    // and an empty row, so the last one is just above the bottom border at y + count + 3.
    const int w = static_cast<int>(longest);
    const int left = x + 1;
    const int right = x + w + 3;
    // Draws in the current colour, and that colour is the selection mark: Normal for the selected
    // entry, Highlight for the others.
    auto drawEntry = [&](int i) { ui.writeCentred(left, right, y + 2 + i, ui.menuItem[i]); };

    ui.setHighlightColour();
    ui.drawWindow(x, y, right, y + count + 3);
    ui.setHighlightColour();
    ui.writeCentred(left, right, y + 1, titleLine);
    ui.setNormalColour();
    drawEntry(1);
    ui.setHighlightColour();
    for (int i = 2; i <= count; ++i) drawEntry(i);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Bitte Option auswählen mit [↑] und [↓] oder ZURÜCK mit [ESCAPE]"_cp);

    int sel = 1;
    uint8_t key = 0;
    do {
        key = ui.readKey();
        ui.setHighlightColour();
        // Unmarks the old entry before sel can change; afterwards its number would be lost. Escape
        // therefore leaves the menu with no entry marked, while Return marks the chosen one again
        // below.
        drawEntry(sel);
        if (key == Key::Escape) return 0;
        if (const auto moved = movedCursor(key, sel, 1, count, CursorEnds::Wrap)) {
            sel = *moved;
        } else if (key != Key::Return) {
            ui.beep();
        }
        ui.setNormalColour();
        drawEntry(sel);
    } while (key != Key::Return);
    return sel;
}
