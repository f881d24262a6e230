#pragma once

struct Game;

// The day's news events, drawn and applied; each shown as a news message.
void runDailyEvents(Game& g);
