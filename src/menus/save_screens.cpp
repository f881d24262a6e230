/*
 * Shows the save slots as a list and loads from or saves to the chosen one. Both screens check
 * that there is a place for saves, read the summaries into a SlotList, put the cursor on the
 * newest save and then alternate between drawing the list, chooseRow and a question or message.
 * The list is a snapshot: it is read again only after a failed load. A load that succeeds leaves
 * by exception, not by returning.
 */
#include "menus/save_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/save_service.h"
#include "text/screen_text.h"
#include "ui/dialogs.h"
#include "ui/list_cursor.h"

namespace {

// Rows 1..9 are the player's slots, row 10 the autosave.
constexpr int kRows = kSaveSlots + 1;
constexpr int kAutosaveRow = kRows;
constexpr int kFirstRowY = 10;
constexpr int kLineX = 6;
constexpr int kLineWidth = 69;

// Row and slot numbers agree except for the last row, so g.saves gets a slot from here and never a
// bare row.
int slotOfRow(int row) {
    return row == kAutosaveRow ? kAutosaveSlot : row;
}

// Pads with blanks or cuts. One byte is one column in code page 437, which makes the byte count a
// width.
ScreenText fitted(const ScreenText& text, std::size_t width) {
    std::string bytes = text.bytes();
    bytes.resize(width, ' ');
    return ScreenText::fromCp437(std::move(bytes));
}

// label(4) name(15) date(10) capital(17) saved(16).
ScreenText slotLine(int row, const SlotSummary& slot) {
    ScreenText line = row == kAutosaveRow ? "Auto"_cp : intText(row, 4);
    line += "  "_cp;
    switch (slot.status) {
        case SlotSummary::Status::Free:
            line += "frei"_cp;
            break;
        case SlotSummary::Status::Damaged:
            line += cp437("nicht ladbar: " + slot.error);
            break;
        case SlotSummary::Status::Used:
            line += fitted(slot.companyName, kCompanyNameLength) + "  "_cp +
                    ScreenText::ascii(dateText(slot.dayNumber)) + " "_cp +
                    fittedText(slot.capital, 13, 2) + " ECU  "_cp +
                    ScreenText::ascii(savedAtText(slot.savedAt, slot.utcOffset));
            break;
    }
    // A used slot with a 15-wide name adds up to 4 + 2 + 15 + 2 + 10 + 1 + 13 + 6 + 16 = 69.
    // Shorter lines are filled with blanks, and a long error text is cut here.
    return fitted(line, kLineWidth);
}

ScreenText headerLine() {
    return fitted("  Nr  Firma            Spieldatum       Kapital ECU  gespeichert am"_cp,
                  kLineWidth);
}

struct SlotList {
    std::array<SlotSummary, kRows + 1> slots;  // by row, 1..kRows
    int firstRow = 1;
    int lastRow = kRows;  // saving stops above the autosave row
    int cursor = 1;
};

void readSlots(Game& g, SlotList& list) {
    for (int row = 1; row <= kRows; ++row) list.slots[row] = g.saves.slotSummary(slotOfRow(row));
}

// The newest save among the choosable rows: the one a player most likely wants.
int newestRow(const SlotList& list) {
    int best = list.firstRow;
    // -1 lets a save time of 0 count. Of equal times the upper row wins, and without any used slot
    // the first row stays.
    int64_t newest = -1;
    for (int row = list.firstRow; row <= list.lastRow; ++row) {
        const SlotSummary& s = list.slots[row];
        if (s.status == SlotSummary::Status::Used && s.savedAt > newest) {
            newest = s.savedAt;
            best = row;
        }
    }
    return best;
}

void drawRow(Game& g, const SlotList& list, int row) {
    const bool selected = row == list.cursor;
    g.ui.writeAt(kLineX, kFirstRowY - 1 + row, slotLine(row, list.slots[row]),
                 selected ? Style::Normal : Style::Highlight);
}

void drawSlotScreen(Game& g, const ScreenText& title, const SlotList& list) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader(title);
    ui.drawWindow(4, 7, 76, 20);
    ui.writeAt(kLineX, 8, headerLine(), Style::Highlight);
    for (int row = 1; row <= kRows; ++row) drawRow(g, list, row);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(1, 80, 25,
                    "Spielstand wählen mit [↑] und [↓] und [RETURN] oder ZURÜCK mit [ESCAPE]"_cp);
}

// Moves the cursor until Return (true) or Escape (false), as the menus do.
bool chooseRow(Game& g, SlotList& list) {
    auto& ui = g.ui;
    for (;;) {
        const uint8_t key = ui.readKey();
        const int old = list.cursor;
        if (key == Key::Escape) return false;
        if (key == Key::Return) return true;
        const auto moved =
            movedCursor(key, list.cursor, list.firstRow, list.lastRow, CursorEnds::Wrap);
        if (!moved) {
            ui.beep();
            continue;
        }
        // Set before both rows are drawn: drawRow takes the colour from list.cursor, so the old
        // row turns unselected and the new one selected.
        list.cursor = *moved;
        drawRow(g, list, old);
        drawRow(g, list, list.cursor);
    }
}

