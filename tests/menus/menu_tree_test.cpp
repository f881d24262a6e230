/*
 * Drives the game's menus with scripted keys and compares the text screen they leave behind with
 * tables of expected titles and entries. A test queues keys on a TestGame, opens a screen inside
 * runsOutOfKeys and then reads a ScreenView: true means the screen was still waiting for a key
 * when the script ended, false means it returned to its caller. That answer tells menus that are
 * shown again from choosers that go away. The layout helpers work out where corners and entries
 * must stand, so the tables need only texts and a few rows, and tests that move between menus look
 * up parent and child in the same tables.
 */
#include "menus/menu_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/menu_run.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// Counts screen cells by skipping UTF-8 continuation bytes (10xxxxxx), so "BESTELLUNG AUSLÖSEN" is
// 19 cells although it has 20 bytes. With size() the expected columns would shift for texts with
// umlauts.
int cells(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Where runMenu puts an entry: centred in the window whose inner width is the
// widest of the entries and the title line.
struct MenuLayout {
    int row;  // the window's top row
    // Width of the widest text in cells; the frame leaves one blank on either side of it.
    int width;
};

// The dashes around the title count towards the width. In EI10 the title line decides it: 23 + 8 =
// 31 cells against 17 for the widest entry.
MenuLayout layoutOf(const std::string& title, const std::vector<std::string>& entries, int row) {
    int w = cells("--- " + title + " ---");
    for (const auto& e : entries) w = std::max(w, cells(e));
    return {row, w};
}

// Column 11 is the first one inside the left border, and the inside is width + 2 cells. With width
// 28, a 28-cell entry starts at 12 and "DIREKTWAHL" at 11 + 20 / 2 = 21; an odd remainder is
// rounded down, so the spare blank goes to the right.
int entryColumn(const MenuLayout& m, const std::string& entry) {
    return 11 + (m.width + 2 - cells(entry)) / 2;
}

// Rows count from the top border: title at row + 1, entries from row + 3, bottom border right
// below the last entry. EI00 with five entries at row 5 therefore ends at row 13. `selected`
// counts from 1, and its default is the state of a freshly drawn menu.
void expectMenu(const ScreenView& v, const std::string& title,
                const std::vector<std::string>& entries, int row, int selected = 1) {
    const MenuLayout m = layoutOf(title, entries, row);
    EXPECT_EQ(v.text(10, row, 1), "╒") << title;
    EXPECT_EQ(v.text(13 + m.width, row, 1), "╕") << title;
    EXPECT_EQ(v.text(10, row + static_cast<int>(entries.size()) + 3, 1), "╘") << title;
    EXPECT_EQ(v.centredRow(row + 1), "--- " + title + " ---");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int y = row + 3 + static_cast<int>(i);
        const int x = entryColumn(m, entries[i]);
        const int n = cells(entries[i]);
        EXPECT_EQ(v.text(x, y, n), entries[i]) << title << " entry " << i + 1;
        // The selected entry is the one drawn as Normal and the others as Highlight, so this also
        // proves that exactly one entry is selected.
        EXPECT_EQ(v.roleOf(x, y, n),
                  static_cast<int>(i) + 1 == selected ? Role::Normal : Role::Highlight)
            << title << " entry " << i + 1;
    }
}

struct SubjectMenuCase {
    const char* code;
    Screen open;
    const char* title;
    // Trailing blanks belong to the expected text: they give the coded entries of a menu equal
    // length, so that centring lines them up in one column.
    std::vector<std::string> entries;
};

