/*
 * Joins the game's name with the parts that are not empty; a date appears only beside a company.
 */
#include "frontends/window/window_title.h"

namespace {

constexpr const char* kGameName = "KALMERANTO 1993";
constexpr const char* kSeparator = " - ";

}  // namespace

std::string windowTitle(const std::string& company, const std::string& date,
                        const std::string& soundNote) {
    std::string title = kGameName;
    if (!company.empty()) {
        title += kSeparator + company;
        if (!date.empty()) title += kSeparator + date;
    }
    if (!soundNote.empty()) title += kSeparator + soundNote;
    return title;
}

std::string soundNote(bool muted, const char* notice) {
    // A notice takes precedence over the muted state, and nullptr means there is none.
    if (notice != nullptr) return notice;
    return muted ? "Ton aus" : "";
}
