#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"

// Points XDG_DATA_HOME at a fresh temporary folder for its lifetime, so tests never
// touch the real home; restores the environment and removes the folder afterwards.
class TempSaveHome {
  public:
    TempSaveHome();
    ~TempSaveHome();
    TempSaveHome(const TempSaveHome&) = delete;
    TempSaveHome& operator=(const TempSaveHome&) = delete;

    const std::string& root() const { return root_; }  // the XDG_DATA_HOME
    std::string saveDir() const { return root_ + "/kalmeranto"; }
    std::string slotPath(int slot) const;

  private:
    std::string root_;
    bool hadXdg_ = false;
    std::string oldXdg_;
};

// Every field drawn at random within its domain, every list filled to capacity,
// texts of full length with every allowed code, doubles from the awkward corners
// (negative zero, subnormals, the bounds of the domain, values without a short
// decimal form).
GameState randomFullState(uint64_t seed);

// A new game played for `days` days without the main menu and without messages,
// pressing Space wherever the game waits.
GameState playedState(uint64_t seed, int days);

// Whole files, for damaging them.
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
