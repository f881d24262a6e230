#include "sim/time_shift.h"

#include "game.h"
#include "sim/day_step.h"
#include "text/screen_text.h"

std::optional<Date> timeShiftTarget(const std::string& entry, const GameState& s) {
    if (entry.size() != 8) return std::nullopt;
    for (char c : entry)
        if (c < '0' || c > '9') return std::nullopt;
    const Date target{std::stoi(entry.substr(0, 2)), std::stoi(entry.substr(2, 2)),
                      std::stoi(entry.substr(4, 4))};
    if (target.year <= 0 || target.month < 1 || target.month > 12) return std::nullopt;
    if (target.day < 1 || target.day > daysInMonth(target.month, target.year)) return std::nullopt;
    // The loop runs a day before it first compares, so today itself is out of reach.
    const int day = dayNumberOfDate(target);
    if (day <= s.dayNumber || day > kLastDayNumber) return std::nullopt;
    return target;
}

void timeShift(Game& g) {
    auto& ui = g.ui;
    auto& s = g.state;
    ui.drawTitledPageHeader("Zeitverschiebung"_cp);
    ui.drawWindow(15, 11, 65, 13);
    s.mainMenuActive = 0;
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25, "Bitte Zieldatum eingeben oder ZURÜCK mit [RETURN]!!!"_cp);
    std::optional<Date> target;
    for (;;) {
        const std::string entry = ui.editLine(16, 12, "DATUM <TTMMJJJJ>: "_cp, Style::Secondary, {},
                                              Style::Normal, 8, DigitCharSet())
                                      .bytes();
        if (entry.empty()) return;
        target = timeShiftTarget(entry, s);
        if (target) break;
        ui.beep();
    }
    ui.setNormalColour();
    ui.clearBottomLine();
    const int targetDay = dayNumberOfDate(*target);
    while (s.dayNumber < targetDay) {
        runDayStep(g);
        ui.setNormalColour();
        ui.clearBottomLine();
        ui.writeCentred(1, 80, 25, "Zeitverschiebung bitte warten!!!"_cp);
    }
}
