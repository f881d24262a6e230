/*
 * Prices and books machine orders. orderMachines() runs all its checks before it touches the
 * state, so a refused order changes nothing.
 */
#include "purchasing/machine_rules.h"

#include "state/money.h"

double machineInvoiceAmount(const GameState& s, int location, int slot, int count) {
    const int product = s.factoryProduct[location][slot];
    // The list price is in ECU; toLocal() converts the whole sum, not the single price.
    return toLocal(s, location, count * s.machinePrice[product]);
}

int machineRoom(const GameState& s, int location, int slot) {
    return kMaxFactoryFigure - s.factoryMachines[location][slot];
}

MachineRefusal orderMachines(GameState& s, int location, int slot, int count) {
    if (count != 0 && !payableSlotFree(s)) return MachineRefusal::PayablesFull;
    // Must precede machineRoom(), which uses the slot as an index unchecked.
    if (!isFactory(s, location, slot)) return MachineRefusal::NoSuchFactory;
    if (count < 0) return MachineRefusal::NegativeCount;
    if (count > machineRoom(s, location, slot)) return MachineRefusal::TooManyMachines;
    if (count == 0) return MachineRefusal::None;
    appendRecord(s.payables, s.payableCount,
                 supplierInvoice(s, kPayableMachines, location,
                                 machineInvoiceAmount(s, location, slot, count), 2.0));
    // The sum is an int; the room check above keeps it within the 16-bit field.
    s.factoryMachines[location][slot] =
        static_cast<int16_t>(s.factoryMachines[location][slot] + count);
    return MachineRefusal::None;
}
