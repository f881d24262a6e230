/*
 * Keeps the save files in a folder of emscripten's file system and lets the page's JavaScript
 * match it with IndexedDB. A read refreshes the file first and then uses ordinary streams. A write
 * replaces the file by way of a temporary one, waits for the page to persist it, and puts the old
 * contents back if that fails. Problems come back from JavaScript as heap strings, which one
 * helper copies and frees.
 */
#include "frontends/web/browser_slot_storage.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "state/save_document.h"
#include "state/save_service.h"

// clang-format off
EM_JS(char*, kal_storage_problem, (), {
    const problem = Module.kalmeranto.storageProblem();
    return problem ? allocateUTF8(problem) : 0;
});
// Resolves once IndexedDB holds the file as the folder has it; the reason when not.
EM_ASYNC_JS(char*, kal_persist, (const char* path), {
    const problem = await Module.kalmeranto.persist(UTF8ToString(path));
    return problem ? allocateUTF8(problem) : 0;
});
// The file as IndexedDB holds it now: another tab of the game may have saved it.
EM_ASYNC_JS(void, kal_refresh, (const char* path), {
    await Module.kalmeranto.refresh(UTF8ToString(path));
});
// clang-format on

namespace {

constexpr const char* kTooLarge = "Die Datei ist zu groß für einen Spielstand.";

// Takes ownership of `text`, so a pointer may pass through here only once; null means there was no
// problem.
std::optional<std::string> taken(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string s(text);
    std::free(text);
    return s;
}

std::string pathOf(const std::string& fileName) {
    return std::string(BrowserSlotStorage::kFolder) + "/" + fileName;
}

bool writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point also shows in the result.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> BrowserSlotStorage::unavailableReason() {
    return taken(kal_storage_problem());
}

SlotStorage::ReadResult BrowserSlotStorage::read(const std::string& fileName,
                                                 std::size_t maxBytes) {
    ReadResult result;
    const std::string path = pathOf(fileName);
    // Must come before the file is opened, or the stream could deliver the contents from before
    // another tab's save.
    kal_refresh(path.c_str());
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;  // free
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The limit is checked once the whole file is in memory; a file of exactly maxBytes still
    // passes.
    if (bytes.str().size() > maxBytes) {
        result.status = ReadResult::Status::Failed;
        result.error = kTooLarge;
        return result;
    }
    result.status = ReadResult::Status::Read;
    result.bytes = bytes.str();
    return result;
}

SlotStorage::WriteResult BrowserSlotStorage::write(const std::string& fileName,
                                                   std::string_view bytes) {
    WriteResult result;
    const std::string path = pathOf(fileName);
    const std::string temp = path + ".tmp";
    std::ifstream old(path, std::ios::binary);
    // Tells an empty old file from none at all: after a failed persist the first is written back,
    // the second removed.
    const bool hadOld = static_cast<bool>(old);
    const std::string oldBytes = hadOld ? std::string(std::istreambuf_iterator<char>(old), {}) : "";
    old.close();
    // The rename runs only after the temporary file was written completely, so a failed write
    // leaves the slot's file untouched.
    if (!writeFile(temp, bytes) || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        result.error = "Der Spielstand ließ sich im Browser nicht anlegen";
        return result;
    }
    if (const auto problem = taken(kal_persist(path.c_str()))) {
        // All or nothing: the slot keeps what IndexedDB still holds.
        if (hadOld)
            writeFile(path, oldBytes);
        else
            std::remove(path.c_str());
        result.error = "Der Browser-Speicher nahm den Spielstand nicht an: " + *problem;
        return result;
    }
    result.ok = true;
    return result;
}

std::optional<std::string> importRefusal(std::string_view bytes) {
    if (bytes.size() > kMaxSaveFileBytes) return kTooLarge;
    LoadResult loaded = parseSaveText(bytes);
    if (!loaded.state) return loaded.error;
    return std::nullopt;
}
