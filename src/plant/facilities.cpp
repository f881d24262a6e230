#include "plant/facilities.h"

#include <optional>

#include "game.h"
#include "menus/direct_selection.h"
#include "state/format.h"
#include "state/goods.h"
#include "state/money.h"
#include "ui/choosers.h"
#include "ui/dialogs.h"
#include "ui/fields.h"
#include "ui/full_list.h"
#include "ui/number_prompt.h"

namespace {

enum class Action { Rent, Terminate, Buy, Sell };

Tenure tenureOf(Action a) {
    return a == Action::Rent || a == Action::Terminate ? Tenure::Rented : Tenure::Owned;
}

bool gives(Action a) {
    return a == Action::Terminate || a == Action::Sell;
}

// The verb of an action, as the menu title and the quantity prompt end with it.
ScreenText verbOf(Action a) {
    switch (a) {
        case Action::Rent:
            return " mieten"_cp;
        case Action::Terminate:
            return " kündigen"_cp;
        case Action::Buy:
            return " kaufen"_cp;
        case Action::Sell:
            break;
    }
    return " verkaufen"_cp;
}

ScreenText priceLabelOf(Action a) {
    switch (a) {
        case Action::Rent:
        case Action::Terminate:
            return "Monatliche Miete"_cp;
        case Action::Buy:
            return "Kaufpreis"_cp;
        case Action::Sell:
            break;
    }
    return "Verkaufspreis"_cp;
}

// The price shown for a location: renting and ending a rental concern the rent of one
// facility, buying and selling its price.
double shownPrice(const GameState& s, Action a, int location, int kind) {
    return tenureOf(a) == Tenure::Rented ? facilityRent(s, location, kind)
                                         : facilityPrice(s, location, kind);
}

void drawPriceWindow(Game& g, Action a, int kind) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.drawWindow(51, 5, 77, 17);
    ui.setHighlightColour();
    ui.writeCentred(52, 77, 6, "- "_cp + s.facilityKindName[kind] + " -"_cp);
    ui.writeCentred(52, 77, 7, priceLabelOf(a));
    for (int l = 1; l <= kLocations; ++l) {
        writeLabel(ui, 52, l + 8, rightAligned(s.locationName[l], 9));
        writeValue(ui, 61, l + 8, fittedText(shownPrice(s, a, l, kind), 10, 2) + " ECU"_cp);
    }
}

// The location screen every action starts from: the location chosen, or 0 when the
// player left or went on by direct selection.
int chooseLocation(Game& g, Action a, int kind) {
    g.ui.drawPageHeader();
    drawPriceWindow(g, a, kind);
    const NameMenu menu = locationMenu(g.state, g.state.facilityKindName[kind] + verbOf(a), 5);
    const int choice = chooseFromMenu(g.ui, menu);
    if (choice == kLocationMenuLast) {
        directSelection(g);
        return 0;
    }
    if (choice != 0) g.ui.clearBottomLine();
    return choice;
}

constexpr WindowBox kQuantityWindow{5, 11, 75, 13};

// "Wieviele ... wollen Sie in ... mieten? ": up to `most`, an empty entry counts as 0.
// Taking more than the count allows beeps; giving up more than is held is asked
// again in silence, as the player has only mistyped.
int askQuantity(Game& g, Action a, int location, int kind, int most) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    ui.drawWindow(kQuantityWindow.x1, kQuantityWindow.y1, kQuantityWindow.x2, kQuantityWindow.y2);
    NumberField field;
    field.x = 6;
    field.y = 12;
    field.prompt = "Wieviele "_cp + s.facilityKindName[kind] + " wollen Sie in "_cp +
                   s.locationName[location] + verbOf(a) + "? "_cp;
    field.promptStyle = Style::Secondary;
    field.fieldStyle = Style::Normal;
    field.width = 2;
    QuantityRules rules;
    rules.atMost = {most};
    rules.beeps = !gives(a);
    return static_cast<int>(readQuantity(ui, field, rules).value_or(0));
}

ScreenText stockNameOf(int kind) {
    switch (kind) {
        case kRawMaterialStore:
            return "Rohstoffbestand"_cp;
        case kTradeGoodsStore:
            return "Handelswarenbestand"_cp;
        default:
            break;
    }
    return "Fertigproduktebestand"_cp;
}

// Turns a refusal into what the player is told.
void showRefusal(Game& g, FacilityRefusal refusal, int location, int kind) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    const ScreenText& place = s.locationName[location];
    switch (refusal) {
        case FacilityRefusal::None:
        case FacilityRefusal::MoreThanHeld:  // the prompt asks again instead
        case FacilityRefusal::NoSuchFactory:
            return;
        case FacilityRefusal::PayablesFull:
            refuseFullList(ui, GameList::Payables);
            return;
        case FacilityRefusal::NoFactorySlot:
            refuse(ui, "In "_cp + place + " ist kein Platz für ein weiteres Werk!!!"_cp);
            return;
        case FacilityRefusal::CountFull: {
            const ScreenText name =
                kind == kSalesOffice ? "Verkaufsbüros"_cp : s.facilityKindName[kind];
            refuse(ui, "Sie haben schon "_cp + intText(kMostFacilities) + " "_cp + name +
                           " in "_cp + place + "!!!"_cp);
            return;
        }
        case FacilityRefusal::NoneHeld:
            refuseInPlace(
                ui, "Sie haben kein "_cp + s.facilityKindName[kind] + " in "_cp + place + "!!!"_cp);
            return;
        case FacilityRefusal::StockTooHigh:
            // Asked after the quantity: in its window, over the prompt.
            refuse(ui, "Sie haben einen zu hohen "_cp + stockNameOf(kind) + " in "_cp + place, 12,
                   kQuantityWindow);
            return;
    }
}

