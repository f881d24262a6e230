/*
 * Builds a heavily loaded game state and keeps it loaded, so that code under test meets long
 * lists. The record makers draw orders and transports that fit the current day, rates and prices;
 * keepBusy tops the lists up with them, and setUpBusyCompany starts a game, fills facilities,
 * stocks and invoices and then calls keepBusy once. The draws come from the generator the caller
 * passes, and their order matters: adding or moving one changes the records that follow.
 */
#pragma once

// A company with business at every location, set up directly in the state, and a
// stand-in player who keeps it busy. Header-only: the benchmarks use it too.

#include <algorithm>

#include "platform/rng.h"
#include "state/game_state.h"
#include "state/goods.h"
#include "state/money.h"
#include "state/new_game.h"

namespace busy {

// Narrows without a range check, so the caller must pass a value that fits.
inline int16_t i16(int v) {
    return static_cast<int16_t>(v);
}
inline uint8_t u8(int v) {
    return static_cast<uint8_t>(v);
}

// Needs supplier prices and exchange rates already in the state, as the order fixes its local
// price from both. The + 1 on location and item turns a draw into an index of tables that count
// from 1.
inline PurchaseOrder purchaseOrder(const GameState& s, Rng& rng, bool raw) {
    PurchaseOrder o;
    o.location = u8(rng.random(kLocations) + 1);
    o.item = u8(rng.random(raw ? kRawMaterials : kTradeGoods) + 1);
    o.quantity = i16(rng.random(400) + 50);
    o.deliveryDay = static_cast<DayNumber>(s.dayNumber + 1 + rng.random(60));
    const double ecu =
        raw ? s.supplierRawPrice[o.location][o.item] : s.supplierTradePrice[o.location][o.item];
    o.unitPriceLocal = ecu * s.exchangeRate[o.location];
    // VAT goes on top of the goods value: 100 units at 50 with a rate of 14 give 50 x 100 x 114 /
    // 100 = 5700.
    o.invoiceTotalLocal = o.unitPriceLocal * o.quantity * (100 + s.vatRate) / 100;
    return o;
}

inline Transport transport(const GameState& s, Rng& rng) {
    Transport t;
    t.destination = u8(rng.random(kLocations) + 1);
    t.goodsKind = u8(rng.random(3) + 1);
    // The kind must be drawn before the item because it picks the range; the two kinds other than
    // raw materials share a range of 4.
    t.item = u8(rng.random(t.goodsKind == kTransportRaw ? kRawMaterials : 4) + 1);
    t.quantity = i16(rng.random(300) + 10);
    t.arrivalDay = static_cast<DayNumber>(s.dayNumber + 1 + rng.random(30));
    return t;
}

inline CustomerOrder customerOrder(const GameState& s, Rng& rng) {
    CustomerOrder o;
    o.location = u8(rng.random(kLocations) + 1);
    o.goods = u8(rng.random(kGoods) + 1);
    o.customer = i16(rng.random(kCustomerTowns) + 1);
    o.quantity = i16(rng.random(400) + 10);
    o.dueDay = static_cast<DayNumber>(s.dayNumber + 1 + rng.random(40));
    o.unitPrice = s.salesPrice[o.goods];
    return o;
}

// What a diligent player does each day: orders more, ships goods, takes orders and
// pays invoices when they pile up. Returns the number of records it added.
inline int keepBusy(GameState& s, Rng& rng) {
    int added = 0;
    // Each loop fills its list to a fixed level and adds nothing to a list already there. It ends
    // because the insertion raises the count, so a level must stay within the capacity of its
    // list.
    while (s.rawOrderCount < 300) {
        insertPurchaseOrder(s, GoodsClass::RawMaterial, purchaseOrder(s, rng, true));
        ++added;
    }
    while (s.tradeOrderCount < 150) {
        insertPurchaseOrder(s, GoodsClass::TradeGood, purchaseOrder(s, rng, false));
        ++added;
    }
    while (s.transportCount < 60) {
        appendRecord(s.transports, s.transportCount, transport(s, rng));
        ++added;
    }
    while (s.customerOrderCount < 60) {
        appendRecord(s.customerOrders, s.customerOrderCount, customerOrder(s, rng));
        ++added;
    }
    // Invoices are paid only when the list is nearly full, so it is full now and then.
    if (s.payableCount >= kPayableCapacity) {
        while (s.payableCount > 70) {
            const Payable& p = s.payables[1];
            // The payment is booked before the removal because p refers to slot 1, which the
            // removal changes. The full amount is paid, with no Skonto taken off.
            s.capital -= toEcu(s, p.currency, p.amount);
            removeRecord(s.payables, s.payableCount, 1);
        }
    }
    return added;
}

// The game must start first, since the rates it sets are used for the currencies and invoices
// below. Facilities and stocks are written straight into the state, so they cost no capital.
inline void setUpBusyCompany(GameState& s, Rng& rng) {
    startNewGame(s, rng);
    s.companyName = "Busy AG"_cp;
    s.showMessages = 0;
    s.mainMenuActive = 0;
    for (int l = 1; l <= kLocations; ++l) {
        s.rentedFacilities[l][kPurchasingOffice] = 1;
        s.rentedFacilities[l][kSalesOffice] = 1;
        s.rentedFacilities[l][kRawMaterialStore] = 2;
        s.ownedFacilities[l][kRawMaterialStore] = static_cast<int8_t>(l % 2);
        s.rentedFacilities[l][kTradeGoodsStore] = 1;
        s.rentedFacilities[l][kFinishedGoodsStore] = 2;
        // Location 3 gets 1 + 3 % 4 = 4 factories, three rented and one owned; location 4 gets a
        // single owned one. Rented and owned buildings together match the factory slots filled
        // below.
        const int factories = 1 + l % 4;
        s.rentedFacilities[l][kProductionBuilding] = static_cast<int8_t>(factories - 1);
        s.ownedFacilities[l][kProductionBuilding] = 1;
        for (int f = 1; f <= factories; ++f) {
            s.factoryProduct[l][f] = i16((l + f) % kProducts + 1);
            s.factoryWorkers[l][f] = 10;
            s.factoryMachines[l][f] = 8;
            s.factoryDailyOutput[l][f] = i16(20 + 10 * f);
        }
        for (int m = 1; m <= kRawMaterials; ++m) s.rawStock[l][m] = 1200;
        for (int k = 1; k <= kTradeGoods; ++k) s.tradeStock[l][k] = 600;
        for (int p = 1; p <= kProducts; ++p) s.productStock[l][p] = 700;
        s.advertisingBudget[l] = 20000;
        if (!isEcuLocation(l)) s.currencyHolding[l] = 1000 * s.exchangeRate[l];
    }
    for (int g = 1; g <= kGoods; ++g) s.salesPrice[g] = 1000 + 100 * g;
    s.paymentTermDays = 20;
    s.skontoDays = 7;
    s.skontoRate = 2;
    s.theftInsurance = 1;
    s.fireInsurance = 1;
    s.bankCredit = 2000000;
    for (int c = 1; c <= kListedCompanies; c += 3) s.sharesHeld[c] = 10;
    for (int i = 0; i < 40; ++i) {
        Payable p;
        p.kind = kPayableRawMaterials;
        p.currency = u8(i % kLocations + 1);
        p.invoiceDay = 1;
        p.dueDay = static_cast<DayNumber>(i % 3 == 0 ? 1 : 30);  // some already late
        p.skontoDay = std::min<DayNumber>(10, p.dueDay);         // never after the due day
        p.amount = 5000.0 * s.exchangeRate[p.currency];
        p.skontoPercent = 3;
        appendRecord(s.payables, s.payableCount, p);
    }
    for (int i = 0; i < 30; ++i) {
        Receivable r;
        r.invoiceDay = 1;
        r.currency = u8(i % kLocations + 1);
        // Skonto days run from 2 to 6 and due days start at 10, so the Skonto day comes before the
        // due day for each i.
        r.skontoDay = static_cast<DayNumber>(2 + i % 5);
        r.dueDay = static_cast<DayNumber>(10 + i);
        r.amount = 8000.0 * s.exchangeRate[r.currency];
        r.skontoPercent = 2;
        appendRecord(s.receivables, s.receivableCount, r);
    }
    // This comes last because customer orders copy the sales prices set above.
    keepBusy(s, rng);
}

}  // namespace busy