// Built on first use and kept for the whole run, so references into it, such as those from
// subjectMenu, stay valid.
const std::vector<SubjectMenuCase>& subjectMenus() {
    static const std::vector<SubjectMenuCase> menus = {
        {"EI00",
         menuCodeTarget("ei00"),
         "EINKAUF",
         {"EI10 Lieferzeiten und Preise", "EI20 Bestellung auslösen     ",
          "EI30 Bestellung stornieren   ", "EI40 Offene Bestellungen     ", "DIREKTWAHL"}},
        {"EI10",
         menuCodeTarget("ei10"),
         "LIEFERZEITEN UND PREISE",
         {"EI11 Rohstoffe   ", "EI12 Handelswaren", "EI13 Maschinen   ", "DIREKTWAHL"}},
        {"EI20",
         menuCodeTarget("ei20"),
         "BESTELLUNG AUSLÖSEN",
         {"EI21 Rohstoffe   ", "EI22 Handelswaren", "EI23 Maschinen   ", "DIREKTWAHL"}},
        {"EI30",
         menuCodeTarget("ei30"),
         "BESTELLUNG AUSLÖSEN",
         {"EI31 Rohstoffe   ", "EI32 Handelswaren", "DIREKTWAHL"}},
        {"EI40",
         menuCodeTarget("ei40"),
         "OFFENE BESTELLUNGEN",
         {"EI41 Offene Rohstoffbestellungen    ", "EI42 Offene Handelswarenbestellungen",
          "DIREKTWAHL"}},
        {"LA00",
         menuCodeTarget("la00"),
         "LAGER",
         {"LA10 Rohstofflager      ", "LA20 Handelswarenlager  ", "LA30 Fertigproduktelager",
          "DIREKTWAHL"}},
        {"TR00",
         menuCodeTarget("tr00"),
         "TRANSPORT",
         {"TR10 Ware transportieren", "TR20 Offene Transporte  ", "DIREKTWAHL"}},
        {"VE00",
         menuCodeTarget("ve00"),
         "VERKAUF",
         {"VE10 Auftragseingänge             ", "VE20 Offene Aufträge              ",
          "VE30 Werbung                      ", "VE40 Verkaufspreise festlegen     ",
          "VE50 Zahlungsbedingungen festlegen", "VE60 Notverkauf                   ",
          "DIREKTWAHL"}},
        {"FI00",
         menuCodeTarget("fi00"),
         "FINANZEN",
         {"FI10 Rechnungswesen   ", "FI20 Bank             ", "FI30 Aktien & Devisen ",
          "DIREKTWAHL"}},
        {"FI10",
         menuCodeTarget("fi10"),
         "RECHNUNGSWESEN",
         {"FI11 Kreditorenrechnungen anzeigen  ", "FI12 Kreditorenrechnungen begleichen",
          "FI13 Debitorenrechnungen anzeigen   ", "DIREKTWAHL"}},
        {"FI20",
         menuCodeTarget("fi20"),
         "FINANZEN",
         {"FI21 Kredit aufnehmen", "FI22 Kredit tilgen   ", "DIREKTWAHL"}},
        {"FI30",
         menuCodeTarget("fi30"),
         "AKTIEN & DEVISEN",
         {"FI31 Aktienbestand anzeigen ", "FI32 Aktien kaufen          ",
          "FI33 Aktien verkaufen       ", "FI34 Devisenbestand anzeigen",
          "FI35 Devisen kaufen         ", "FI36 Devisen verkaufen      ", "DIREKTWAHL"}},
        {"PR00",
         menuCodeTarget("pr00"),
         "PRODUKTION",
         {"PR10 Produktionsmenge    ", "PR20 Produktionsübersicht", "DIREKTWAHL"}},
        {"PE00",
         menuCodeTarget("pe00"),
         "PERSONAL",
         {"PE10 Arbeiter einstellen", "PE20 Arbeiter entlassen ", "DIREKTWAHL"}},
        {"AN00",
         menuCodeTarget("an00"),
         "ANLAGEN",
         {"AN10 Anlagen mieten             ", "AN20 Anlagenmietvertrag kündigen",
          "AN30 Anlagen kaufen             ", "AN40 Anlagen verkaufen          ",
          "AN50 Anlagenübersicht           ", "DIREKTWAHL"}},
        {"SO00",
         menuCodeTarget("so00"),
         "SONSTIGES",
         {"SO10 Zeitverschiebung", "SO20 Versicherungen  ", "SO30 Krisengebiete   ",
          "SO40 Spenden         ", "DIREKTWAHL"}},
        {"SY00",
         menuCodeTarget("sy00"),
         "SYSTEM",
         {"SY10 Neues Spiel         ", "SY20 Spielstand laden    ", "SY30 Spielstand speichern",
          "SY40 Spielende           ", "SY50 Optionen            ", "DIREKTWAHL"}},
    };
    return menus;
}

