#include "sim/day_step.h"

#include "game.h"
#include "sales/inquiries.h"
#include "sim/daily_market.h"
#include "sim/day_rules.h"
#include "sim/monthly_closing.h"
#include "sim/random_events.h"
#include "state/calendar.h"
#include "state/save_file.h"
#include "state/text.h"

namespace {

class ScreenNews : public DayNews {
  public:
    explicit ScreenNews(Game& g) : g_(g) {}
    void news(const std::string& cp437Text) override { g_.ui.showNewsMessage(cp437Text); }
    void capitalChanged() override { g_.ui.drawStatusLine(); }

  private:
    Game& g_;
};

// The day counter is 16 bits wide; the calendar cannot go past its last day.
void refuseLastDay(Game& g) {
    auto& ui = g.ui;
    ui.beep();
    ui.drawWindow(10, 11, 70, 13);
    ui.setAlertColour();
    ui.writeCentred(1, 80, 12, "Der Kalender endet am 18.09.2082!!!");
    ui.waitForSpace();
    if (g.state.mainMenuActive == 1 && g.ui.redrawMainMenu) g.ui.redrawMainMenu();
}

}  // namespace

void runDayStep(Game& g) {
    auto& s = g.state;
    DayInProgress day(g.console);
    if (s.dayNumber >= kLastDayNumber) {
        refuseLastDay(g);
        day.finish();
        return;
    }
    ScreenNews out(g);

    if (s.mainMenuActive == 1) {
        g.ui.setNormalColour();
        g.ui.tone(150, 10);
    }
    s.dayNumber = static_cast<DayNumber>(s.dayNumber + 1);
    if (s.mainMenuActive == 1) {
        g.ui.writeDateAt(13, 23, s.dayNumber);
    } else {
        computeDate(s, s.dayNumber);
    }

    updateDailyMarket(s, g.rng);
    settleVat(s, out);
    if (s.calDay == 1) runMonthlyClosing(g);
    accrueDailyCosts(s);
    receivePurchaseOrders(s, GoodsClass::RawMaterial, out);
    receivePurchaseOrders(s, GoodsClass::TradeGood, out);
    accrueLateInterest(s);
    receiveTransports(s, out);
    runProduction(s, out);
    generateDailyInquiries(g);
    settleCustomerOrders(s, out);
    settleReceivables(s, g.rng, out);
    if (s.calDay == 1 && s.mainMenuActive == 0) g.ui.drawTitledPageHeader("Zeitverschiebung");
    runDailyEvents(g);
    // The autosave waits for the end of the closing's day: saved in the middle, a loaded
    // game would skip the rest of that day (arrivals and payments due on the 1st).
    if (dateOfDay(s.dayNumber).day == 1) autosaveGame(s);
    day.finish();
}
