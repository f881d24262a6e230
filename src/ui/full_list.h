#pragma once

class ScreenKit;

// The game's lists of fixed capacity, as the player knows them.
enum class GameList {
    RawOrders,
    TradeOrders,
    Transports,
    Inquiries,
    CustomerOrders,
    Payables,
    Receivables,
};

// Refuses an action that would append to a full list: the error beep and the reason
// centred on the screen until the player presses Space. The caller changes nothing.
void refuseFullList(ScreenKit& ui, GameList list);
