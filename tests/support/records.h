#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "state/game_state.h"

// Records as tests put them into a state: the fields a test cares about, the rest at
// plain values. Each appends to its list and fails the test when the list is full.

inline void addCrisis(GameState& s, int location, int town) {
    ASSERT_LT(s.crisisCount, kCrisisSlots);
    ++s.crisisCount;
    s.crisisLocation[s.crisisCount] = static_cast<int16_t>(location);
    s.crisisCity[s.crisisCount] = static_cast<int16_t>(town);
}

inline void addInquiry(GameState& s, int location, int goods, int quantity) {
    CustomerInquiry q;
    q.location = static_cast<uint8_t>(location);
    q.goods = static_cast<uint8_t>(goods);
    q.quantity = static_cast<int16_t>(quantity);
    ASSERT_TRUE(appendRecord(s.inquiries, s.inquiryCount, q));
}

inline CustomerOrder makeCustomerOrder(int location, int goods, int customer, int quantity = 10,
                                       DayNumber dueDay = 40, double unitPrice = 100.0) {
    CustomerOrder o;
    o.location = static_cast<uint8_t>(location);
    o.goods = static_cast<uint8_t>(goods);
    o.customer = static_cast<int16_t>(customer);
    o.quantity = static_cast<int16_t>(quantity);
    o.dueDay = dueDay;
    o.unitPrice = unitPrice;
    return o;
}

inline void addCustomerOrder(GameState& s, int location, int goods, int customer, int quantity = 10,
                             DayNumber dueDay = 40, double unitPrice = 100.0) {
    ASSERT_TRUE(
        appendRecord(s.customerOrders, s.customerOrderCount,
                     makeCustomerOrder(location, goods, customer, quantity, dueDay, unitPrice)));
}

// A supplier order as the order form books one at the VAT of a new game (14 %): the
// unit price without VAT, the invoice total with it, both in the supplier's currency.
inline PurchaseOrder makePurchaseOrder(int location, int item, int quantity, int deliveryDay,
                                       double invoiceTotalLocal) {
    PurchaseOrder o;
    o.location = static_cast<uint8_t>(location);
    o.item = static_cast<uint8_t>(item);
    o.quantity = static_cast<int16_t>(quantity);
    o.deliveryDay = static_cast<DayNumber>(deliveryDay);
    o.unitPriceLocal = invoiceTotalLocal / 1.14 / quantity;
    o.invoiceTotalLocal = invoiceTotalLocal;
    return o;
}

inline Transport makeTransport(int goodsKind, int item, int destination, int quantity,
                               int arrivalDay = 30) {
    Transport t;
    t.goodsKind = static_cast<uint8_t>(goodsKind);
    t.item = static_cast<uint8_t>(item);
    t.destination = static_cast<uint8_t>(destination);
    t.quantity = static_cast<int16_t>(quantity);
    t.arrivalDay = static_cast<DayNumber>(arrivalDay);
    return t;
}

inline void addTransport(GameState& s, int goodsKind, int item, int destination, int quantity,
                         DayNumber arrivalDay = 30) {
    ASSERT_TRUE(appendRecord(s.transports, s.transportCount,
                             makeTransport(goodsKind, item, destination, quantity, arrivalDay)));
}

inline void addPayable(GameState& s, int kind, int currency, double amount, DayNumber invoiceDay,
                       int skontoDays = 10, int dueDays = 30, double skontoPercent = 3.0) {
    Payable p;
    p.kind = static_cast<int16_t>(kind);
    p.invoiceDay = invoiceDay;
    p.skontoDay = static_cast<DayNumber>(invoiceDay + skontoDays);
    p.dueDay = static_cast<DayNumber>(invoiceDay + dueDays);
    p.currency = static_cast<uint8_t>(currency);
    p.amount = amount;
    p.skontoPercent = skontoPercent;
    ASSERT_TRUE(appendRecord(s.payables, s.payableCount, p));
}

// Fills the supplier invoices to capacity with small ones that fall due far ahead.
inline void fillPayables(GameState& s) {
    Payable p;
    p.kind = kPayableFacility;
    p.currency = 1;
    p.amount = 1;
    p.dueDay = 30000;
    while (appendRecord(s.payables, s.payableCount, p)) {
    }
}

// A supplier invoice as the game books one: dated `day`, with skonto for ten days and
// due after thirty, in the currency of `currency`.
inline void expectSupplierInvoice(const Payable& p, int kind, DayNumber day, int currency,
                                  double amount, double skontoPercent) {
    EXPECT_EQ(p.kind, kind);
    EXPECT_EQ(p.invoiceDay, day);
    EXPECT_EQ(p.skontoDay, day + 10);
    EXPECT_EQ(p.dueDay, day + 30);
    EXPECT_EQ(p.currency, currency);
    EXPECT_NEAR(p.amount, amount, 1e-6);
    EXPECT_DOUBLE_EQ(p.skontoPercent, skontoPercent);
}

inline Receivable makeReceivable(int currency, double amount, DayNumber invoiceDay, int skontoDays,
                                 int dueDays, double skontoPercent) {
    Receivable r;
    r.invoiceDay = invoiceDay;
    r.skontoDay = static_cast<DayNumber>(invoiceDay + skontoDays);
    r.dueDay = static_cast<DayNumber>(invoiceDay + dueDays);
    r.currency = static_cast<uint8_t>(currency);
    r.amount = amount;
    r.skontoPercent = skontoPercent;
    return r;
}

inline void addReceivable(GameState& s, int currency, double amount, DayNumber invoiceDay,
                          int skontoDays, int dueDays, double skontoPercent) {
    ASSERT_TRUE(appendRecord(
        s.receivables, s.receivableCount,
        makeReceivable(currency, amount, invoiceDay, skontoDays, dueDays, skontoPercent)));
}
