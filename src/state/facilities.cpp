#include "state/facilities.h"

double facilityPrice(const GameState& s, int location, int kind) {
    return s.facilityBasePrice[kind] * s.locationCostFactor[location];
}

double facilityRent(const GameState& s, int location, int kind) {
    return facilityPrice(s, location, kind) / 100;
}

bool isStore(int kind) {
    return kind == kRawMaterialStore || kind == kTradeGoodsStore || kind == kFinishedGoodsStore;
}

GoodsClass storedClass(int storeKind) {
    for (GoodsClass cls : kGoodsClasses)
        if (storeKindOf(cls) == storeKind) return cls;
    return GoodsClass::RawMaterial;
}
