#include "logistics/warehouse_overview.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game.h"
#include "state/format.h"
#include "text/screen_text.h"
#include "ui/fields.h"

namespace {

// How the overview of one class is laid out.
struct OverviewLayout {
    ScreenText title;
    ScreenText header;
    int nameWidth;
    int columnOffset;  // a location's cell starts at 8 * location + offset
    int summaryRow;
};

OverviewLayout layoutOf(GoodsClass cls) {
    switch (cls) {
        case GoodsClass::RawMaterial:
            return {
                "--- Lagerbestände und -kapazitäten: Rohstoffe ---"_cp,
                "               LO      FR      IS      NY      BR      SY      TO      MO        "_cp,
                11, 5, 20};
        case GoodsClass::TradeGood:
            return {
                "--- Lagerbestände und -kapazitäten: Handelswaren ---"_cp,
                "                LO      FR      IS      NY      BR      SY      TO      MO       "_cp,
                13, 6, 13};
        case GoodsClass::Product:
            break;
    }
    return {"--- Lagerbestände und -kapazitäten: Fertigprodukte ---"_cp,
            "               LO      FR      IS      NY      BR      SY      TO      MO        "_cp,
            12, 5, 13};
}

constexpr int kTotalColumn = 76;
constexpr int kCellWidth = 5;

// The nine figures of a row: one per location, then the row's total.
using RowFigures = std::vector<int64_t>;

// Where each figure of a row starts. A figure wider than its cell keeps all its digits:
// it pushes the figures after it to the right, one blank apart, and a row that would
// then run past the screen's edge moves back to the left as far as it must.
std::vector<int> figureColumns(const std::vector<ScreenText>& texts, int columnOffset,
                               int nameWidth) {
    const int n = static_cast<int>(texts.size());
    std::vector<int> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int nominal = i < kLocations ? 8 * (i + 1) + columnOffset : kTotalColumn;
        const int afterPrevious = i == 0 ? nominal : x[i - 1] + texts[i - 1].width() + 1;
        x[i] = std::max(nominal, afterPrevious);
    }
    int limit = TextBuffer::kWidth + 1;  // the first column a figure may not reach
    for (int i = n - 1; i >= 0; --i) {
        x[i] = std::max(std::min(x[i], limit - texts[i].width()), nameWidth + 1);
        limit = x[i] - 1;
    }
    return x;
}

void writeFigures(ScreenKit& ui, int y, const RowFigures& figures, const OverviewLayout& layout) {
    std::vector<ScreenText> texts;
    for (int64_t f : figures) texts.push_back(intText(f, kCellWidth));
    const std::vector<int> x = figureColumns(texts, layout.columnOffset, layout.nameWidth);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Odd locations and the total in Normal, even locations in Secondary.
        const bool even = i < kLocations && (i + 1) % 2 == 0;
        ui.writeAt(x[i], y, texts[i], even ? Style::Secondary : Style::Normal);
    }
}

void writeRowLabel(ScreenKit& ui, int y, const ScreenText& label, int width) {
    ui.writeAt(1, y, rightAligned(label, width), Style::Highlight);
}

}  // namespace

void warehouseOverview(Game& g, GoodsClass kind) {
    auto& ui = g.ui;
    const auto& s = g.state;
    const OverviewLayout layout = layoutOf(kind);
    ui.setNormalColour();
    ui.clearScreen();
    ui.writeCentred(1, 80, 2, layout.title);
    ui.drawStatusLine();
    ui.writeAt(1, 4, layout.header, Style::Highlight);
    ui.writeAt(80, 4, "Σ"_cp, Style::Highlight);

    for (int item = 1; item <= itemCount(kind); ++item) {
        const int y = 2 * item + 3;
        writeRowLabel(ui, y, itemName(s, kind, item), layout.nameWidth);
        writeRowLabel(ui, y + 1, {}, layout.nameWidth);
        RowFigures figures;
        int64_t total = 0;
        for (int l = 1; l <= kLocations; ++l) {
            figures.push_back(stockOf(s, kind, l, item));
            total += figures.back();
        }
        figures.push_back(total);
        writeFigures(ui, y, figures, layout);
    }

    RowFigures stocks;
    RowFigures free;
    int64_t grandTotal = 0;
    int64_t allCapacity = 0;
    for (int l = 1; l <= kLocations; ++l) {
        const int64_t stock = totalStock(s, kind, l);
        const int64_t capacity = storeCapacity(s, l, storeKindOf(kind));
        stocks.push_back(stock);
        free.push_back(capacity - stock);
        grandTotal += stock;
        allCapacity += capacity;
    }
    stocks.push_back(grandTotal);
    free.push_back(allCapacity - grandTotal);
    writeRowLabel(ui, layout.summaryRow, "Σ"_cp, layout.nameWidth);
    writeRowLabel(ui, layout.summaryRow + 1, "Freie LK"_cp, layout.nameWidth);
    writeFigures(ui, layout.summaryRow, stocks, layout);
    writeFigures(ui, layout.summaryRow + 1, free, layout);
    ui.waitForSpace();
}
