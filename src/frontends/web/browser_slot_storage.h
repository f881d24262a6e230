#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/slot_storage.h"

// The slot files in the browser's IndexedDB, through emscripten's IDBFS: the
// page mounts the folder and reads it in before the game starts; every write
// goes through to IndexedDB before it counts as done, and every read looks
// there first, so that several tabs of the game share the slots as several
// terminals share the folder. The files are the same bytes as in the data
// folder of the other editions, so they travel both ways.
class BrowserSlotStorage : public SlotStorage {
  public:
    // Where the page mounted the folder.
    static constexpr const char* kFolder = "/saves";

    std::optional<std::string> unavailableReason() override;
    ReadResult read(const std::string& fileName, std::size_t maxBytes) override;
    WriteResult write(const std::string& fileName, std::string_view bytes) override;
    std::optional<std::string> location() override { return std::nullopt; }
};

// Why `bytes` cannot go into a slot: the same reasons the game gives when it
// loads such a file; nullopt when it loads.
std::optional<std::string> importRefusal(std::string_view bytes);
