#include "state/goods.h"

#include <cassert>

int itemCount(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return kRawMaterials;
        case GoodsClass::TradeGood:
            return kTradeGoods;
        case GoodsClass::Product:
            break;
    }
    return kProducts;
}

int32_t& stockOf(GameState& s, GoodsClass cls, int location, int item) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return s.rawStock[location][item];
        case GoodsClass::TradeGood:
            return s.tradeStock[location][item];
        case GoodsClass::Product:
            break;
    }
    return s.productStock[location][item];
}

int32_t stockOf(const GameState& s, GoodsClass cls, int location, int item) {
    return stockOf(const_cast<GameState&>(s), cls, location, item);
}

int64_t totalStock(const GameState& s, GoodsClass cls, int location) {
    int64_t sum = 0;
    for (int i = 1; i <= itemCount(cls); ++i) sum += stockOf(s, cls, location, i);
    return sum;
}

const ScreenText& itemName(const GameState& s, GoodsClass cls, int item) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return s.rawMaterialName[item];
        case GoodsClass::TradeGood:
            return s.goodsName[kProducts + item];
        case GoodsClass::Product:
            break;
    }
    return s.goodsName[item];
}

int storeKindOf(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return kRawMaterialStore;
        case GoodsClass::TradeGood:
            return kTradeGoodsStore;
        case GoodsClass::Product:
            break;
    }
    return kFinishedGoodsStore;
}

SaleableItem saleableItem(int goods) {
    assert(goods >= 1 && goods <= kGoods);
    if (goods <= kProducts) return {GoodsClass::Product, goods};
    return {GoodsClass::TradeGood, goods - kProducts};
}

int saleableGoodsOf(GoodsClass cls, int item) {
    switch (cls) {
        case GoodsClass::Product:
            return item;
        case GoodsClass::TradeGood:
            return kProducts + item;
        case GoodsClass::RawMaterial:
            break;
    }
    return 0;
}

uint8_t goodsKindOf(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return kTransportRaw;
        case GoodsClass::TradeGood:
            return kTransportTrade;
        case GoodsClass::Product:
            break;
    }
    return kTransportProduct;
}

GoodsClass goodsClassOfKind(uint8_t kind) {
    if (kind == kTransportRaw) return GoodsClass::RawMaterial;
    if (kind == kTransportTrade) return GoodsClass::TradeGood;
    return GoodsClass::Product;
}

OrderBook orderBook(GameState& s, GoodsClass cls) {
    assert(cls != GoodsClass::Product);
    if (cls == GoodsClass::RawMaterial)
        return {s.rawOrders.slot.data(), s.rawOrderCount, kRawOrderCapacity};
    return {s.tradeOrders.slot.data(), s.tradeOrderCount, kTradeOrderCapacity};
}

int orderCount(const GameState& s, GoodsClass cls) {
    return cls == GoodsClass::RawMaterial ? s.rawOrderCount : s.tradeOrderCount;
}

const PurchaseOrder& orderAt(const GameState& s, GoodsClass cls, int i) {
    return cls == GoodsClass::RawMaterial ? s.rawOrders[i] : s.tradeOrders[i];
}

bool insertPurchaseOrder(GameState& s, GoodsClass cls, const PurchaseOrder& order) {
    OrderBook book = orderBook(s, cls);
    if (book.count >= book.capacity) return false;
    int at = book.count + 1;
    while (at > 1 && book[at - 1].deliveryDay > order.deliveryDay) {
        book[at] = book[at - 1];
        --at;
    }
    book[at] = order;
    ++book.count;
    return true;
}