// Renting and buying: a sales office or a production building is one unit, the
// others as many as the player asks for.
void acquire(Game& g, Action a, int kind) {
    const int location = chooseLocation(g, a, kind);
    if (location == 0) return;
    GameState& s = g.state;
    const Tenure tenure = tenureOf(a);
    const bool single = kind == kSalesOffice || kind == kProductionBuilding;
    const FacilityRefusal before = acquisitionRefusal(s, tenure, location, kind, single ? 1 : 0);
    if (before != FacilityRefusal::None) {
        showRefusal(g, before, location, kind);
        return;
    }
    if (kind == kProductionBuilding) {
        productChoice(g, location, tenure);
        return;
    }
    const int quantity =
        single ? 1 : askQuantity(g, a, location, kind, facilityRoom(s, tenure, location, kind));
    showRefusal(g, acquireFacilities(s, tenure, location, kind, quantity), location, kind);
}

// Ending a rental and selling: a production building goes with the factory the
// player picks, the others as many as the player asks for.
void giveUp(Game& g, Action a, int kind) {
    const int location = chooseLocation(g, a, kind);
    if (location == 0) return;
    GameState& s = g.state;
    const Tenure tenure = tenureOf(a);
    const FacilityRefusal before = givingUpRefusal(s, tenure, location, kind);
    if (before != FacilityRefusal::None) {
        showRefusal(g, before, location, kind);
        return;
    }
    if (kind == kProductionBuilding) {
        g.ui.drawTitledPageHeader("Welches Werk soll geschlossen werden???"_cp);
        const int slot = factoryChooser(g.ui, s, location, FactoryFigure::Workers);
        showRefusal(g, closeFactory(s, tenure, location, slot), location, kind);
        return;
    }
    const bool single = kind == kSalesOffice;
    const int quantity =
        single ? 1 : askQuantity(g, a, location, kind, heldFacilities(s, tenure, location, kind));
    showRefusal(g, giveUpFacilities(s, tenure, location, kind, quantity), location, kind);
}

// One page of the overview: the counts of one tenure by kind and location, with
// the sums of each row and column.
void drawCountTable(Game& g, Tenure tenure) {
    auto& ui = g.ui;
    const GameState& s = g.state;
    const auto writeCount = [&ui](int x, int y, int n) {
        ui.writeAt(x, y, intText(n, 2), n > 0 ? Style::Normal : Style::Highlight);
    };
    writeLabel(ui, 27, 9, "LO    FR    IS    NY    BR    SY    TO    MO     Σ"_cp);
    Tab<int, kLocations> columnSum{};
    int total = 0;
    for (int k = 1; k <= kFacilityKinds; ++k) {
        writeLabel(ui, 4, k + 10, s.facilityKindName[k]);
        int rowSum = 0;
        for (int l = 1; l <= kLocations; ++l) {
            const int n = heldFacilities(s, tenure, l, k);
            writeCount(6 * l + 21, k + 10, n);
            rowSum += n;
            columnSum[l] += n;
        }
        writeCount(75, k + 10, rowSum);
        total += rowSum;
    }
    writeLabel(ui, 4, 17, ScreenText::ascii(std::string(73, '-')));
    writeLabel(ui, 4, 18, "Σ"_cp);
    for (int l = 1; l <= kLocations; ++l) writeCount(6 * l + 21, 18, columnSum[l]);
    writeCount(75, 18, total);
}

}  // namespace

void facilityRental(Game& g, int kind) {
    acquire(g, Action::Rent, kind);
}

void rentalTermination(Game& g, int kind) {
    giveUp(g, Action::Terminate, kind);
}

void facilityPurchase(Game& g, int kind) {
    acquire(g, Action::Buy, kind);
}

void facilitySale(Game& g, int kind) {
    giveUp(g, Action::Sell, kind);
}

bool productChoice(Game& g, int location, Tenure tenure) {
    auto& ui = g.ui;
    GameState& s = g.state;
    for (int p = 1; p <= kProducts; ++p) ui.menuItem[p] = s.goodsName[p];
    const int product =
        runMenu(ui, kProducts, 10, 5,
                "Was wollen Sie in "_cp + s.locationName[location] + " herstellen?"_cp);
    if (product == 0) return false;
    const FacilityRefusal refusal = openFactory(s, tenure, location, product);
    showRefusal(g, refusal, location, kProductionBuilding);
    return refusal == FacilityRefusal::None;
}

void facilityOverview(Game& g) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader("ANLAGENÜBERSICHT"_cp);
    ui.drawWindow(3, 8, 77, 19);
    ui.writeCentred(1, 80, 7, "*** ANGEMIETETE ANLAGEN ***"_cp);
    drawCountTable(g, Tenure::Rented);
    ui.waitForSpace();
    ui.fillBlank(27, 10, 76, 18);
    ui.writeCentred(1, 80, 7, "*** ANLAGEN ALS UNTERNEHMENSEIGENTUM ***"_cp);
    drawCountTable(g, Tenure::Owned);
    ui.waitForSpace();
}
