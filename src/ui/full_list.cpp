/*
 * Turns a GameList value into its German name and shows the sentence built round it through
 * refuse, with that function's default row and window.
 */
#include "ui/full_list.h"

#include <string>

#include "text/screen_text.h"
#include "ui/dialogs.h"

namespace {

// There is no default case: a new GameList value needs its own name here, or the sentence is shown
// without one.
const char* listName(GameList list) {
    switch (list) {
        case GameList::RawOrders:
            return "Rohstoffbestellungen";
        case GameList::TradeOrders:
            return "Handelswarenbestellungen";
        case GameList::Transports:
            return "Transporte";
        case GameList::Inquiries:
            return "Auftragseingänge";
        case GameList::CustomerOrders:
            return "Kundenaufträge";
        case GameList::Payables:
            return "Kreditorenrechnungen";
        case GameList::Receivables:
            return "Debitorenrechnungen";
    }
    return "";
}

}  // namespace

void refuseFullList(ScreenKit& ui, GameList list) {
    refuse(ui, cp437(std::string("Die Liste der ") + listName(list) + " ist voll!!!"));
}