// The code must be in the table in upper case, as the result of the search is dereferenced without
// a check for the end.
const SubjectMenuCase& subjectMenu(const std::string& code) {
    const auto& menus = subjectMenus();
    return *std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.code == code; });
}

// With no keys queued, the screen stops at its first wait, which leaves the freshly drawn menu to
// look at.
TEST(SubjectMenus, EntriesTitleAndPlainHeader) {
    for (const auto& m : subjectMenus()) {
        TestGame t;
        EXPECT_TRUE(runsOutOfKeys([&] { m.open(t.game()); })) << m.code;
        const ScreenView v = t.screen();
        expectMenu(v, m.title, m.entries, 5);
        EXPECT_EQ(v.text(10, 4, 1), "╘") << m.code;  // the plain page header's window
        EXPECT_EQ(v.text(13, 23, 10), "02.01.1993") << m.code;
    }
}

// End moves to DIREKTWAHL, the last entry of each menu here; the first Return opens it and the
// second confirms it with nothing typed.
TEST(SubjectMenus, DirektwahlWithEmptyEntryShowsTheMenuAfresh) {
    for (const auto& m : subjectMenus()) {
        TestGame t;
        t.ext(Key::End);
        t.keys({Key::Return, Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { m.open(t.game()); })) << m.code;
        const ScreenView v = t.screen();
        // The default selection matters here: the cursor is back on entry one although End had
        // moved it to the last.
        expectMenu(v, m.title, m.entries, 5);
        // find gives 0 when the text is absent. The dashes are needed in the search, because in
        // EI00 the entry DIREKTWAHL itself stands on row 12.
        EXPECT_EQ(v.find(12, "--- DIREKTWAHL ---"), 0) << m.code;
        EXPECT_EQ(beepCount(t), 0) << m.code;
    }
}

// The script ends with Escape, so a menu that drew itself again would run out of keys and fail
// here.
TEST(SubjectMenus, EscapeReturnsToTheCaller) {
    for (const auto& m : subjectMenus()) {
        TestGame t;
        t.keys({Key::Escape});
        EXPECT_FALSE(runsOutOfKeys([&] { m.open(t.game()); })) << m.code;
    }
}

// The parent is redrawn from scratch and does not remember which entry opened the submenu.
TEST(SubjectMenus, EscapeInASubmenuComesBackToItsParentOnEntryOne) {
    TestGame t;
    t.ext(Key::Down);
    t.keys({Key::Return, Key::Escape});  // EI20, then back
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("ei00")(t.game()); }));
    expectMenu(t.screen(), "EINKAUF", subjectMenu("EI00").entries, 5, 1);

    TestGame fi;
    fi.ext(Key::Down);
    fi.ext(Key::Down);
    fi.keys({Key::Return});  // FI30
    // Moves the cursor inside FI30 before leaving it, to show that neither the parent's entry 3
    // nor the submenu's entry 2 carries over.
    fi.ext(Key::Down);
    fi.keys({Key::Escape});
    EXPECT_TRUE(runsOutOfKeys([&] { menuCodeTarget("fi00")(fi.game()); }));
    expectMenu(fi.screen(), "FINANZEN", subjectMenu("FI00").entries, 5, 1);
}

// Runs out of keys inside the child, so the screen compared is the submenu's own first drawing.
TEST(SubjectMenus, EntriesOpenTheirSubmenus) {
    struct Case {
        const char* parent;
        int entry;
        const char* child;
    };
    for (const Case& c : {Case{"EI00", 1, "EI10"}, Case{"EI00", 2, "EI20"}, Case{"EI00", 3, "EI30"},
                          Case{"EI00", 4, "EI40"}, Case{"FI00", 1, "FI10"}, Case{"FI00", 2, "FI20"},
                          Case{"FI00", 3, "FI30"}}) {
        const auto& child = subjectMenu(c.child);
        TestGame t;
        // The cursor starts on entry 1, so entry n takes n - 1 steps: three for EI40.
        for (int i = 1; i < c.entry; ++i) t.ext(Key::Down);
        t.keys({Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { subjectMenu(c.parent).open(t.game()); })) << c.child;
        expectMenu(t.screen(), child.title, child.entries, 5);
    }
}

