/*
 * Leads the player through ordering machines for one factory. It first rules out a location
 * without factories and a full payables list, then asks for the factory and the quantity.
 * orderMachines() checks everything again and makes the change, so this screen alters no game
 * state itself.
 */
#include "purchasing/machine_orders.h"

#include "game.h"
#include "purchasing/machine_rules.h"
#include "ui/choosers.h"
#include "ui/dialogs.h"
#include "ui/full_list.h"
#include "ui/number_prompt.h"

void machineOrder(Game& g, int location) {
    auto& ui = g.ui;
    const ScreenText& name = g.state.locationName[location];
    ui.drawTitledPageHeader("Maschinen in "_cp + name + " bestellen"_cp);
    if (factoryCount(g.state, location) < 1) {
        refuseInPlace(ui, "SIE HABEN KEINEN PRODUKTIONSSTANDORT IN "_cp + name + " !!!"_cp);
        return;
    }
    // Machines come with their invoice: with no room for it the player is told before
    // choosing anything.
    if (!payableSlotFree(g.state)) {
        refuseFullList(ui, GameList::Payables);
        return;
    }
    const int f = factoryChooser(ui, g.state, location, FactoryFigure::Machines);
    QuantityRules rules;
    // The room depends on the chosen factory, so it can be worked out only after the chooser.
    rules.fits = machineRoom(g.state, location, f);
    const int q = readFactoryQuantity(
        ui, f, "Wieviel Maschinen wollen Sie für dieses Werk bestellen?"_cp, rules);
    // A quantity of 0 returns None as well, so it ends without a beep.
    if (orderMachines(g.state, location, f, q) != MachineRefusal::None) ui.beep();
}
