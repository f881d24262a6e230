#include <gtest/gtest.h>

#include "state/text.h"
#include "support/test_game.h"

namespace {

// The purchasing menu: five entries, the longest 29 characters.
void fillPurchasingMenu(ScreenKit& ui) {
    ui.menuItem[1] = "EI10 Lieferzeiten und Preise";   // 28
    ui.menuItem[2] = "EI20 Rohstoffe bestellen     ";  // 29
    ui.menuItem[3] = "EI30 Handelswaren bestellen  ";  // 29
    ui.menuItem[4] = "EI40 Offene Bestellungen     ";  // 29
    ui.menuItem[5] = "DIREKTWAHL";
}

TEST(RunMenu, PurchasingMenuGeometry) {
    TestGame t;
    fillPurchasingMenu(t.ui());
    t.keys({Key::Escape});
    EXPECT_EQ(runMenu(t.ui(), 5, 10, 5, "EINKAUF"), 0);
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(10, 5, 1), "╒");
    EXPECT_EQ(v.text(42, 5, 1), "╕");
    EXPECT_EQ(v.text(10, 13, 1), "╘");
    EXPECT_EQ(v.text(42, 13, 1), "╛");
    EXPECT_EQ(v.centredRow(6), "--- EINKAUF ---");
    EXPECT_EQ(v.trimmedRow(7), "│                               │");
    EXPECT_EQ(v.text(12, 8, 28), "EI10 Lieferzeiten und Preise");
    EXPECT_EQ(v.text(12, 9, 29), "EI20 Rohstoffe bestellen     ");
    EXPECT_EQ(v.text(12, 11, 29), "EI40 Offene Bestellungen     ");
    EXPECT_EQ(v.find(12, "DIREKTWAHL"), 21);
    EXPECT_EQ(v.centredRow(25), "Bitte Option auswählen mit [↑] und [↓] oder ZURÜCK mit [ESCAPE]");
}

TEST(RunMenu, DownAndReturnChoosesTheSecondEntry) {
    TestGame t;
    fillPurchasingMenu(t.ui());
    t.scan({Key::Down});
    t.keys({Key::Return});
    EXPECT_EQ(runMenu(t.ui(), 5, 10, 5, "EINKAUF"), 2);
    EXPECT_EQ(t.buffer().roleOf(12, 9, 29), Role::Normal);
    EXPECT_EQ(t.buffer().roleOf(12, 8, 28), Role::Highlight);
}

}  // namespace
