// The finance screens in a real terminal (tmux at 80x25), reached through the menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "support/tmux_session.h"

namespace {

// SetUp only skips where tmux is missing; session stays null until startWithInvoices has run, so
// each test calls that first.
class FinanceTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }

    // A game with two open invoices, saved in slot 1 and loaded through SY20.
    void startWithInvoices() {
        GameState s = newGameState(7);
        s.companyName = "Test"_cp;
        // The day numbers count from 01.01.1993 as 0: 1, 31 and 11 appear in the invoice's row as
        // 02.01., 01.02. and 12.01.1993. The last two figures are the amount and the Skonto in
        // percent.
        Payable dollars{kPayableRawMaterials, 1, 31, 11, 4, 1226.0, 3.0};
        Payable ecu{kPayableMachines, 1, 31, 11, 2, 50000.0, 2.0};
        appendRecord(s.payables, s.payableCount, dollars);
        appendRecord(s.payables, s.payableCount, ecu);
        // Index 4 is the currency of the first invoice; 2000.00 covers its 1226.00, so paying it
        // leaves the capital alone.
        s.currencyHolding[4] = 2000.0;
        ASSERT_TRUE(FolderSaves().save(s, 1).ok);

        // LC_ALL would override LANG, and ESCDELAY would change how long curses waits after an
        // Escape byte, so both are removed. The data folder is the test's own, and the sleep keeps
        // the window readable after the game ends.
        session = std::make_unique<TmuxSession>(
            "env -u LC_ALL -u ESCDELAY LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(home.root()) +
            " " + shellQuote(KALMERANTO_BINARY) + "; exec sleep 600");
        ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
        // The menu is reached only through the name prompt, so a company is founded first; loading
        // then replaces it with the saved one.
        session->type("Test");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
        directSelection("sy20");
        ASSERT_TRUE(session->waitForAnywhere("--- Spielstand laden ---")) << screen();
        session->keys("Enter");
        ASSERT_TRUE(session->waitForAnywhere("SIND SIE SICHER")) << screen();
        session->type("j");
        ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    }

    // End jumps to the menu's last entry, which opens the code field. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void directSelection(const std::string& code) {
        session->keys("End");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForAnywhere("OPTION:")) << screen();
        session->type(code);
        session->keys("Enter");
    }

    std::string screen() const {
        std::string s;
        for (int y = 1; y <= 25; ++y) s += session->row(y) + "\n";
        return s;
    }

    // Declared before session and therefore destroyed after it: the session goes first, then the
    // folder its game was given.
    TempSaveHome home;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(FinanceTerminal, PayingADollarInvoiceWithSkontoThroughTheMenus) {
    startWithInvoices();
    directSelection("fi12");
    ASSERT_TRUE(session->waitForAnywhere("--- Kreditorenrechungen begleichen ---")) << screen();
    ASSERT_TRUE(session->waitForText(1, 9, "->")) << screen();
    EXPECT_EQ(session->text(5, 8, 1), "┌");
    // The frame fits the list: two invoices put its lower edge on row 11, and after one is paid it
    // closes on row 10.
    EXPECT_EQ(session->text(79, 11, 1), "┘");
    EXPECT_EQ(session->text(6, 9, 73),
              "02.01.1993 3.00 % Skonto bis 12.01.1993 01.02.1993         1226.00 $     ");
    EXPECT_EQ(session->text(56, 10, 20), "        50000.00 ECU");
    EXPECT_EQ(session->trimmedRow(25),
              "Mit [↑] und [↓] zu begleichende Rechnung auswählen oder ZURÜCK mit [ESCAPE]");

    session->keys("Down");
    ASSERT_TRUE(session->waitForText(1, 10, "->")) << screen();
    EXPECT_EQ(session->text(1, 9, 2), "  ");
    session->keys("End");  // stops at the last invoice
    session->keys("Up");
    ASSERT_TRUE(session->waitForText(1, 9, "->")) << screen();
    session->keys("Enter");
    // The dollar invoice is paid from the dollars; the machine invoice moves up.
    ASSERT_TRUE(session->waitForText(56, 9, "        50000.00 ECU")) << screen();
    EXPECT_EQ(session->text(5, 10, 1), "└");
    // The capital is untouched, since the first invoice came out of the dollar holding.
    EXPECT_EQ(session->text(24, 23, 22), "KAPITAL:    1000000.00");

    session->keys("Enter");  // the last invoice: paid, and the screen closes
    // 2 % Skonto on 50000.00 leaves 49000.00 to pay, and 1000000.00 - 49000.00 = 951000.00.
    ASSERT_TRUE(session->waitForText(24, 23, "KAPITAL:     951000.00")) << screen();
    EXPECT_FALSE(session->contains("Kreditorenrechungen begleichen")) << screen();
}

TEST_F(FinanceTerminal, ShareQuantityIsAskedForOnTheBottomLineAfterTheArrowMoved) {
    startWithInvoices();
    directSelection("fi32");
    ASSERT_TRUE(session->waitForAnywhere("--- Aktien kaufen ---")) << screen();
    ASSERT_TRUE(session->waitForText(6, 6, "->")) << screen();
    session->keys("Down");
    ASSERT_TRUE(session->waitForText(6, 7, "->")) << screen();
    session->keys("Enter");
    // The name in the question must belong to row 7, where the arrow went, and not to row 6, where
    // it started.
    ASSERT_TRUE(session->waitForText(1, 25, "Wieviel Aktien von Hessische Handels AG kaufen?"))
        << screen();
    EXPECT_EQ(session->text(9, 7, 20), "Hessische Handels AG") << screen();
    session->type("10");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(58, 7, "    10 Stück")) << screen();
    // The ten shares cost 5608.00 in all: 1000000.00 - 5608.00 = 994392.00.
    EXPECT_EQ(session->text(24, 23, 22), "KAPITAL:     994392.00");
}

}  // namespace
