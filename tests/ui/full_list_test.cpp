/*
 * Runs the full-list refusal once per list, each in a fresh game with its keys queued beforehand,
 * then checks the text, its place, the tone, the wait and that the game state is unchanged.
 */
#include "ui/full_list.h"

#include <gtest/gtest.h>

#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

TEST(FullList, RefusalNamesTheListCentredWithTheBeepAndWaitsForSpace) {
    const struct {
        GameList list;
        const char* text;
    } cases[] = {
        {GameList::RawOrders, "Die Liste der Rohstoffbestellungen ist voll!!!"},
        {GameList::Transports, "Die Liste der Transporte ist voll!!!"},
        {GameList::CustomerOrders, "Die Liste der Kundenaufträge ist voll!!!"},
        {GameList::Receivables, "Die Liste der Debitorenrechnungen ist voll!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestGame t;
        const GameState before = t.state();
        t.keys({'x', Key::Return, Key::Space});
        refuseFullList(t.ui(), c.list);
        EXPECT_EQ(t.console().pendingKeys(), 0u);  // only Space ended the pause
        EXPECT_EQ(t.toneHz().front(), 2000);
        const ScreenView shown = t.screen();  // as presented while waiting
        EXPECT_EQ(shown.centredRow(12), c.text);
        const int x = shown.find(12, c.text);
        const int length = static_cast<int>(cp437(c.text).size());
        // The length is taken in CP437, one byte per character; in UTF-8 the ä of Kundenaufträge
        // would count twice. The 36 characters of the Transporte text give 1 + 43 / 2 = 22.
        EXPECT_EQ(x, 1 + (79 - length) / 2);
        EXPECT_TRUE(shown.blink(x, 12));
        // Read after the return, unlike the frame above: by then row 25 must be blank.
        EXPECT_EQ(t.buffer().row(25), std::string(80, ' '));
        EXPECT_EQ(t.state(), before);
    }
}

}  // namespace
