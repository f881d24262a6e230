// The terminal edition's side of the browser tests: its slot files, written and
// read by the code the terminal game saves and loads with.
//   kalmeranto_save_check read <data-home> <slot>
//       LOADED<TAB>company<TAB>date<TAB>capital, or REFUSED<TAB>reason
//   kalmeranto_save_check write <data-home> <slot> <company> <days>
//       a new game with that name, played for that many days, saved in the slot
//   kalmeranto_save_check spoil <data-home> <slot> <field> <number>
//       the saved game's field set to the number, the checksum made to fit: a
//       file that only the check of the values refuses
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "game.h"
#include "platform/headless_console.h"
#include "sim/day_step.h"
#include "state/calendar.h"
#include "state/format.h"
#include "state/new_game.h"
#include "text/cp437.h"

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= static_cast<uint8_t>(b);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

int spoil(const std::string& path, const std::string& field, double value) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::ordered_json::parse(text.str());
    doc["state"][field] = value;
    doc.erase("checksum");
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", crc32(doc.dump()));
    doc["checksum"] = sum;
    std::ofstream(path) << doc.dump(1) << "\n";
    return 0;
}

int usage() {
    std::fputs(
        "usage: kalmeranto_save_check read <data-home> <slot>\n"
        "       kalmeranto_save_check write <data-home> <slot> <company> <days>\n"
        "       kalmeranto_save_check spoil <data-home> <slot> <field> <number>\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string command = argv[1];
    setenv("XDG_DATA_HOME", argv[2], 1);
    const int slot = std::stoi(argv[3]);
    FolderSaves saves;
    if (command == "read" && argc == 4) {
        const LoadResult loaded = saves.load(slot);
        if (!loaded.state) {
            std::printf("REFUSED\t%s\n", loaded.error.c_str());
            return 0;
        }
        const GameState& s = *loaded.state;
        std::printf("LOADED\t%s\t%s\t%s\n", utf8FromCp437Bytes(s.companyName.bytes()).c_str(),
                    dateText(s.dayNumber).c_str(), formatReal(s.capital, 0, 2).c_str());
        return 0;
    }
    if (command == "write" && argc == 6) {
        HeadlessConsole console;
        Rng rng(1993);
        Game game(console, rng, saves);
        startNewGame(game.state, rng);
        game.state.companyName = cp437(argv[4]);
        game.state.showMessages = 0;
        // The report pages of a month's closing wait for Space.
        for (int page = 0; page < 1000; ++page) console.pushByte(' ');
        for (int day = 0; day < std::stoi(argv[5]); ++day) runDayStep(game);
        const SaveResult saved = saves.save(game.state, slot);
        if (!saved.ok) {
            std::fprintf(stderr, "not saved: %s\n", saved.error.c_str());
            return 1;
        }
        std::printf("SAVED\t%s\n", dateText(game.state.dayNumber).c_str());
        return 0;
    }
    if (command == "spoil" && argc == 6)
        return spoil(std::string(argv[2]) + "/kalmeranto/" + slotFileName(slot), argv[4],
                     std::stod(argv[5]));
    return usage();
}
