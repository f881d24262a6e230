#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the bytes of the slot files are kept: a folder on the disk, the browser's
// storage, memory in tests. It knows nothing of what a save holds; the game reads
// and checks the bytes itself, the same way on every machine.
class SlotStorage {
  public:
    struct ReadResult {
        enum class Status { Free, Read, Failed };
        Status status = Status::Free;
        std::string bytes;  // Read: the whole file
        std::string error;  // Failed: why, for the player
    };
    struct WriteResult {
        bool ok = false;
        std::string error;  // why not, for the player
    };

    virtual ~SlotStorage() = default;

    // Why no slot can be kept or read at all (no place for them), or nullopt.
    virtual std::optional<std::string> unavailableReason() = 0;
    // The file of `fileName` ("spielstand3.json"); more than `maxBytes` fails.
    virtual ReadResult read(const std::string& fileName, std::size_t maxBytes) = 0;
    // All or nothing: on failure the file keeps its old bytes. Leftovers of
    // earlier writes that were cut off are cleared away here as well.
    virtual WriteResult write(const std::string& fileName, std::string_view bytes) = 0;
    // Where the files are, for the player's messages; nullopt where that means nothing.
    virtual std::optional<std::string> location() = 0;
};
