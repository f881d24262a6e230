#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/cursor_keys.h"
#include "ui/screen_kit.h"

// Lists live in a window above the status line (its box starts on row 22), so the
// lowest row a list line may take is 20: the window's bottom frame sits on row 21.
constexpr int kLastListRow = 20;

// How many lines of a list starting on `firstY` fit above the status line.
int listRoom(int firstY);

// The window of a list. One that reaches row 21 casts its shadow on the status line's
// box, which is then drawn again over it.
void drawListWindow(ScreenKit& ui, int x1, int y1, int x2, int y2);

// A cursor over the lines 1..count of a list of which `visible` lines fit on the screen.
// A longer list scrolls with the cursor: the shown part always holds the selected line,
// moving by one line when the cursor steps past its edge.
class ListCursor {
  public:
    ListCursor(int count, int visible, CursorEnds ends, int start = 1);

    int count() const { return count_; }
    int selected() const { return selected_; }
    int top() const { return top_; }                        // first shown line
    int bottom() const { return top_ + shownLines() - 1; }  // last shown line
    int shownLines() const;
    bool scrolls() const { return count_ > visible_; }

    // Applies a cursor key; false for any other key (nothing changes then).
    bool apply(uint8_t key);
    void select(int line);
    // After lines were removed or added: the selection stays on a line that exists.
    void setCount(int count);

  private:
    void follow();

    int count_;
    int visible_;
    CursorEnds ends_;
    int selected_ = 1;
    int top_ = 1;
};

// Draws one line of a list on screen row y; `selected` is the cursor line (Normal) —
// other lines are drawn in Highlight, as every list of the game does.
using DrawLine = std::function<void(int line, int y, bool selected)>;

// Draws the shown lines of the list from row firstY down.
void drawListLines(const ListCursor& cursor, int firstY, const DrawLine& draw);

// Lets the player move the cursor until Return (the chosen line) or, where
// escapeLeaves, Escape (0). Every other key sounds the error beep.
int chooseFromList(ScreenKit& ui, ListCursor& cursor, int firstY, const DrawLine& draw,
                   bool escapeLeaves = true);

// A list that is only shown: page by page of `pageLines` lines from row firstY, each
// page ended with Space. `clearPage` blanks the rows of the previous page first. A list
// of several pages names the page on the help line and is left with Escape at once.
void showPagedList(ScreenKit& ui, int count, int firstY, int pageLines,
                   const std::function<void(int line, int y)>& draw,
                   const std::function<void()>& clearPage);

// A window of switches, one per line (the options, the insurances): Up and Down move
// round the lines, Return or Space switches the one under the cursor, Escape leaves.
// The line under the cursor shows its value in the normal colour, the others highlighted.
struct SwitchList {
    int count = 0;
    std::function<void(int line, Style style)> writeValue;
    std::function<void(int line)> toggle;
};
void runSwitchList(ScreenKit& ui, const SwitchList& list);
