#include "menus/save_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/save_file.h"
#include "state/text.h"

namespace {

// Rows 1..9 are the player's slots, row 10 the autosave.
constexpr int kRows = kSaveSlots + 1;
constexpr int kAutosaveRow = kRows;
constexpr int kFirstRowY = 10;
constexpr int kLineX = 6;
constexpr int kLineWidth = 69;

int slotOfRow(int row) {
    return row == kAutosaveRow ? kAutosaveSlot : row;
}

std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A capital that outgrew its 13 places (decades of interest do that) is shown in
// powers of ten, so the time of the save keeps its place on the line.
std::string capitalField(double capital) {
    constexpr int kWidth = 13;
    std::string text = formatReal(capital, kWidth, 2);
    for (int digits = 6; text.size() > kWidth && digits >= 0; --digits) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%*.*e", kWidth, digits, capital);
        text = buf;
    }
    return text;
}

// label(4) name(15) date(10) capital(17) saved(16), in CP437.
std::string slotLine(int row, const SlotSummary& slot) {
    std::string line = row == kAutosaveRow ? "Auto" : formatInt(row, 4);
    line += "  ";
    switch (slot.status) {
        case SlotSummary::Status::Free:
            line += "frei";
            break;
        case SlotSummary::Status::Damaged:
            line += cp437("nicht ladbar: " + slot.error);
            break;
        case SlotSummary::Status::Used:
            line += fitted(slot.companyName, kCompanyNameLength) + "  " + dateText(slot.dayNumber) +
                    " " + capitalField(slot.capital) + " ECU  " + savedAtText(slot.savedAt);
            break;
    }
    return fitted(line, kLineWidth);
}

std::string headerLine() {
    return fitted("  Nr  Firma            Spieldatum       Kapital ECU  gespeichert am",
                  kLineWidth);
}

struct SlotList {
    std::array<SlotSummary, kRows + 1> slots;  // by row, 1..kRows
    int firstRow = 1;
    int lastRow = kRows;  // saving stops above the autosave row
    int cursor = 1;
};

void readSlots(SlotList& list) {
    for (int row = 1; row <= kRows; ++row) list.slots[row] = slotSummary(slotOfRow(row));
}

// The newest save among the choosable rows: the one a player most likely wants.
int newestRow(const SlotList& list) {
    int best = list.firstRow;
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
    g.ui.writeAt(kLineX, kFirstRowY - 1 + row, slotLine(row, list.slots[row]), selected ? 2 : 1);
}

void drawSlotScreen(Game& g, std::string_view title, const SlotList& list) {
    auto& ui = g.ui;
    ui.drawTitledPageHeader(title);
    ui.drawWindow(4, 7, 76, 20);
    ui.writeAt(kLineX, 8, headerLine(), 1);
    for (int row = 1; row <= kRows; ++row) drawRow(g, list, row);
    ui.setNormalColour();
    ui.clearBottomLine();
    ui.writeCentred(
        1, 80, 25,
        cp437("Spielstand wählen mit [↑] und [↓] und [RETURN] oder ZURÜCK mit [ESCAPE]"));
}

// Moves the cursor until Return (true) or Escape (false), as the menus do.
bool chooseRow(Game& g, SlotList& list) {
    auto& ui = g.ui;
    for (;;) {
        const uint8_t key = ui.readKey();
        const int old = list.cursor;
        if (key == Key::Escape) return false;
        if (key == Key::Return) return true;
        const auto moved = movedSelection(key, list.cursor, list.firstRow, list.lastRow);
        if (!moved) {
            ui.beep();
            continue;
        }
        list.cursor = *moved;
        drawRow(g, list, old);
        drawRow(g, list, list.cursor);
    }
}

