// Selling in a real terminal: a saved company with a sales office and an inquiry is
// loaded, a sales price is set through the sales menu and the inquiry answered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "support/test_game.h"
#include "support/tmux_session.h"

namespace {

constexpr int64_t kSavedAt = 1798000000;

// Frankfurt has a sales office and asks for 4000 printers; the market asks 1000 ECU a
// printer and delivers in 30 days; the payment term is set, the price is not.
GameState companyWithAnInquiry() {
    GameState s = newGameState(7);
    s.companyName = cp437("Verkauf KG");
    // Locations count from 1 up to and including kLocations. Each gets the same figures, so the
    // price level does not depend on which market is asked.
    for (int l = 1; l <= kLocations; ++l) {
        s.supplierTradePrice[l][2] = 1000;
        s.supplierTradeDays[l][2] = 20;
    }
    s.rentedFacilities[2][kSalesOffice] = 1;
    s.paymentTermDays = 30;
    // These numbers come back on the ve10 screen: 2 as Frankfurt, 6 as Drucker, 4000 as the
    // quantity. The supplier tables above count goods differently and hold the printers at index
    // 2.
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{2, 6, 4000});
    return s;
}

// The save is written before the program starts, into the folder the program is then given as
// XDG_DATA_HOME. The test itself plays only through keys and the screen text, so each step has to
// wait for its screen before sending the next keys.
class SalesTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        // A fatal failure here, like the skip above, keeps the test body from running, so it never
        // meets a null session.
        ASSERT_TRUE(FolderSaves().save(companyWithAnInquiry(), 1, kSavedAt).ok);
        // LC_ALL would override LANG, so it is removed to make the UTF-8 locale count. The sleep
        // keeps the pane open after the game ends, so its last screen can still be read.
        session = std::make_unique<TmuxSession>(
            "env -u LC_ALL -u ESCDELAY LANG=C.UTF-8 XDG_DATA_HOME=" + shellQuote(home.root()) +
            " " + shellQuote(KALMERANTO_BINARY) + "; exec sleep 600");
    }

    std::string screen() const {
        std::string s;
        for (int y = 1; y <= 25; ++y) s += session->row(y) + "\n";
        return s;
    }

    // DIREKTWAHL from the main menu, then a code.
    void direct(const std::string& code) {
        // Works only from the main menu, where End jumps to DIREKTWAHL. The code is typed once the
        // prompt shows, or its letters could reach the menu instead. A failed wait leaves only
        // this helper; the caller runs on to its own next check.
        session->keys("End");
        session->keys("Enter");
        ASSERT_TRUE(session->waitForAnywhere("OPTION:")) << screen();
        session->type(code);
        session->keys("Enter");
    }

    // Declared before the session and so destroyed after it: the folder outlives the terminal that
    // uses it.
    TempSaveHome home;
    std::unique_ptr<TmuxSession> session;
};

TEST_F(SalesTerminal, APriceSetInTheSalesMenuIsQuotedAndTheOfferAccepted) {
    ASSERT_TRUE(session->waitForText(11, 19, "NAME IHRES UNTERNEHMENS: ")) << screen();
    // A throwaway name to get past the title page; loading replaces this company with the saved
    // one.
    session->type("Test");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();

    direct("sy20");
    ASSERT_TRUE(session->waitForAnywhere("Verkauf KG")) << screen();
    session->keys("Enter");
    ASSERT_TRUE(session->waitForAnywhere("SIND SIE SICHER [J/N]???")) << screen();
    session->type("j");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();

    // The sales menu, its fourth entry.
    direct("ve00");
    ASSERT_TRUE(session->waitForAnywhere("--- VERKAUF ---")) << screen();
    session->keys("Down");
    session->keys("Down");
    session->keys("Down");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(24, 4, "--- Verkaufspreise festlegen ---")) << screen();
    EXPECT_EQ(session->text(16, 14, 7), "Drucker") << screen();
    // Five steps down from the first article reach the sixth, the printers in row 14, matching the
    // 6 in the inquiry.
    for (int i = 0; i < 5; ++i) session->keys("Down");
    session->keys("Enter");
    session->type("1000");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(35, 14, "   1000.00 ECU")) << screen();
    session->keys("Escape");
    ASSERT_TRUE(session->waitForAnywhere("--- VERKAUF ---")) << screen();
    session->keys("Escape");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();

    direct("ve10");
    ASSERT_TRUE(session->waitForText(16, 9, "Frankfurt")) << screen();
    EXPECT_EQ(session->text(30, 9, 7), "Drucker");
    EXPECT_EQ(session->text(50, 9, 10), "      4000");
    EXPECT_EQ(session->text(15, 8, 1), "╒");
    EXPECT_EQ(session->text(65, 10, 1), "╛");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForAnywhere("Wollen Sie Marktinformationen abrufen [J/N]???"))
        << screen();
    session->type("n");
    // Once the delivery time is asked for, the rest of the form is read without further waiting.
    ASSERT_TRUE(session->waitForText(44, 17, "LIEFERZEIT: ")) << screen();
    EXPECT_EQ(session->text(33, 9, 15), "--- ANFRAGE ---");
    EXPECT_EQ(session->text(21, 11, 16), "MARKT: Frankfurt");
    EXPECT_EQ(session->text(38, 11, 7), "KUNDE: ");
    EXPECT_EQ(session->text(21, 12, 13), "WARE: Drucker");
    EXPECT_EQ(session->text(21, 13, 13), "MENGE:   4000");
    // The price just set in the sales menu, filled in by the form; the 30 below it is the saved
    // company's paymentTermDays.
    EXPECT_EQ(session->text(21, 17, 18), "PREIS: 1000.00 ECU");
    EXPECT_EQ(session->text(21, 18, 17), "ZAHLUNGSFRIST: 30");
    EXPECT_EQ(session->text(21, 19, 12), "SKONTO: 0.00");
    EXPECT_EQ(session->text(44, 19, 6), "BIS: 0");
    session->type("30");
    session->keys("Enter");
    ASSERT_TRUE(session->waitForText(25, 21, "Ihr Angebot wurde angenommen!!!")) << screen();
    session->keys("Space");
    // The last inquiry answered, the screen closes by itself.
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();

    direct("ve20");
    ASSERT_TRUE(session->waitForText(11, 9, "4000")) << screen();
    EXPECT_EQ(session->text(20, 9, 7), "Drucker");
    EXPECT_EQ(session->text(35, 9, 9), "Frankfurt");
    // The game starts on 02.01.1993, and the 30 days offered lead to 01.02.1993.
    EXPECT_EQ(session->text(50, 9, 10), "01.02.1993");
    EXPECT_EQ(session->text(60, 9, 10), "   1000.00");
    session->keys("Space");
    ASSERT_TRUE(session->waitForText(12, 6, "--- HAUPTMENU ---")) << screen();
    direct("exit");
}

}  // namespace
