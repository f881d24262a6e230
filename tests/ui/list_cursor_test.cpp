/*
 * Checks list movement in three layers. A pure function turns a key and a position into a new
 * position, ListCursor adds the window of shown lines that follows it, and two screen routines use
 * such windows to choose a line or to page through a list. Lines count from 1 throughout, which
 * leaves 0 free to mean that nothing was chosen. The screen tests queue all keys before the call,
 * since the routines read until they are done.
 */
#include "ui/list_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/key_codes.h"
#include "state/format.h"
#include "support/test_game.h"

namespace {

struct EndsCase {
    const char* name;
    CursorEnds ends;
    uint8_t key;
    int from;
    int to;
};

TEST(CursorEnds, WrapAndStopDifferOnlyPastTheEnds) {
    const EndsCase cases[] = {
        {"wrap: up from the first goes to the last", CursorEnds::Wrap, Key::Up, 1, 8},
        {"wrap: down from the last goes to the first", CursorEnds::Wrap, Key::Down, 8, 1},
        {"stop: up from the first stays", CursorEnds::Stop, Key::Up, 1, 1},
        {"stop: down from the last stays", CursorEnds::Stop, Key::Down, 8, 8},
        {"either: down inside moves by one", CursorEnds::Stop, Key::Down, 3, 4},
        {"either: up inside moves by one", CursorEnds::Wrap, Key::Up, 3, 2},
        {"Home goes to the first", CursorEnds::Stop, Key::Home, 5, 1},
        {"End goes to the last", CursorEnds::Wrap, Key::End, 2, 8},
    };
    for (const EndsCase& c : cases)
        EXPECT_EQ(movedCursor(c.key, c.from, 1, 8, c.ends), c.to) << c.name;
    // A key that moves nothing gives nullopt rather than the old position, so a caller can tell it
    // from a move that stayed put at an end.
    EXPECT_EQ(movedCursor(Key::Return, 3, 1, 8, CursorEnds::Wrap), std::nullopt);
    EXPECT_EQ(movedCursor('x', 3, 1, 8, CursorEnds::Stop), std::nullopt);
}

TEST(LongList, ScrollsOneLineWhenTheCursorStepsPastTheShownPart) {
    ListCursor c(20, 5, CursorEnds::Stop);
    EXPECT_TRUE(c.scrolls());
    EXPECT_EQ(c.top(), 1);
    EXPECT_EQ(c.bottom(), 5);
    for (int i = 0; i < 4; ++i) c.apply(Key::Down);
    EXPECT_EQ(c.selected(), 5);
    EXPECT_EQ(c.top(), 1);  // still inside
    c.apply(Key::Down);
    EXPECT_EQ(c.selected(), 6);
    EXPECT_EQ(c.top(), 2);
    EXPECT_EQ(c.bottom(), 6);
    // The last page is filled completely: 20 - 5 + 1 = 16 is the top line.
    c.apply(Key::End);
    EXPECT_EQ(c.top(), 16);
    EXPECT_EQ(c.bottom(), 20);
    c.apply(Key::Home);
    EXPECT_EQ(c.top(), 1);
    // The result tells whether the key was one for the cursor; Return is left to the caller.
    EXPECT_FALSE(c.apply(Key::Return));
}

TEST(LongList, AWrappingListShowsTheLastPageAfterUpFromTheFirst) {
    ListCursor c(12, 4, CursorEnds::Wrap);
    c.apply(Key::Up);
    EXPECT_EQ(c.selected(), 12);
    EXPECT_EQ(c.top(), 9);
}

TEST(LongList, RemovingLinesKeepsTheCursorOnALineThatExists) {
    ListCursor c(10, 4, CursorEnds::Stop, 10);
    EXPECT_EQ(c.top(), 7);
    // Both the cursor and the window have to be pulled back. With 3 lines in 4 rows the top
    // returns to 1, and the bottom is the last line, 3, not the last row.
    c.setCount(3);
    EXPECT_EQ(c.selected(), 3);
    EXPECT_EQ(c.top(), 1);
    EXPECT_EQ(c.bottom(), 3);
    EXPECT_FALSE(c.scrolls());
}

TEST(LongList, ListsBeginningLowOnTheScreenStillFitAboveTheStatusLine) {
    // Rows 9 to 20 inclusive are 12 lines. From row 23 the same sum would be negative, so the
    // result is held at 1.
    EXPECT_EQ(listRoom(9), 12);
    EXPECT_EQ(listRoom(20), 1);
    EXPECT_EQ(listRoom(23), 1);  // never no room at all
}

// The chooser on the screen: the drawn lines follow the cursor, nothing is drawn
// below the last list row, Return gives the line, Escape 0.
TEST(ChooseFromList, DrawsOnlyTheShownLinesAndReturnsTheChosenOne) {
    TestGame t;
    std::vector<int> drawnRows;
    const DrawLine draw = [&](int line, int y, bool selected) {
        drawnRows.push_back(y);
        t.ui().writeAt(16, y, intText(line, 3), selected ? Style::Normal : Style::Highlight);
    };
    ListCursor cursor(30, listRoom(9), CursorEnds::Stop);
    t.scan({Key::End, Key::Up});
    t.keys({Key::Return});
    EXPECT_EQ(chooseFromList(t.ui(), cursor, 9, draw), 29);
    for (int y : drawnRows) EXPECT_LE(y, kLastListRow);
    const ScreenView v = t.buffer();
    EXPECT_EQ(v.text(16, 9, 3), " 19");
    EXPECT_EQ(v.text(16, 20, 3), " 30");
    EXPECT_EQ(v.role(16, 19), Role::Normal);  // line 29
    EXPECT_EQ(v.role(16, 20), Role::Highlight);

    ListCursor again(3, 3, CursorEnds::Stop);
    t.keys({'x', Key::Escape});
    EXPECT_EQ(chooseFromList(t.ui(), again, 9, draw), 0);
}

TEST(ShowPagedList, PagesWithSpaceAndClearsBetweenPages) {
    TestGame t;
    std::vector<std::pair<int, int>> drawn;
    int clears = 0;
    // 25 lines at 12 a page make pages of 12, 12 and 1. Each page waits for its own Space, but the
    // clearing runs just between pages, hence three keys and two clears.
    t.keys({Key::Space, Key::Space, Key::Space});
    showPagedList(
        t.ui(), 25, 9, 12, [&](int line, int y) { drawn.emplace_back(line, y); },
        [&] { ++clears; });
    ASSERT_EQ(drawn.size(), 25u);
    EXPECT_EQ(drawn[0], std::make_pair(1, 9));
    EXPECT_EQ(drawn[11], std::make_pair(12, 20));
    EXPECT_EQ(drawn[12], std::make_pair(13, 9));
    EXPECT_EQ(drawn[24], std::make_pair(25, 9));
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(t.console().pendingKeys(), 0u);
}

}  // namespace
