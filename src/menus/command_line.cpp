#include "menus/command_line.h"

#include <string>
#include <string_view>

#include "menus/key_help.h"

#ifndef KALMERANTO_VERSION
#define KALMERANTO_VERSION "unbekannt"
#endif

namespace {

std::string usage() {
    return "Aufruf: kalmeranto [--help | --version]\n"
           "\n"
           "KALMERANTO 1993 ist eine Wirtschaftssimulation im Textmodus: Sie gründen am\n"
           "02.01.1993 ein Unternehmen und bauen es zu einem multinationalen Konzern aus.\n"
           "\n"
           "Tasten:\n" +
           keyHelpText() +
           "\n"
           "Spielstände: $XDG_DATA_HOME/kalmeranto/ (sonst ~/.local/share/kalmeranto/),\n"
           "spielstand1.json bis spielstand9.json und autosave.json; das Spiel sichert\n"
           "sich nach jedem Monatsabschluss und wenn das Terminal geschlossen wird.\n"
           "Das Terminal muss mindestens 80 x 25 Zeichen groß sein.\n"
           "\n"
           "  --help      diese Hilfe\n"
           "  --version   Name und Version\n";
}

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    if (argc <= 1) return std::nullopt;
    const std::string_view option = argv[1];
    if (argc == 2 && (option == "--help" || option == "-h")) {
        out << usage();
        return 0;
    }
    if (argc == 2 && option == "--version") {
        out << "KALMERANTO 1993 " KALMERANTO_VERSION "\n";
        return 0;
    }
    err << "kalmeranto: unbekannte Option: " << option << "\n\n" << usage();
    return 2;
}