// A question over the list: `what` tells what J will do. True for J.
bool confirm(Game& g, const ScreenText& what) {
    return askSure(g.ui, {4, 17, 76, 20}, 19, what);
}

// The folder a failed save or load tried, so the player knows where to look;
// a long path keeps its end.
ScreenText folderLine(Game& g) {
    const auto dir = g.saves.folder();
    if (!dir) return {};
    ScreenText line = cp437("Ordner: " + *dir);
    // "Ordner: ..." is 11 characters long, leaving 58 for the end of the path. A line of 80 is cut
    // from position 80 - 69 + 11 = 22, which gives 11 + 58 = 69.
    if (line.size() > kLineWidth)
        line = "Ordner: ..."_cp + line.substr(line.size() - kLineWidth + 11);
    return line;
}

// A message in a window over the list, ended with Space. A failure names the folder.
void tellOverList(Game& g, const ScreenText& heading, const ScreenText& detail, bool failure) {
    auto& ui = g.ui;
    if (failure) ui.beep();
    std::vector<ScreenText> lines = twoLines(detail, kLineWidth);
    if (failure) {
        if (const ScreenText folder = folderLine(g); !folder.empty()) lines.push_back(folder);
    }
    // The window grows upwards from its fixed lower edge. Two lines give top 16, the heading in 17
    // and the text in 18 and 19; a third, the folder, gives top 15.
    const int top = 18 - static_cast<int>(lines.size());
    ui.drawWindow(4, top, 76, 20);
    if (failure)
        ui.setAlertColour();
    else
        ui.setHighlightColour();
    ui.writeCentred(1, 80, top + 1, heading);
    ui.setNormalColour();
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui.writeCentred(1, 80, top + 2 + static_cast<int>(i), lines[i]);
    ui.waitForSpace();
}

// UTF-8, like every text before it reaches the screen.
std::string slotName(int slot) {
    return slot == kAutosaveSlot ? "Der automatisch gesicherte Spielstand"
                                 : "Spielstand " + std::to_string(slot);
}

// Without a place for saves there is no list to show.
bool saveFolderKnown(Game& g, const ScreenText& title) {
    const auto reason = g.saves.unavailableReason();
    if (!reason) return true;
    g.ui.drawTitledPageHeader(title);
    tellOverList(g, "Spielstände sind nicht verfügbar:"_cp, cp437(*reason), true);
    return false;
}

}  // namespace

// The save is read before the question is asked, so one that cannot be loaded is reported without
// it, and a refusal leaves the running game untouched, since the result is still held in `loaded`.
void loadGameScreen(Game& g) {
    const ScreenText title = "Spielstand laden"_cp;
    if (!saveFolderKnown(g, title)) return;
    SlotList list;
    readSlots(g, list);
    list.cursor = newestRow(list);
    for (;;) {
        drawSlotScreen(g, title, list);
        if (!chooseRow(g, list)) return;
        const int slot = slotOfRow(list.cursor);
        if (list.slots[list.cursor].status == SlotSummary::Status::Free) {
            tellOverList(g, cp437(slotName(slot) + " ist frei."),
                         "Bitte einen gespeicherten Spielstand wählen."_cp, true);
            continue;
        }
        LoadResult loaded = g.saves.load(slot);
        if (!loaded.state) {
            tellOverList(g, cp437(slotName(slot) + " kann nicht geladen werden:"),
                         cp437(loaded.error), true);
            readSlots(g, list);
            continue;
        }
        if (!confirm(g, "Das laufende Spiel wird dabei ersetzt."_cp)) continue;
        // Checked in full before this point; from here nothing can fail.
        g.state = std::move(*loaded.state);
        // Unwinds the menus around this screen; programMain catches it and starts the main menu
        // with the new state.
        throw JumpToMainMenu{};
    }
}

void saveGameScreen(Game& g) {
    const ScreenText title = "Spielstand speichern"_cp;
    if (!saveFolderKnown(g, title)) return;
    SlotList list;
    readSlots(g, list);
    // Set before newestRow, which searches up to lastRow: a newer autosave could otherwise put the
    // cursor on a row that saving must not use.
    list.lastRow = kSaveSlots;
    list.cursor = newestRow(list);
    for (;;) {
        drawSlotScreen(g, title, list);
        if (!chooseRow(g, list)) return;
        const int slot = slotOfRow(list.cursor);
        // A damaged slot is asked about as well, not just a used one.
        if (list.slots[list.cursor].status != SlotSummary::Status::Free &&
            !confirm(g, cp437(slotName(slot) + " wird überschrieben.")))
            continue;
        const SaveResult saved = g.saves.save(g.state, slot);
        if (saved.ok) {
            tellOverList(g, cp437("Das Spiel wurde als " + slotName(slot) + " gespeichert."),
                         cp437(dateText(g.state.dayNumber) + "  ") + g.state.companyName, false);
        } else {
            tellOverList(g, "Das Spiel wurde NICHT gespeichert:"_cp, cp437(saved.error), true);
        }
        // Left after a failure too; only a declined overwrite goes back to the list.
        return;
    }
}
