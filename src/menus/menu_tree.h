#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Game;

// A screen or menu that an entry opens.
using Screen = void (*)(Game&);

// One line of a menu: its text as the player sees it (UTF-8 here, trailing blanks
// included, since they make the selection bars of a menu equally wide) and what it
// opens. An entry text that starts with a code such as "EI10" is reachable by that
// code in lower case from direct selection, unless it is marked otherwise.
struct MenuEntry {
    std::string_view text;
    Screen open;
    bool directCode = true;
};

struct Menu {
    std::string_view title;
    std::span<const MenuEntry> entries;
};

// The eleven items of the main menu (drawn by the main menu itself).
const Menu& mainMenuTable();

// The target of a direct-selection code taken from the menu entries ("ei21", "sy00"),
// or nullptr. The two codes that are no menu entry (exit, ha00) are not in here.
Screen menuCodeTarget(std::string_view code);
// Every code menuCodeTarget takes, in lower case, in the order of the menus.
std::vector<std::string> menuCodes();

// Page header, the entries in the menu widget at (10, 5), then the chosen entry's
// target; shown afresh after every target until the player leaves with Escape.
// Entries open their screens directly, through a captureless lambda where the screen
// takes an argument (a goods class, a chooser, a submenu).
void runSubjectMenu(Game& g, const Menu& menu);
