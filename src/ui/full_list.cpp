#include "ui/full_list.h"

#include <string>

#include "state/text.h"
#include "ui/screen_kit.h"

namespace {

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
    ui.beep();
    ui.drawWindow(10, 11, 70, 13);
    ui.setAlertColour();
    ui.writeCentred(1, 80, 12,
                    cp437(std::string("Die Liste der ") + listName(list) + " ist voll!!!"));
    ui.setNormalColour();
    ui.waitForSpace();
}
