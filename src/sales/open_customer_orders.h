#pragma once

struct Game;

// VE20 "Offene Aufträge": the accepted customer orders not yet delivered.
void openCustomerOrdersScreen(Game& g);