// Takes `count` names starting at index `first`, so (5, 4) reads 5, 6, 7 and 8. The range must lie
// within the array. The state holds CP437 text, which has to become UTF-8 before it can be
// compared with what ScreenView returns.
std::vector<std::string> namesOf(const Names<8>& names, int first, int count) {
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i) out.push_back(utf8FromCp437(names[i]));
    return out;
}

struct ItemChooserCase {
    const char* name;
    Screen open;
    const char* title;
    std::vector<std::string> entries;
};

// Returns a new list by value because the entries come from the given state, unlike the fixed
// tables. The order of the rows counts: the facility test picks AN10 by its index 2.
std::vector<ItemChooserCase> itemChoosers(const GameState& s) {
    std::vector<std::string> facilities;
    for (int k = 1; k <= kFacilityKinds; ++k)
        facilities.push_back(utf8FromCp437(s.facilityKindName[k]));
    facilities.push_back("DIREKTWAHL");
    auto raw = namesOf(s.rawMaterialName, 1, 8);
    raw.push_back("DIREKTWAHL");
    // The trade goods are the second half of goodsName, indices 5 to 8, while raw materials use
    // all of 1 to 8 of their own array.
    auto trade = namesOf(s.goodsName, 5, 4);
    trade.push_back("DIREKTWAHL");
    return {
        {"EI21", menuCodeTarget("ei21"), "ROHSTOFFBESTELLUNG AUSLÖSEN", raw},
        {"EI22", menuCodeTarget("ei22"), "HANDELSWARENBESTELLUNG AUSLÖSEN", trade},
        {"AN10", menuCodeTarget("an10"), "ANLAGEN MIETEN", facilities},
        {"AN20", menuCodeTarget("an20"), "ANLAGENMIETVERTRAG KÜNDIGEN", facilities},
        {"AN30", menuCodeTarget("an30"), "ANLAGEKAUF", facilities},
        {"AN40", menuCodeTarget("an40"), "ANLAGEVERKAUF", facilities},
    };
}

// Item choosers behave like menus: after an empty direct selection they are drawn again, and only
// Escape leaves them. Each step gets its own game, so no screen or key is left over from the one
// before.
TEST(ItemChoosers, ListTheNamesAndAreShownAgainAfterDirektwahl) {
    TestGame names;
    // The expected names come from a separate game, which works because each TestGame made this
    // way starts with the same names.
    for (const auto& c : itemChoosers(names.state())) {
        TestGame t;
        EXPECT_TRUE(runsOutOfKeys([&] { c.open(t.game()); })) << c.name;
        expectMenu(t.screen(), c.title, c.entries, 5);
        EXPECT_EQ(t.screen().text(10, 4, 1), "╘") << c.name;

        TestGame again;
        again.ext(Key::End);
        again.keys({Key::Return, Key::Return});
        EXPECT_TRUE(runsOutOfKeys([&] { c.open(again.game()); })) << c.name;
        expectMenu(again.screen(), c.title, c.entries, 5);

        TestGame leave;
        leave.keys({Key::Escape});
        EXPECT_FALSE(runsOutOfKeys([&] { c.open(leave.game()); })) << c.name;
    }
}

// Spells the names out, since the chooser test reads them from the state and would accept whatever
// stands there.
TEST(ItemChoosers, FacilityKindNamesAreTheSixKinds) {
    TestGame t;
    // The entries are copied, as the list they belong to is gone at the end of this statement.
    const auto entries = itemChoosers(t.state())[2].entries;
    const std::vector<std::string> expected = {
        "Einkaufsbüro",        "Verkaufsbüro",      "Rohstofflager", "Handelswarenlager",
        "Fertigproduktelager", "Fertigungsgebäude", "DIREKTWAHL"};
    EXPECT_EQ(entries, expected);
}