// A question over the list: `what` tells what J will do. True for J.
bool confirm(Game& g, const std::string& what) {
    auto& ui = g.ui;
    ui.beep();
    ui.drawWindow(4, 17, 76, 20);
    ui.setHighlightColour();
    ui.writeCentred(1, 80, 18, what);
    ui.clearBottomLine();
    ui.setAlertColour();
    ui.writeCentred(1, 80, 19, "SIND SIE SICHER [J/N]???");
    return ui.readYesNo();
}

// Splits a reason into at most two lines that fit the message window.
std::vector<std::string> wrapped(const std::string& text) {
    const std::size_t width = kLineWidth;
    if (text.size() <= width) return {text};
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    const std::size_t next = text[cut] == ' ' ? cut + 1 : cut;
    return {text.substr(0, cut), text.substr(next, width)};
}

// The folder a failed save or load tried, so the player knows where to look;
// a long path keeps its end.
std::string folderLine() {
    std::string error;
    const auto dir = saveDirectory(error);
    if (!dir) return "";
    std::string line = cp437("Ordner: " + *dir);
    if (line.size() > kLineWidth) line = "Ordner: ..." + line.substr(line.size() - kLineWidth + 11);
    return line;
}

// A message in a window over the list, ended with Space. A failure names the folder.
void tell(Game& g, const std::string& heading, const std::string& detail, bool failure) {
    auto& ui = g.ui;
    if (failure) ui.beep();
    std::vector<std::string> lines = wrapped(detail);
    if (failure) {
        if (const std::string folder = folderLine(); !folder.empty()) lines.push_back(folder);
    }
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
bool saveFolderKnown(Game& g, std::string_view title) {
    std::string error;
    if (saveDirectory(error)) return true;
    g.ui.drawTitledPageHeader(title);
    tell(g, cp437("Spielstände sind nicht verfügbar:"), cp437(error), true);
    return false;
}

}  // namespace

void loadGameScreen(Game& g) {
    const std::string title = "Spielstand laden";
    if (!saveFolderKnown(g, title)) return;
    SlotList list;
    readSlots(list);
    list.cursor = newestRow(list);
    for (;;) {
        drawSlotScreen(g, title, list);
        if (!chooseRow(g, list)) return;
        const int slot = slotOfRow(list.cursor);
        if (list.slots[list.cursor].status == SlotSummary::Status::Free) {
            tell(g, cp437(slotName(slot) + " ist frei."),
                 cp437("Bitte einen gespeicherten Spielstand wählen."), true);
            continue;
        }
        LoadResult loaded = loadGame(slot);
        if (!loaded.state) {
            tell(g, cp437(slotName(slot) + " kann nicht geladen werden:"), cp437(loaded.error),
                 true);
            readSlots(list);
            continue;
        }
        if (!confirm(g, cp437("Das laufende Spiel wird dabei ersetzt."))) continue;
        // Checked in full before this point; from here nothing can fail.
        g.state = std::move(*loaded.state);
        throw JumpToMainMenu{};
    }
}

void saveGameScreen(Game& g) {
    const std::string title = "Spielstand speichern";
    if (!saveFolderKnown(g, title)) return;
    SlotList list;
    readSlots(list);
    list.lastRow = kSaveSlots;
    list.cursor = newestRow(list);
    for (;;) {
        drawSlotScreen(g, title, list);
        if (!chooseRow(g, list)) return;
        const int slot = slotOfRow(list.cursor);
        if (list.slots[list.cursor].status != SlotSummary::Status::Free &&
            !confirm(g, cp437(slotName(slot) + " wird überschrieben.")))
            continue;
        const SaveResult saved = saveGame(g.state, slot);
        if (saved.ok) {
            tell(g, cp437("Das Spiel wurde als " + slotName(slot) + " gespeichert."),
                 cp437(dateText(g.state.dayNumber) + "  ") + g.state.companyName, false);
        } else {
            tell(g, cp437("Das Spiel wurde NICHT gespeichert:"), cp437(saved.error), true);
        }
        return;
    }
}
