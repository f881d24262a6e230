#pragma once

#include <string>
#include <vector>

#include "sim/news.h"
#include "text/screen_text.h"

// Collects what the simulation tells the player, as UTF-8, in the order it is told.
struct NewsLog : News {
    std::vector<std::string> texts;
    int capitalChanges = 0;
    void tell(const ScreenText& text) override { texts.push_back(utf8FromCp437(text)); }
    void capitalChanged() override { ++capitalChanges; }
};
