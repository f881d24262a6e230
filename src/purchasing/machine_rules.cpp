#include "purchasing/machine_rules.h"

#include "sim/day_rules.h"
#include "state/money.h"

double machineInvoiceAmount(const GameState& s, int location, int slot, int count) {
    const int product = s.factoryProduct[location][slot];
    return toLocal(s, location, count * s.machinePrice[product]);
}

int machineRoom(const GameState& s, int location, int slot) {
    return kMaxFactoryFigure - s.factoryMachines[location][slot];
}

MachineRefusal orderMachines(GameState& s, int location, int slot, int count) {
    if (count != 0 && !payableSlotFree(s)) return MachineRefusal::PayablesFull;
    if (!isFactory(s, location, slot)) return MachineRefusal::NoSuchFactory;
    if (count < 0) return MachineRefusal::NegativeCount;
    if (count > machineRoom(s, location, slot)) return MachineRefusal::TooManyMachines;
    if (count == 0) return MachineRefusal::None;
    Payable invoice;
    invoice.kind = kPayableMachines;
    invoice.invoiceDay = s.dayNumber;
    invoice.skontoDay = daysAhead(s.dayNumber, 10);
    invoice.dueDay = daysAhead(s.dayNumber, 30);
    invoice.currency = static_cast<uint8_t>(location);
    invoice.amount = machineInvoiceAmount(s, location, slot, count);
    invoice.skontoPercent = 2.0;
    appendRecord(s.payables, s.payableCount, invoice);
    s.factoryMachines[location][slot] =
        static_cast<int16_t>(s.factoryMachines[location][slot] + count);
    return MachineRefusal::None;
}
