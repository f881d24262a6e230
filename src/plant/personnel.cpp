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
    QuantityRules rules;
    rules.fits = workerRoom(g.state, location, f);
    const int q = readFactoryQuantity(
        ui, f,
        "Wieviele Arbeiter wollen Sie in "_cp + g.state.locationName[location] + " einstellen?"_cp,
        rules);
    if (hireFactoryWorkers(g.state, location, f, q) != PersonnelRefusal::None) ui.beep();
}

void dismissWorkers(Game& g, int location) {
    auto& ui = g.ui;
    if (!showFactories(g, location, "entlassen"_cp)) return;
    const int f = factoryChooser(ui, g.state, location, FactoryFigure::Workers);
    QuantityRules rules;
    rules.atMost = {g.state.factoryWorkers[location][f]};
    rules.beeps = false;  // more than employed: asked again without a sound
    // No question on the bottom line here: the number alone is asked for.
    const int q = readFactoryQuantity(ui, f, {}, rules);
    if (dismissFactoryWorkers(g.state, location, f, q) != PersonnelRefusal::None) ui.beep();
}
