// libFuzzer target for the save loader: any bytes must be answered with a state or
// a message, never a crash, and a state it accepts must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/save_document.h"

namespace {

void loadAndCheck(std::string_view text) {
    const LoadResult loaded = parseSaveText(text);
    if (!loaded.state) {
        if (loaded.error.empty()) __builtin_trap();
        return;
    }
    std::string error;
    const auto again = saveText(*loaded.state, loaded.savedAt, error);
    if (!again) __builtin_trap();
    const LoadResult reloaded = parseSaveText(*again);
    if (!reloaded.state || !(*reloaded.state == *loaded.state)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    loadAndCheck(text);
    // Most mutations break the checksum; the same bytes with a fresh one reach
    // the checks of every field.
    if (const auto resealed = resealSaveText(text)) loadAndCheck(*resealed);
    return 0;
}
