/*
 * Turns the window program's arguments into either the settings to start with or an exit code to
 * end with. One pass from left to right fills a WindowOptions that starts at its defaults; the
 * first argument that doesn't fit ends the pass, and what was gathered before it is dropped. Help
 * and version go to `out` with code 0, a refusal with its reason and the whole usage text to `err`
 * with code 2. No window or file is opened here.
 */
#include "frontends/window/window_options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "menus/command_line.h"
#include "menus/key_help.h"

namespace {

// The usage text spells this limit out as "1 bis 8", so both change together; the refusal message
// takes it from here.
constexpr int kLargestScale = 8;

std::string usage() {
    return "Aufruf: kalmeranto-fenster [--skalierung N] [--monitor-4-3] [--ohne-ton]\n"
           "                          [--aufzeichnen DATEI] [--help | --version]\n"
           "\n"
           "KALMERANTO 1993 ist eine Wirtschaftssimulation im Textmodus: Sie gründen am\n"
           "02.01.1993 ein Unternehmen und bauen es zu einem multinationalen Konzern aus.\n"
           "Diese Ausgabe zeigt den Textbildschirm des PC in einem eigenen Fenster\n"
           "(80 x 25 Zeichen zu 9 x 16 Punkten) und spielt die Töne seines Lautsprechers.\n"
           "\n"
           "Tasten:\n" +
           keyHelpText() +
           "  Alt+Return      Vollbild ein und aus\n"
           "  Strg+T          Ton aus und wieder an\n"
           "\n"
           "Spielstände: $XDG_DATA_HOME/kalmeranto/ (sonst ~/.local/share/kalmeranto/),\n"
           "dieselben Dateien wie im Terminal (kalmeranto): spielstand1.json bis\n"
           "spielstand9.json und autosave.json; das Spiel sichert sich nach jedem\n"
           "Monatsabschluss und wenn das Fenster geschlossen wird.\n"
           "\n"
           "  --skalierung N  das Fenster N-mal so groß (720 x 400 mal N, N von 1 bis 8);\n"
           "                  ohne: so groß, wie es auf den Bildschirm passt, oder wie\n"
           "                  zuletzt gewählt (gemerkt in ~/.config/kalmeranto/fenster.conf)\n"
           "  --monitor-4-3   das Bild im Seitenverhältnis 4:3 des PC-Monitors\n"
           "                  (720 x 540 mal N)\n"
           "  --ohne-ton      ohne Ton beginnen\n"
           "  --aufzeichnen DATEI\n"
           "                  spielen und jede Taste, jeden Zufall und jede Antwort von Uhr\n"
           "                  und Spielständen in DATEI aufzeichnen; nachspielen mit\n"
           "                  kalmeranto --abspielen DATEI\n"
           "  --help          diese Hilfe\n"
           "  --version       Name und Version\n";
}

// Returns the exit code, so that a caller can report and leave in one statement.
int refuse(std::ostream& err, const std::string& why) {
    err << "kalmeranto-fenster: " << why << "\n\n" << usage();
    return 2;
}

}  // namespace

std::variant<WindowOptions, int> windowCommandLine(int argc, const char* const* argv,
                                                   std::ostream& out, std::ostream& err) {
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Help and version count only as the sole argument; beside others they end up as unknown
        // options.
        if (argc == 2 && (option == "--help" || option == "-h")) {
            out << usage();
            return 0;
        }
        if (argc == 2 && option == "--version") {
            out << "KALMERANTO 1993 " << gameVersion() << "\n";
            return 0;
        }
        if (option == "--ohne-ton") {
            options.muted = true;
        } else if (option == "--monitor-4-3") {
            // Changes the shape only, so it combines with a scale in either order.
            options.monitor43 = true;
        } else if (option == "--aufzeichnen" && options.recordTo.empty()) {
            // The next argument is taken as the name whatever it looks like, even "--ohne-ton". As
            // an empty one is refused, a filled recordTo shows that the option was already given,
            // and a second one falls through to the refusal at the end.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return refuse(err, "--aufzeichnen braucht eine DATEI");
            options.recordTo = argv[++i];
        } else if (option == "--skalierung" || option.starts_with("--skalierung=")) {
            std::string_view value;
            if (option == "--skalierung") {
                if (i + 1 >= argc) return refuse(err, "--skalierung braucht eine Zahl");
                value = argv[++i];
            } else {
                value = option.substr(std::string_view("--skalierung=").size());
            }
            int scale = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), scale);
            // The whole value must be a number: "3x" stops before its end, "" and "+3" don't
            // parse, and a number too large for int sets ec. 0 is refused too, though it is the
            // default that means as large as fits.
            if (ec != std::errc{} || end != value.data() + value.size() || scale < 1 ||
                scale > kLargestScale) {
                return refuse(err, "--skalierung braucht eine Zahl von 1 bis " +
                                       std::to_string(kLargestScale) + ", nicht " +
                                       std::string(value));
            }
            // Given twice, the later scale wins.
            options.scale = scale;
        } else {
            return refuse(err, "unbekannte Option: " + std::string(option));
        }
    }
    return options;
}
