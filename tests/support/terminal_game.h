#pragma once

#include <string>

#include "support/tmux_session.h"

// The real program as a player meets it in a terminal: started in tmux with its saves
// in `dataHome`, a company founded, codes typed into direct selection.

// The shell command that runs the game in the pane and keeps the pane open after it.
std::string gameCommand(const std::string& dataHome);
// All 25 rows, for the message of a failed expectation.
std::string screenOf(const TmuxSession& s);
// Types the company name on the title page and waits for the main menu.
void foundCompany(TmuxSession& s, const std::string& name);
// From the main menu or any other menu: its last entry, DIREKTWAHL, then the code.
void directSelection(TmuxSession& s, const std::string& code);
// Waits until the main menu is back.
bool backInMainMenu(const TmuxSession& s);
