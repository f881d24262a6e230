#include "plant/personnel.h"

#include "game.h"
#include "plant/personnel_rules.h"
#include "ui/choosers.h"
#include "ui/dialogs.h"
#include "ui/number_prompt.h"

namespace {

// Both screens begin alike: the page header, then the refusal where the location
// has no factory to staff. False when the player was refused.
bool showFactories(Game& g, int location, const ScreenText& verb) {
    auto& ui = g.ui;
    const ScreenText& name = g.state.locationName[location];
    ui.drawTitledPageHeader("Personal in "_cp + name + " "_cp + verb);
    if (factoryCount(g.state, location) < 1) {
        refuseInPlace(ui, "SIE HABEN KEINEN PRODUKTIONSSTANDORT IN "_cp + name + " !!!"_cp);
        return false;
    }
    return true;
}

}  // namespace

void hireWorkers(Game& g, int location) {
    auto& ui = g.ui;
    if (!showFactories(g, location, "einstellen"_cp)) return;
    const int f = factoryChooser(ui, g.state, location, FactoryFigure::Workers);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(
        1, 80, 25,
        "Wieviele Arbeiter wollen Sie in "_cp + g.state.locationName[location] + " einstellen?"_cp);
    QuantityRules rules;
    rules.fits = workerRoom(g.state, location, f);
    const auto q = static_cast<int>(readQuantity(ui, factoryField(f), rules).value_or(0));
    if (hireFactoryWorkers(g.state, location, f, q) != PersonnelRefusal::None) ui.beep();
}

void dismissWorkers(Game& g, int location) {
    auto& ui = g.ui;
    if (!showFactories(g, location, "entlassen"_cp)) return;
    const int f = factoryChooser(ui, g.state, location, FactoryFigure::Workers);
    // No question on the bottom line here; what the location menu left there goes.
    ui.setNormalColour();
    ui.clearBottomLine();
    QuantityRules rules;
    rules.atMost = {g.state.factoryWorkers[location][f]};
    rules.beeps = false;
    const auto q = static_cast<int>(readQuantity(ui, factoryField(f), rules).value_or(0));
    if (dismissFactoryWorkers(g.state, location, f, q) != PersonnelRefusal::None) ui.beep();
}
