/*
 * Reads and switches the insurance flags and books donations. Both insuranceFlag overloads go
 * through flagOf, whose State is deduced as const or not.
 */
#include "services/service_rules.h"

namespace {

// One table of flags for the writer and the reader.
template <class State>
auto& flagOf(State& s, Insurance which) {
    switch (which) {
        case Insurance::Theft:
            return s.theftInsurance;
        case Insurance::Fire:
            return s.fireInsurance;
        case Insurance::Transport:
            break;
    }
    return s.transportInsurance;
}

}  // namespace

uint8_t& insuranceFlag(GameState& s, Insurance which) {
    return flagOf(s, which);
}

uint8_t insuranceFlag(const GameState& s, Insurance which) {
    return flagOf(s, which);
}

void toggleInsurance(GameState& s, Insurance which) {
    uint8_t& flag = insuranceFlag(s, which);
    // Any value other than 1 counts as off and becomes 1.
    flag = flag == 1 ? 0 : 1;
}

void donate(GameState& s, double amount) {
    if (amount <= 0) return;
    s.capital -= amount;
    s.donationsMonth += amount;
    // Exactly 50000 ECU leaves the image as it is.
    if (amount > kImageDonation) changeCompanyImage(s, 1);
}
