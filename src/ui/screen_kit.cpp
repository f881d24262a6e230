#include "ui/screen_kit.h"

ScreenKit::ScreenKit(GameState& state, Console& console) : state_(state), console_(console) {}
