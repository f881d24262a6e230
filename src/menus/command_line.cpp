/*
 * Turns the program's arguments into either an exit code or the options to start with, and builds
 * the usage text. readCommandLine answers --help and --version first, then walks the arguments
 * from left to right and checks their combinations last, when all of them are known. An int in the
 * result means the program is done, StartOptions that it goes on. No file is opened here; the
 * names are only passed on.
 */
#include "menus/command_line.h"

#include <string>
#include <string_view>

#include "kalmeranto_version.h"
#include "menus/key_help.h"

namespace {

std::string usage() {
    return "Aufruf: kalmeranto [--aufzeichnen DATEI | --abspielen DATEI [--zeigen] | --help | "
           "--version]\n"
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
           "Das Handbuch mit einem ersten Monat zum Nachspielen und allen Regeln:\n"
           "/usr/share/doc/kalmeranto/handbuch.md (im Quelltext docs/handbuch.md).\n"
           "\n"
           "  --aufzeichnen DATEI   spielen wie sonst und dabei jede Taste, jeden Zufall\n"
           "                        und jede Antwort von Uhr und Spielständen in DATEI\n"
           "                        aufzeichnen (für Fehlerberichte)\n"
           "  --abspielen DATEI     eine Aufzeichnung so schnell wie möglich nachspielen;\n"
           "                        am Ende stehen Datum, Kapital und Prüfsumme des Spiels\n"
           "  --abspielen DATEI --zeigen\n"
           "                        die Aufzeichnung im Terminal zeigen, eine Taste alle\n"
           "                        50 ms; [SPACE] hält an und geht weiter, [ESCAPE] endet\n"
           "  --help                diese Hilfe\n"
           "  --version             Name und Version\n";
}

}  // namespace

std::variant<int, StartOptions> readCommandLine(int argc, const char* const* argv,
                                                std::ostream& out, std::ostream& err) {
    StartOptions options;
    auto refuse = [&](const std::string& why) {
        err << "kalmeranto: " << why << "\n\n" << usage();
        return 2;
    };
    // Both answers count only as the sole argument: given --help --zeigen, the loop below refuses
    // --help as an unknown option and the result is 2.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        out << usage();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        out << "KALMERANTO 1993 " KALMERANTO_VERSION "\n";
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool takesFile = option == "--aufzeichnen" || option == "--abspielen";
        // i + 1 is tested before argv[i + 1] is read. An empty name is refused because an empty
        // recordTo or replayFrom means that the option was not given.
        if (takesFile && (i + 1 >= argc || argv[i + 1][0] == '\0'))
            return refuse(std::string(option) + " braucht eine DATEI");
        // A second --aufzeichnen finds recordTo filled and drops through to the last branch, so a
        // repeated option is refused. ++i steps over the name, which is therefore not read as an
        // option itself: --aufzeichnen --zeigen records to a file called --zeigen.
        if (option == "--aufzeichnen" && options.recordTo.empty()) {
            options.recordTo = argv[++i];
        } else if (option == "--abspielen" && options.replayFrom.empty()) {
            options.replayFrom = argv[++i];
        } else if (option == "--zeigen" && !options.show) {
            options.show = true;
        } else {
            return refuse("unbekannte Option: " + std::string(option));
        }
    }
    if (!options.recordTo.empty() && !options.replayFrom.empty())
        return refuse("--aufzeichnen und --abspielen schließen einander aus");
    // Checked after the loop so that the order does not matter: --zeigen --abspielen DATEI is
    // accepted as well.
    if (options.show && options.replayFrom.empty())
        return refuse("--zeigen gilt nur mit --abspielen");
    return options;
}

const char* gameVersion() {
    return KALMERANTO_VERSION;
}
