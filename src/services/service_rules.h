#pragma once

#include <cstdint>

#include "state/game_state.h"

// The three insurances in the order the insurance screen lists them.
enum class Insurance { Theft = 1, Fire = 2, Transport = 3 };

uint8_t& insuranceFlag(GameState& s, Insurance which);
uint8_t insuranceFlag(const GameState& s, Insurance which);

// Takes out or cancels an insurance; nothing is charged or refunded for the switch.
void toggleInsurance(GameState& s, Insurance which);

// Donations above this many ECU raise the company's image by one.
constexpr double kImageDonation = 50000;

// Gives `amount` ECU away, whatever the capital.
void donate(GameState& s, double amount);
