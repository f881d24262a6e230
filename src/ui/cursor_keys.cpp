/*
 * Works from its arguments alone and stores nothing; an empty result lets the caller tell a
 * foreign key from a cursor that Stop holds at an end.
 */
#include "ui/cursor_keys.h"

#include "platform/key_codes.h"

std::optional<int> movedCursor(uint8_t key, int sel, int first, int last, CursorEnds ends) {
    const bool wrap = ends == CursorEnds::Wrap;
    switch (key) {
        case Key::Home:
            return first;
        case Key::End:
            return last;
        case Key::Up:
            return sel > first ? sel - 1 : (wrap ? last : first);
        case Key::Down:
            return sel < last ? sel + 1 : (wrap ? first : last);
        default:
            return std::nullopt;
    }
}
