/*
 * Keeps the menu hierarchy as constant tables and offers two ways into them: runSubjectMenu lets
 * the player walk from menu to menu, and menuCodeTarget finds an entry by a typed code. An entry
 * is a text and a plain function, so whatever extra argument a screen needs is fixed inside a
 * captureless lambda. Where a screen needs an item or a location first, a chooser stands between
 * entry and screen. Screens come back by returning, and the menu or item chooser that called them
 * draws itself again.
 */
#include "menus/menu_tree.h"

#include <array>
#include <string>

#include "finance/bank_credit.h"
#include "finance/currencies.h"
#include "finance/invoices.h"
#include "finance/shares.h"
#include "game.h"
#include "logistics/transports.h"
#include "logistics/warehouse_overview.h"
#include "menus/direct_selection.h"
#include "menus/save_screens.h"
#include "menus/system_menu.h"
#include "plant/facilities.h"
#include "plant/personnel.h"
#include "plant/production.h"
#include "purchasing/machine_orders.h"
#include "purchasing/open_orders.h"
#include "purchasing/price_lists.h"
#include "purchasing/purchase_orders.h"
#include "sales/customer_inquiries.h"
#include "sales/emergency_sale.h"
#include "sales/open_customer_orders.h"
#include "sales/sales_conditions.h"
#include "services/crisis_areas.h"
#include "services/donations.h"
#include "services/insurance.h"
#include "sim/time_shift.h"
#include "text/screen_text.h"
#include "ui/choosers.h"

namespace {

constexpr std::string_view kDirectSelection = "DIREKTWAHL";

using IndexedScreen = void (*)(Game&, int);
using NameOf = const ScreenText& (*)(const GameState&, int);

// A list of goods or facility kinds, each opening the same screen for its index.
struct ItemChooser {
    std::string_view title;
    // Choices 1..count are items; the list has one more line after them, for direct selection.
    int count;
    NameOf name;
    IndexedScreen open;
};

// Comes back to the list after each screen until the choice is 0. With a count of 6, for example,
// 1 to 6 reach chooser.open and 7 starts direct selection.
void runItemChooser(Game& g, const ItemChooser& chooser) {
    for (;;) {
        g.ui.drawPageHeader();
        NameMenu menu;
        menu.title = cp437(chooser.title);
        menu.count = chooser.count;
        menu.name = [&](int i) { return chooser.name(g.state, i); };
        const int k = chooseFromMenu(g.ui, menu);
        if (k == 0) return;
        if (k == chooser.count + 1)
            directSelection(g);
        else
            chooser.open(g, k);
    }
}

// The eight locations, opening one screen for the chosen one. Unlike the other
// menus it is not shown again afterwards: the player is back in the calling menu.
struct LocationChooser {
    std::string_view pageName;  // empty: the plain page header
    std::string_view title;
    int row;
    // Wording only: the choice is recognised by its position, kLocationMenuLast, so a shorter text
    // such as "DIREKT" works just as well.
    std::string_view lastEntry;
    IndexedScreen open;
};

void runLocationChooser(Game& g, const LocationChooser& chooser) {
    auto& ui = g.ui;
    if (chooser.pageName.empty())
        ui.drawPageHeader();
    else
        ui.drawTitledPageHeader(cp437(chooser.pageName));
    NameMenu menu = locationMenu(g.state, cp437(chooser.title), chooser.row);
    menu.lastEntry = cp437(chooser.lastEntry);
    // A result that is neither a location nor the last line opens nothing and falls through to the
    // return.
    const int k = chooseFromMenu(ui, menu);
    if (k >= 1 && k <= kLocations)
        chooser.open(g, k);
    else if (k == kLocationMenuLast)
        directSelection(g);
}

const ScreenText& rawMaterialNameOf(const GameState& s, int i) {
    return s.rawMaterialName[i];
}
const ScreenText& tradeGoodNameOf(const GameState& s, int i) {
    // goodsName lists the products first, so trade good 1 is found at kProducts + 1.
    return s.goodsName[kProducts + i];
}
const ScreenText& facilityKindNameOf(const GameState& s, int i) {
    return s.facilityKindName[i];
}

constexpr ItemChooser facilityChooser(std::string_view title, IndexedScreen open) {
    return {title, kFacilityKinds, facilityKindNameOf, open};
}

// For entries with the usual title, row and last line. Emergency sale and production planning fill
// in a LocationChooser themselves, since one has another title and row and the other a shorter
// last line.
constexpr LocationChooser standortChooser(std::string_view pageName, IndexedScreen open) {
    return {pageName, "STANDORT", 6, kDirectSelection, open};
}

// A bare ASCII range: the bytes of a UTF-8 umlaut lie outside it, and no locale plays a part.
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the entry text begins with a code like "EI21" that matches `code` written
// in lower case. Comparison is exact: a code typed in capitals is no match.
bool entryHasCode(std::string_view text, std::string_view code) {
    if (text.size() < 4 || code.size() != 4) return false;
    // Two capitals and two digits are required, so "DIREKTWAHL" drops out at its third character.
    if (!isUpper(text[0]) || !isUpper(text[1]) || !isDigit(text[2]) || !isDigit(text[3]))
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        // 'E' lies 4 above 'A' and so becomes 'e'; digits stay as they are. "EI21" is thus
        // compared as "ei21".
        const char lower = isUpper(text[i]) ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (code[i] != lower) return false;
    }
    return true;
}

