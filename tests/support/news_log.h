#pragma once

#include <string>
#include <vector>

#include "sim/day_rules.h"
#include "state/text.h"

// Collects what the day's rules tell the player, as UTF-8.
struct NewsLog : DayNews {
    std::vector<std::string> texts;
    int capitalChanges = 0;
    void news(const std::string& cp437Text) override { texts.push_back(utf8FromCp437(cp437Text)); }
    void capitalChanged() override { ++capitalChanges; }
};
