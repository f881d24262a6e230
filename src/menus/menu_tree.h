#pragma once

#include <span>
#include <string_view>

struct Game;

// A screen or menu that an entry opens.
using Screen = void (*)(Game&);

// One line of a menu: its text as the player sees it (UTF-8 here, trailing blanks
// included, since they make the selection bars of a menu equally wide) and what it
// opens. An entry text that starts with a code such as "EI10" is reachable by that
// code in lower case from direct selection, unless it is marked otherwise.
struct MenuEntry {
    std::string_view text;
    Screen open;
    bool directCode = true;
};

struct Menu {
    std::string_view title;
    std::span<const MenuEntry> entries;
};

// The eleven items of the main menu (drawn by the main menu itself).
const Menu& mainMenuTable();

// The target of a direct-selection code taken from the menu entries ("ei21", "sy00"),
// or nullptr. The two codes that are no menu entry (exit, ha00) are not in here.
Screen menuCodeTarget(std::string_view code);

// Page header, the entries in the menu widget at (10, 5), then the chosen entry's
// target; shown afresh after every target until the player leaves with Escape.
void runSubjectMenu(Game& g, const Menu& menu);

// The area menus of the main menu and their submenus.
void purchasingMenu(Game& g);           // EI00
void priceListMenu(Game& g);            // EI10
void orderMenu(Game& g);                // EI20
void cancellationMenu(Game& g);         // EI30
void openOrdersMenu(Game& g);           // EI40
void warehouseMenu(Game& g);            // LA00
void transportMenu(Game& g);            // TR00
void salesMenu(Game& g);                // VE00
void financeMenu(Game& g);              // FI00
void accountingMenu(Game& g);           // FI10
void bankMenu(Game& g);                 // FI20
void sharesAndCurrenciesMenu(Game& g);  // FI30
void productionMenu(Game& g);           // PR00
void personnelMenu(Game& g);            // PE00
void facilitiesMenu(Game& g);           // AN00
void miscellaneousMenu(Game& g);        // SO00
void systemMenu(Game& g);               // SY00

// Entries that open an area screen for one kind of goods.
void rawMaterialCancellation(Game& g);  // EI31
void tradeGoodsCancellation(Game& g);   // EI32
void openRawMaterialOrders(Game& g);    // EI41
void openTradeGoodsOrders(Game& g);     // EI42
void rawMaterialStock(Game& g);         // LA10
void tradeGoodsStock(Game& g);          // LA20
void finishedGoodsStock(Game& g);       // LA30

// Choosers: a list of names that opens one screen for the chosen index.
void rawMaterialOrderChooser(Game& g);       // EI21
void tradeGoodsOrderChooser(Game& g);        // EI22
void machineOrderLocationChooser(Game& g);   // EI23
void emergencySaleLocationChooser(Game& g);  // VE60
void productionLocationChooser(Game& g);     // PR10
void hiringLocationChooser(Game& g);         // PE10
void dismissalLocationChooser(Game& g);      // PE20
void facilityRentalChooser(Game& g);         // AN10
void rentalTerminationChooser(Game& g);      // AN20
void facilityPurchaseChooser(Game& g);       // AN30
void facilitySaleChooser(Game& g);           // AN40