// The leaves first, so every menu can name the submenus its entries open.

constexpr MenuEntry kPriceListItems[] = {
    {"EI11 Rohstoffe   ", rawPriceList},
    {"EI12 Handelswaren", tradePriceList},
    {"EI13 Maschinen   ", machinePriceList},
    {kDirectSelection, directSelection},
};
// A Menu holds a span, not a copy; the array has static storage, so the span stays valid for the
// whole run.
constexpr Menu kPriceListMenu{"LIEFERZEITEN UND PREISE", kPriceListItems};

// Rohstoffe and Handelswaren pass two choosers, first the item, then orderLocationChooser, while
// Maschinen begin with the location. The inner lambda has to be captureless to convert to
// IndexedScreen, so the goods class is written into its body and just the item number is handed
// over.
constexpr MenuEntry kOrderItems[] = {
    {"EI21 Rohstoffe   ",
     [](Game& g) {
         runItemChooser(g, {"ROHSTOFFBESTELLUNG AUSLÖSEN", kRawMaterials, rawMaterialNameOf,
                            [](Game& game, int item) {
                                orderLocationChooser(game, GoodsClass::RawMaterial, item);
                            }});
     }},
    {"EI22 Handelswaren",
     [](Game& g) {
         runItemChooser(g, {"HANDELSWARENBESTELLUNG AUSLÖSEN", kTradeGoods, tradeGoodNameOf,
                            [](Game& game, int item) {
                                orderLocationChooser(game, GoodsClass::TradeGood, item);
                            }});
     }},
    {"EI23 Maschinen   ",
     [](Game& g) { runLocationChooser(g, standortChooser("Maschinen bestellen", machineOrder)); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kOrderMenu{"BESTELLUNG AUSLÖSEN", kOrderItems};

constexpr MenuEntry kCancellationItems[] = {
    {"EI31 Rohstoffe   ", [](Game& g) { orderCancellation(g, GoodsClass::RawMaterial); }},
    {"EI32 Handelswaren", [](Game& g) { orderCancellation(g, GoodsClass::TradeGood); }},
    {kDirectSelection, directSelection},
};
// The cancellation menu has always carried the ordering menu's title.
constexpr Menu kCancellationMenu{"BESTELLUNG AUSLÖSEN", kCancellationItems};

constexpr MenuEntry kOpenOrdersItems[] = {
    {"EI41 Offene Rohstoffbestellungen    ",
     [](Game& g) { openOrderList(g, GoodsClass::RawMaterial); }},
    {"EI42 Offene Handelswarenbestellungen",
     [](Game& g) { openOrderList(g, GoodsClass::TradeGood); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kOpenOrdersMenu{"OFFENE BESTELLUNGEN", kOpenOrdersItems};

// A submenu runs its own loop inside this entry's call, so leaving it returns to the purchasing
// menu. The tens digit ties the levels together: EI20 opens the menu that holds EI21 to EI23.
constexpr MenuEntry kPurchasingItems[] = {
    {"EI10 Lieferzeiten und Preise", [](Game& g) { runSubjectMenu(g, kPriceListMenu); }},
    {"EI20 Bestellung auslösen     ", [](Game& g) { runSubjectMenu(g, kOrderMenu); }},
    {"EI30 Bestellung stornieren   ", [](Game& g) { runSubjectMenu(g, kCancellationMenu); }},
    {"EI40 Offene Bestellungen     ", [](Game& g) { runSubjectMenu(g, kOpenOrdersMenu); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kPurchasingMenu{"EINKAUF", kPurchasingItems};

constexpr MenuEntry kWarehouseItems[] = {
    {"LA10 Rohstofflager      ", [](Game& g) { warehouseOverview(g, GoodsClass::RawMaterial); }},
    {"LA20 Handelswarenlager  ", [](Game& g) { warehouseOverview(g, GoodsClass::TradeGood); }},
    {"LA30 Fertigproduktelager", [](Game& g) { warehouseOverview(g, GoodsClass::Product); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kWarehouseMenu{"LAGER", kWarehouseItems};

constexpr MenuEntry kTransportItems[] = {
    {"TR10 Ware transportieren", distanceTableScreen},
    {"TR20 Offene Transporte  ", openTransportsList},
    {kDirectSelection, directSelection},
};
constexpr Menu kTransportMenu{"TRANSPORT", kTransportItems};

constexpr MenuEntry kSalesItems[] = {
    {"VE10 Auftragseingänge             ", customerInquiriesScreen},
    {"VE20 Offene Aufträge              ", openCustomerOrdersScreen},
    {"VE30 Werbung                      ", advertisingScreen},
    {"VE40 Verkaufspreise festlegen     ", salesPricesScreen},
    {"VE50 Zahlungsbedingungen festlegen", paymentTermsScreen},
    {"VE60 Notverkauf                   ",
     [](Game& g) {
         // An empty pageName selects the plain page header; "Notverkauf" then appears as the title
         // of the list.
         runLocationChooser(g, {"", "Notverkauf", 5, kDirectSelection, emergencySale});
     }},
    {kDirectSelection, directSelection},
};
constexpr Menu kSalesMenu{"VERKAUF", kSalesItems};

constexpr MenuEntry kAccountingItems[] = {
    {"FI11 Kreditorenrechnungen anzeigen  ", supplierInvoicesScreen},
    {"FI12 Kreditorenrechnungen begleichen", supplierInvoicePayment},
    {"FI13 Debitorenrechnungen anzeigen   ", customerInvoicesScreen},
    {kDirectSelection, directSelection},
};
constexpr Menu kAccountingMenu{"RECHNUNGSWESEN", kAccountingItems};

constexpr MenuEntry kBankItems[] = {
    {"FI21 Kredit aufnehmen", takeCreditScreen},
    {"FI22 Kredit tilgen   ", repayCreditScreen},
    {kDirectSelection, directSelection},
};
// Titles are for display and may repeat: kFinanceMenu carries this one too. Lookup goes by the
// codes in the entries.
constexpr Menu kBankMenu{"FINANZEN", kBankItems};

constexpr MenuEntry kSharesAndCurrenciesItems[] = {
    {"FI31 Aktienbestand anzeigen ", shareHoldingsScreen},
    {"FI32 Aktien kaufen          ", buySharesScreen},
    {"FI33 Aktien verkaufen       ", sellSharesScreen},
    {"FI34 Devisenbestand anzeigen", currencyHoldingsScreen},
    {"FI35 Devisen kaufen         ", buyCurrencyScreen},
    {"FI36 Devisen verkaufen      ", sellCurrencyScreen},
    {kDirectSelection, directSelection},
};
constexpr Menu kSharesAndCurrenciesMenu{"AKTIEN & DEVISEN", kSharesAndCurrenciesItems};

constexpr MenuEntry kFinanceItems[] = {
    {"FI10 Rechnungswesen   ", [](Game& g) { runSubjectMenu(g, kAccountingMenu); }},
    {"FI20 Bank             ", [](Game& g) { runSubjectMenu(g, kBankMenu); }},
    {"FI30 Aktien & Devisen ", [](Game& g) { runSubjectMenu(g, kSharesAndCurrenciesMenu); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kFinanceMenu{"FINANZEN", kFinanceItems};

constexpr MenuEntry kProductionItems[] = {
    {"PR10 Produktionsmenge    ",
     [](Game& g) {
         runLocationChooser(
             g, {"Produktionsmenge ändern", "STANDORT", 6, "DIREKT", productionPlanning});
     }},
    {"PR20 Produktionsübersicht", productionOverview},
    {kDirectSelection, directSelection},
};
constexpr Menu kProductionMenu{"PRODUKTION", kProductionItems};

constexpr MenuEntry kPersonnelItems[] = {
    {"PE10 Arbeiter einstellen",
     [](Game& g) { runLocationChooser(g, standortChooser("Personal einstellen", hireWorkers)); }},
    {"PE20 Arbeiter entlassen ",
     [](Game& g) { runLocationChooser(g, standortChooser("Personal entlassen", dismissWorkers)); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kPersonnelMenu{"PERSONAL", kPersonnelItems};

// Renting, terminating, buying and selling go through the item chooser, which hands over the
// facility kind and is shown again afterwards; AN50 takes no kind and is called directly.
constexpr MenuEntry kFacilitiesItems[] = {
    {"AN10 Anlagen mieten             ",
     [](Game& g) { runItemChooser(g, facilityChooser("ANLAGEN MIETEN", facilityRental)); }},
    {"AN20 Anlagenmietvertrag kündigen",
     [](Game& g) {
         runItemChooser(g, facilityChooser("ANLAGENMIETVERTRAG KÜNDIGEN", rentalTermination));
     }},
    {"AN30 Anlagen kaufen             ",
     [](Game& g) { runItemChooser(g, facilityChooser("ANLAGEKAUF", facilityPurchase)); }},
    {"AN40 Anlagen verkaufen          ",
     [](Game& g) { runItemChooser(g, facilityChooser("ANLAGEVERKAUF", facilitySale)); }},
    {"AN50 Anlagenübersicht           ", facilityOverview},
    {kDirectSelection, directSelection},
};
constexpr Menu kFacilitiesMenu{"ANLAGEN", kFacilitiesItems};

constexpr MenuEntry kMiscellaneousItems[] = {
    {"SO10 Zeitverschiebung", timeShift},         {"SO20 Versicherungen  ", insuranceScreen},
    {"SO30 Krisengebiete   ", crisisAreasScreen}, {"SO40 Spenden         ", donationScreen},
    {kDirectSelection, directSelection},
};
constexpr Menu kMiscellaneousMenu{"SONSTIGES", kMiscellaneousItems};

// A successful load leaves this menu by JumpToMainMenu, so the loop in runSubjectMenu is not
// resumed. SY40 opens from the menu as usual; its false flag just hides the code from
// menuCodeTarget and menuCodes.
constexpr MenuEntry kSystemItems[] = {
    {"SY10 Neues Spiel         ", confirmNewGame},
    {"SY20 Spielstand laden    ", loadGameScreen},
    {"SY30 Spielstand speichern", saveGameScreen},
    // SY40 has no code of its own: "exit" is direct selection's way out.
    {"SY40 Spielende           ", endProgram, false},
    {"SY50 Optionen            ", optionsScreen},
    {kDirectSelection, directSelection},
};
constexpr Menu kSystemMenu{"SYSTEM", kSystemItems};

// Ten subject menus and direct selection make eleven entries, the number drawMainMenuScreen and
// the key loop count on. The order here is the order on the screen, and mainMenu picks the entry
// by position.
constexpr MenuEntry kMainItems[] = {
    {"EI00 Einkauf   ", [](Game& g) { runSubjectMenu(g, kPurchasingMenu); }},
    {"LA00 Lager     ", [](Game& g) { runSubjectMenu(g, kWarehouseMenu); }},
    {"TR00 Transport ", [](Game& g) { runSubjectMenu(g, kTransportMenu); }},
    {"VE00 Verkauf   ", [](Game& g) { runSubjectMenu(g, kSalesMenu); }},
    {"FI00 Finanzen  ", [](Game& g) { runSubjectMenu(g, kFinanceMenu); }},
    {"PR00 Produktion", [](Game& g) { runSubjectMenu(g, kProductionMenu); }},
    {"PE00 Personal  ", [](Game& g) { runSubjectMenu(g, kPersonnelMenu); }},
    {"AN00 Anlagen   ", [](Game& g) { runSubjectMenu(g, kFacilitiesMenu); }},
    {"SO00 Sonstiges ", [](Game& g) { runSubjectMenu(g, kMiscellaneousMenu); }},
    {"SY00 System    ", [](Game& g) { runSubjectMenu(g, kSystemMenu); }},
    {kDirectSelection, directSelection},
};
constexpr Menu kMainMenu{"HAUPTMENU", kMainItems};

// Every menu a code can lead into. A menu's own code ("ei00") is its entry in the
// menu above it.
constexpr std::array kCodedMenus = {
    &kMainMenu,
    &kPurchasingMenu,
    &kPriceListMenu,
    &kOrderMenu,
    &kCancellationMenu,
    &kOpenOrdersMenu,
    &kWarehouseMenu,
    &kTransportMenu,
    &kSalesMenu,
    &kFinanceMenu,
    &kAccountingMenu,
    &kBankMenu,
    &kSharesAndCurrenciesMenu,
    &kProductionMenu,
    &kPersonnelMenu,
    &kFacilitiesMenu,
    &kMiscellaneousMenu,
    &kSystemMenu,
};

// runSubjectMenu fills ui.menuItem up to the number of entries without a check of its own; this
// one, made at compile time, sets the bound. It sees only menus listed in kCodedMenus, so a new
// menu belongs in that list for its size as well as for its codes.
constexpr bool everyMenuFitsTheWidget() {
    for (const Menu* menu : kCodedMenus)
        if (menu->entries.size() > static_cast<std::size_t>(ScreenKit::kMenuItems)) return false;
    return true;
}
static_assert(everyMenuFitsTheWidget(), "the menu widget shows at most eleven entries");

}  // namespace

const Menu& mainMenuTable() {
    return kMainMenu;
}

// Goes through the menus in the order of kCodedMenus and takes the first match. "ei23" is passed
// over in the main, purchasing and price list menus and found in kOrderMenu, which gives the
// lambda for machine orders. A code in capitals, of another length or without an entry yields
// nullptr, and the caller has to test for that before calling the result.
Screen menuCodeTarget(std::string_view code) {
    for (const Menu* menu : kCodedMenus)
        for (const MenuEntry& entry : menu->entries)
            if (entry.directCode && entryHasCode(entry.text, code)) return entry.open;
    return nullptr;
}

std::vector<std::string> menuCodes() {
    std::vector<std::string> codes;
    for (const Menu* menu : kCodedMenus)
        for (const MenuEntry& entry : menu->entries) {
            if (!entry.directCode || entry.text.size() < 4) continue;
            std::string code(entry.text.substr(0, 4));
            for (char& c : code)
                if (isUpper(c)) c = static_cast<char>(c - 'A' + 'a');
            // The same test as in menuCodeTarget keeps the list and the lookup in step.
            // "DIREKTWAHL" gives the candidate "dire", which has no digits and is left out, so
            // direct selection adds nothing although its flag is true.
            if (entryHasCode(entry.text, code)) codes.push_back(code);
        }
    return codes;
}

void runSubjectMenu(Game& g, const Menu& menu) {
    auto& ui = g.ui;
    const int count = static_cast<int>(menu.entries.size());
    for (;;) {
        ui.drawPageHeader();
        // Filled again on each pass, since a submenu opened from here has put its own texts into
        // the same ui.menuItem. Items count from 1, entries from 0.
        for (int i = 1; i <= count; ++i) ui.menuItem[i] = cp437(menu.entries[i - 1].text);
        const int k = runMenu(ui, count, 10, 5, cp437(menu.title));
        if (k == 0) return;
        // An exception from the screen, such as JumpToMainMenu, passes through this loop and any
        // menus around it, so all nested menus are left at once.
        menu.entries[static_cast<std::size_t>(k - 1)].open(g);
    }
}
