/*
 * Keeps a selected line and a scrolled view of a list in step, and runs the key loops that show
 * lists. ListCursor holds the numbers while the caller's callbacks draw, so the same loop serves
 * lists of different content. A key goes from ui.readKey through apply and movedCursor to select,
 * whose follow shifts the view before the lines are redrawn.
 */
#include "ui/list_cursor.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "state/format.h"
#include "text/screen_text.h"

// A list starting on row 12 gets 20 - 12 + 1 = 9 lines; a start below row 20 still gives 1.
int listRoom(int firstY) {
    return std::max(1, kLastListRow - firstY + 1);
}

void drawListWindow(ScreenKit& ui, int x1, int y1, int x2, int y2) {
    ui.drawWindow(x1, y1, x2, y2);
    if (y2 + 1 >= kLastListRow + 2) ui.drawStatusLine();  // the box starts two rows below
}

ListCursor::ListCursor(int count, int visible, CursorEnds ends, int start)
    : count_(std::max(count, 0)), visible_(std::max(visible, 1)), ends_(ends) {
    select(start);
}

int ListCursor::shownLines() const {
    return std::min(count_, visible_);
}

bool ListCursor::apply(uint8_t key) {
    if (count_ < 1) return false;
    const auto moved = movedCursor(key, selected_, 1, count_, ends_);
    if (!moved) return false;
    select(*moved);
    return true;
}

void ListCursor::select(int line) {
    selected_ = std::clamp(line, 1, std::max(count_, 1));
    follow();
}

void ListCursor::setCount(int count) {
    count_ = std::max(count, 0);
    select(selected_);
}

void ListCursor::follow() {
    if (selected_ < top_) top_ = selected_;
    if (selected_ > top_ + visible_ - 1) top_ = selected_ - visible_ + 1;
    // A list that got shorter shows as many lines as fit.
    top_ = std::clamp(top_, 1, std::max(1, count_ - visible_ + 1));
}

void drawListLines(const ListCursor& cursor, int firstY, const DrawLine& draw) {
    for (int line = cursor.top(); line <= cursor.bottom(); ++line)
        draw(line, firstY + line - cursor.top(), line == cursor.selected());
}

int chooseFromList(ScreenKit& ui, ListCursor& cursor, int firstY, const DrawLine& draw,
                   bool escapeLeaves) {
    drawListLines(cursor, firstY, draw);
    for (;;) {
        const uint8_t key = ui.readKey();
        // Return on an empty list falls through to apply, which rejects it, so it beeps.
        if (key == Key::Return && cursor.count() > 0) return cursor.selected();
        if (key == Key::Escape && escapeLeaves) return 0;
        if (!cursor.apply(key)) {
            ui.beep();
            continue;
        }
        drawListLines(cursor, firstY, draw);
    }
}

namespace {

// Between the pages of a list: Space shows the next page, Escape leaves the list at
// once; the help line says where in the list the player is. False after Escape.
bool waitForNextPage(ScreenKit& ui, int page, int pages) {
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Weiter mit [SPACE]!!!  ZURÜCK mit [ESCAPE]  Seite "_cp + intText(page) +
                        " von "_cp + intText(pages));
    for (;;) {
        const uint8_t key = ui.readKey();
        if (key == Key::Space || key == Key::Escape) {
            ui.clearBottomLine();
            return key == Key::Space;
        }
    }
}

}  // namespace

void showPagedList(ScreenKit& ui, int count, int firstY, int pageLines,
                   const std::function<void(int line, int y)>& draw,
                   const std::function<void()>& clearPage) {
    pageLines = std::max(pageLines, 1);
    // Rounds up: 11 lines at 5 a page make 3 pages. An empty list still gets one page, so it waits
    // for Space too.
    const int pages = std::max(1, (count + pageLines - 1) / pageLines);
    for (int page = 1; page <= pages; ++page) {
        const int first = (page - 1) * pageLines + 1;
        if (page > 1) clearPage();
        const int last = std::min(count, first + pageLines - 1);
        for (int line = first; line <= last; ++line) draw(line, firstY + line - first);
        // A list of one page is an information screen like any other.
        if (pages == 1) {
            ui.waitForSpace();
        } else if (!waitForNextPage(ui, page, pages)) {
            return;
        }
    }
}

void runSwitchList(ScreenKit& ui, const SwitchList& list) {
    int line = 1;
    for (;;) {
        // Runs on every pass, so a toggled value or a newly reached line is repainted before the
        // next key.
        list.writeValue(line, Style::Normal);
        const uint8_t key = ui.readKey();
        if (key == Key::Escape) return;
        if (key == Key::Return || key == Key::Space) {
            list.toggle(line);
        } else if (key == Key::Up || key == Key::Down) {
            // The old line must lose its cursor colour before `line` changes.
            list.writeValue(line, Style::Highlight);
            line = *movedCursor(key, line, 1, list.count, CursorEnds::Wrap);
        }
    }
}
