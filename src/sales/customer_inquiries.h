#pragma once

struct Game;

// VE10 "Auftragseingänge bearbeiten": answer the day's customer inquiries with offers.
void customerInquiriesScreen(Game& g);
