#pragma once

struct Game;

// Replaces the customer inquiries with the day's new ones.
void generateDailyInquiries(Game& g);