struct LocationChooserCase {
    const char* name;
    Screen open;
    const char* pageName;  // empty: plain header
    const char* title;
    // Top row of the chooser's window: 6 below a header that carries a page name, 5 below the
    // plain one, which is a row shorter.
    int row;
    // Kept per case because PR10 ends its list with a shorter word than the others.
    const char* lastEntry;
    const char* parent;  // the menu that opens the chooser
    int parentEntry;
};

const std::vector<LocationChooserCase>& locationChoosers() {
    static const std::vector<LocationChooserCase> cases = {
        {"EI23", menuCodeTarget("ei23"), "Maschinen bestellen", "STANDORT", 6, "DIREKTWAHL", "EI20",
         3},
        {"PR10", menuCodeTarget("pr10"), "Produktionsmenge ändern", "STANDORT", 6, "DIREKT", "PR00",
         1},
        {"PE10", menuCodeTarget("pe10"), "Personal einstellen", "STANDORT", 6, "DIREKTWAHL", "PE00",
         1},
        {"PE20", menuCodeTarget("pe20"), "Personal entlassen", "STANDORT", 6, "DIREKTWAHL", "PE00",
         2},
        {"VE60", menuCodeTarget("ve60"), "", "Notverkauf", 5, "DIREKTWAHL", "VE00", 6},
    };
    return cases;
}

// The eight cities in screen order, followed by the entry for direct selection.
std::vector<std::string> locationEntries(const char* last) {
    return {"London", "Frankfurt", "Istanbul", "New York", "Brasilia",
            "Sydney", "Tokio",     "Moskau",   last};
}

TEST(LocationChoosers, HeaderWindowRowAndEntries) {
    for (const auto& c : locationChoosers()) {
        TestGame t;
        EXPECT_TRUE(runsOutOfKeys([&] { c.open(t.game()); })) << c.name;
        const ScreenView v = t.screen();
        expectMenu(v, c.title, locationEntries(c.lastEntry), c.row);
        // An empty page name means the plain header, whose window closes on row 4. With a name,
        // row 4 carries that name and the window closes on row 5.
        if (*c.pageName) {
            EXPECT_EQ(v.centredRow(4), std::string("--- ") + c.pageName + " ---") << c.name;
            EXPECT_EQ(v.text(10, 5, 1), "╘") << c.name;
        } else {
            EXPECT_EQ(v.text(10, 4, 1), "╘") << c.name;
        }
    }
}

// The opposite of the item choosers: the same keys make a location chooser return to its caller
// instead of drawing itself again.
TEST(LocationChoosers, AreNotShownAgainAfterDirektwahlOrEscape) {
    for (const auto& c : locationChoosers()) {
        TestGame direct;
        direct.ext(Key::End);
        direct.keys({Key::Return, Key::Return});
        EXPECT_FALSE(runsOutOfKeys([&] { c.open(direct.game()); })) << c.name;
        // Nothing is redrawn on the way out, so the direct selection window is still on the
        // screen.
        EXPECT_EQ(direct.screen().find(12, "--- DIREKTWAHL ---"), 22) << c.name;

        TestGame leave;
        leave.keys({Key::Escape});
        EXPECT_FALSE(runsOutOfKeys([&] { c.open(leave.game()); })) << c.name;
    }
}

// Goes through the parent menu, because only there can be seen what the chooser's return leads to:
// the parent appears again and waits for a key.
TEST(LocationChoosers, LeavingDirectSelectionReturnsToTheMenuAboveTheChooser) {
    for (const auto& c : locationChoosers()) {
        TestGame t;
        for (int i = 1; i < c.parentEntry; ++i) t.ext(Key::Down);
        t.keys({Key::Return});
        t.ext(Key::End);
        t.keys({Key::Return, Key::Return});
        const auto& parent = subjectMenu(c.parent);
        EXPECT_TRUE(runsOutOfKeys([&] { parent.open(t.game()); })) << c.name;
        // Entry 1 is selected again even for VE60, which was opened from entry 6.
        expectMenu(t.screen(), parent.title, parent.entries, 5, 1);
    }
}

}  // namespace
