#pragma once

struct Game;

// VE30: the advertising budget of every location.
void advertisingScreen(Game& g);
// VE40: the sales price of every saleable good.
void salesPricesScreen(Game& g);
// VE50: payment term, skonto rate and skonto period.
void paymentTermsScreen(Game& g);
