#pragma once

#include "text/screen_text.h"
#include "ui/screen_kit.h"

// Labels in Highlight and values in Normal, the way every window of the game shows
// its figures.
inline void writeLabel(ScreenKit& ui, int x, int y, const ScreenText& text) {
    ui.writeAt(x, y, text, Style::Highlight);
}

inline void writeValue(ScreenKit& ui, int x, int y, const ScreenText& text) {
    ui.writeAt(x, y, text, Style::Normal);
}

// A label and right after it its value in Normal.
inline void writeLabelled(ScreenKit& ui, int x, int y, const ScreenText& label,
                          const ScreenText& value, Style labelStyle = Style::Highlight) {
    ui.writeAt(x, y, label, labelStyle);
    writeValue(ui, x + label.width(), y, value);
}

// A text right-aligned in `width` cells (a longer one keeps all its cells).
inline ScreenText rightAligned(const ScreenText& text, int width) {
    if (text.width() >= width) return text;
    return ScreenText::ascii(std::string(static_cast<std::size_t>(width - text.width()), ' ')) +
           text;
}
