#pragma once

#include <cstdint>
#include <optional>

// The cursor keys as every menu and list of the game reads them, below both
// the menu widget (ui/screen_kit) and the lists (ui/list_cursor).

// The two rules by which a cursor meets the ends of a list: menus and the sales
// conditions wrap around; the factory chooser and the finance lists stop.
enum class CursorEnds { Wrap, Stop };

// The cursor keys of every list: Home and End jump to the ends, Up and Down move by one
// and wrap or stop at the ends. The new selection in first..last, or nothing for a key
// that is no cursor key.
std::optional<int> movedCursor(uint8_t key, int sel, int first, int last, CursorEnds ends);
