#pragma once

#include <vector>

#include "text/screen_text.h"
#include "ui/screen_kit.h"

// A window as the layouts give it: corners (x1, y1) and (x2, y2).
struct WindowBox {
    int x1, y1, x2, y2;
};

// The message window most refusals use.
constexpr WindowBox kMessageWindow{10, 11, 70, 13};

// A refusal with its reason: the error beep, the window, the reason centred on `row`
// in blinking Alert, then the pause for Space. The caller changes nothing.
void refuse(ScreenKit& ui, const ScreenText& reason, int row = 12,
            const WindowBox& window = kMessageWindow);
// The same with the reason centred between the window's inner columns, as the
// messages of empty lists are ("ES SIND KEINE … VORHANDEN!!!").
void refuseInWindow(ScreenKit& ui, const ScreenText& reason,
                    const WindowBox& window = kMessageWindow);
// The same without a window, over whatever the screen shows.
void refuseInPlace(ScreenKit& ui, const ScreenText& reason, int row = 12);

// A message that is no refusal: the text centred on `row` in Normal inside the window,
// then the pause for Space. No beep.
void tell(ScreenKit& ui, const ScreenText& text, int row = 12,
          const WindowBox& window = kMessageWindow);

// A message of a heading and some lines, each centred on the screen: the window keeps
// its bottom edge on `bottom` between columns x1 and x2 and grows upwards with the
// lines. The heading in `headingRole`, the lines in Normal, then the pause for Space.
// A failure (the heading in Alert) beeps first.
struct GrowingWindow {
    int x1, x2, bottom;
};
void tellLines(ScreenKit& ui, const GrowingWindow& window, const ScreenText& heading,
               Role headingRole, const std::vector<ScreenText>& lines);

// "SIND SIE SICHER [J/N]???": the error beep, the window, `what` (if any) on the row
// above the question in Highlight, the question in blinking Alert on `row`, and the
// answer read as readYesNo does. True for J.
bool askSure(ScreenKit& ui, const WindowBox& window, int row, const ScreenText& what = {});
