#pragma once

#include <functional>

#include "state/game_state.h"
#include "text/screen_text.h"
#include "ui/number_prompt.h"
#include "ui/screen_kit.h"

// The entry that ends every menu and chooser.
ScreenText directSelectionEntry();  // "DIREKTWAHL"

// A menu of names 1..count followed by one last entry (usually "DIREKTWAHL"), in the
// menu widget at (x, y). Returns 0 after Escape, 1..count for a name, count + 1 for
// the last entry. `beforeMenu` draws what the menu is shown beside (an offer panel).
struct NameMenu {
    ScreenText title;
    int count = 0;
    std::function<ScreenText(int)> name;
    int x = 10, y = 5;
    ScreenText lastEntry = directSelectionEntry();
    std::function<void()> beforeMenu;
};
int chooseFromMenu(ScreenKit& ui, const NameMenu& menu);

// The eight locations as such a menu.
NameMenu locationMenu(const GameState& s, ScreenText title, int y = 6);
constexpr int kLocationMenuLast = kLocations + 1;  // the entry after Moskau

// What the factory chooser shows beside each factory.
enum class FactoryFigure { Workers, Machines, DailyOutput };

// The factories of a location in a window (15, 8)-(65, 16): "Werk f: product" at
// column 16, the figure right-aligned in 5 characters at column 45, the cursor line in
// Normal. Home, End, Up and Down (stopping at the ends) move; Return chooses. Escape
// does not leave: the caller offers the chooser only where a factory exists. Row 25 is
// cleared of the help a menu left there.
// Returns the chosen slot.
int factoryChooser(ScreenKit& ui, const GameState& s, int location, FactoryFigure figure);

// The row a factory's line takes in the chooser: fields beside it go there.
inline int factoryRow(int slot) {
    return slot + 8;
}

// The number typed for a chosen factory (hired, ordered or planned): `question`, if
// any, centred on row 25, then five digits in Secondary on the factory's line at
// column 55, asked until they meet the rules. An empty entry counts as 0.
int readFactoryQuantity(ScreenKit& ui, int slot, const ScreenText& question,
                        const QuantityRules& rules);
