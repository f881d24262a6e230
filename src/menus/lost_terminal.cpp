/*
 * Makes the last autosave when the terminal is gone and puts the outcome into a German sentence
 * appended to `why`.
 */
#include "menus/lost_terminal.h"

#include "game.h"
#include "state/save_slots.h"

std::string saveForLostTerminal(Game& g, const std::string& why) {
    // Checked before anything is written, so a half-finished day leaves the previous autosave as
    // it was.
    if (g.console.dayAbandoned())
        return why + " Der angefangene Tag ließ sich nicht beenden; es wurde nichts gespeichert.";
    const auto dir = g.saves.folder();
    const SaveResult saved = g.saves.save(g.state, kAutosaveSlot);
    const std::string path = dir ? *dir + "/" + slotFileName(kAutosaveSlot) : "";
    if (saved.ok)
        return why + " Der Spielstand wurde gesichert: " + path +
               " (laden mit SY20, Zeile \"Auto\").";
    return why + " Das Spiel konnte NICHT gesichert werden: " + saved.error +
           (dir ? " (Ordner " + *dir + ")" : "");
}
