#include "sim/day_step.h"

#include <string>
#include <vector>

#include "game.h"
#include "sales/inquiry_rules.h"
#include "sim/daily_market.h"
#include "sim/day_rules.h"
#include "sim/event_effects.h"
#include "sim/monthly_closing.h"
#include "sim/screen_news.h"
#include "state/calendar.h"
#include "state/domains.h"
#include "state/format.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"

namespace {

// The day counter is 16 bits wide; the calendar cannot go past its last day.
void refuseLastDay(Game& g) {
    refuse(g.ui, "Der Kalender endet am 18.09.2082!!!"_cp);
    if (g.state.mainMenuActive == 1 && g.ui.redrawMainMenu) g.ui.redrawMainMenu();
}

// Told even with news messages switched off: the player must not count on a
// safety net that is gone.
void tellAutosaveFailed(Game& g, const std::string& reason) {
    tellLines(g.ui, {5, 75, 13}, "Das Spiel wurde NICHT automatisch gesichert:"_cp, Role::Alert,
              twoLines(cp437(reason), 69));
    if (g.state.mainMenuActive == 1 && g.ui.redrawMainMenu) g.ui.redrawMainMenu();
}

// Kept out of the rules below: its text is an object to destroy, and a function
// holding one must call everything else through the exception machinery.
[[gnu::noinline]] void drawTimeShiftHeader(Game& g) {
    g.ui.drawTitledPageHeader("Zeitverschiebung"_cp);
}

// The day's rules in their order. This function owns nothing to destroy, so its
// calls are plain calls: in the browser a call from a function that must clean
// up after an exception is a trip through JavaScript.
[[gnu::noinline]] void runDayRules(Game& g, ScreenNews& out) {
    auto& s = g.state;
    updateDailyMarket(s, g.rng);
    settleVat(s, out);
    out.finish();
    if (s.calDay == 1) runMonthlyClosing(g);
    accrueDailyCosts(s);
    receivePurchaseOrders(s, GoodsClass::RawMaterial, out);
    receivePurchaseOrders(s, GoodsClass::TradeGood, out);
    accrueLateInterest(s);
    receiveTransports(s, out);
    runProduction(s, out);
    generateInquiries(s, g.rng);
    settleCustomerOrders(s, out);
    settleReceivables(s, g.rng, out);
    if (s.calDay == 1 && s.mainMenuActive == 0) drawTimeShiftHeader(g);
    drawDailyEvents(s, g.rng, out);
    out.finish();
    keepWithinDomains(s);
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
    computeDate(s, s.dayNumber);
    // Under the main menu the new date shows at once, before the day's news.
    if (s.mainMenuActive == 1) g.ui.writeDateAt(13, kStatusLineRow, s.dayNumber);

    runDayRules(g, out);
    // The autosave waits for the end of the closing's day: saved in the middle, a loaded
    // game would skip the rest of that day (arrivals and payments due on the 1st).
    if (dateOfDay(s.dayNumber).day == 1) {
        if (g.course) g.course->monthClosed(s);
        const SaveResult saved = g.saves.autosave(s);
        if (!saved.ok) tellAutosaveFailed(g, saved.error);
    }
    if (g.course) g.course->dayEnded(s);
    day.finish();
}
