/*
 * Runs a GameKeeper over an in-memory store and checks when keep() writes the autosave slot and
 * what it reports. Most tests first call keep() on the founded game to set the state that later
 * calls are compared with, then change the capital and call it again. The store's count of saves
 * shows whether a write really took place.
 */
#include "frontends/web/game_keeper.h"

#include <gtest/gtest.h>

#include "support/memory_saves.h"
#include "support/test_game.h"

namespace {

using Kept = GameKeeper::Kept;

// The store is declared before the keeper because the keeper is constructed from it.
struct Keeping : ::testing::Test {
    MemorySaves slots;
    GameKeeper keeper{slots};
    GameState game = newGameState(7);

    // What a day of play or a purchase does: the state is another.
    static void play(GameState& s) { s.capital -= 1250.0; }
    // Call this only once the slot is filled: the loaded state is dereferenced unchecked.
    double keptCapital() { return slots.load(kAutosaveSlot).state->capital; }
};

TEST_F(Keeping, AGameOnlyFoundedIsNotWrittenAndTheMenuSelectionIsNoChange) {
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    game.mainMenuSelection = 11;  // End in the main menu, on the way to SY20
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    EXPECT_FALSE(slots.holds(kAutosaveSlot));
    EXPECT_FALSE(keeper.holdsTheGame());
}

TEST_F(Keeping, EveryChangeIsWrittenAtTheNextWaitAndOnlyOnce) {
    keeper.keep(game);
    play(game);
    EXPECT_EQ(keeper.keep(game).kept, Kept::Written);
    EXPECT_DOUBLE_EQ(keptCapital(), game.capital);
    EXPECT_TRUE(keeper.holdsTheGame());
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    EXPECT_EQ(slots.savesWritten(), 1);
    play(game);
    EXPECT_EQ(keeper.keep(game).kept, Kept::Written);
    EXPECT_DOUBLE_EQ(keptCapital(), game.capital);
    EXPECT_EQ(slots.savesWritten(), 2);
}

TEST_F(Keeping, ALoadOfTheAutosaveThatThePlayerDeclinesKeepsTheSlotAsItIs) {
    GameState kept = newGameState(9);
    play(kept);
    // Goes straight to the store, past the keeper, and is the one save counted at the end.
    ASSERT_TRUE(slots.save(kept, kAutosaveSlot).ok);
    keeper.keep(game);  // founded on a page opened again
    // SY20 reads the slot, then asks; "n" leaves the founded game in play.
    ASSERT_TRUE(keeper.load(kAutosaveSlot).state);
    // Had the load made the founded game look changed, this call would overwrite the save the
    // player chose to leave alone.
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    EXPECT_DOUBLE_EQ(keptCapital(), kept.capital);
    // "j": the loaded game is what the slot holds; nothing to write back.
    EXPECT_EQ(keeper.keep(kept).kept, Kept::Unchanged);
    EXPECT_TRUE(keeper.holdsTheGame());
    EXPECT_EQ(slots.savesWritten(), 1);
}

TEST_F(Keeping, TheMonthlyAutosaveAndAContinuedGameCountAsKept) {
    keeper.keep(game);
    play(game);
    // Saved through the keeper, so it knows this state is in the slot and the next keep() adds no
    // second write.
    ASSERT_TRUE(keeper.save(game, kAutosaveSlot).ok);
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    EXPECT_EQ(slots.savesWritten(), 1);

    // A second keeper on the same store stands for the page opened again. It must learn from
    // keptGame() what the slot holds, or it would write the same game back.
    GameKeeper nextVisit(slots);
    const auto continued = nextVisit.keptGame();
    ASSERT_TRUE(continued);
    EXPECT_EQ(nextVisit.keep(*continued).kept, Kept::Unchanged);
    EXPECT_TRUE(nextVisit.holdsTheGame());
    EXPECT_EQ(slots.savesWritten(), 1);
}

TEST_F(Keeping, AFailedWriteIsToldOnceAndTriedAgainAtTheNextChange) {
    keeper.keep(game);
    play(game);
    slots.failSavesWith("Der Browser-Speicher ist voll");
    const auto failed = keeper.keep(game);
    EXPECT_EQ(failed.kept, Kept::Failed);
    EXPECT_EQ(failed.error, "Der Browser-Speicher ist voll");
    EXPECT_FALSE(keeper.holdsTheGame());
    // Unchanged means no new change since the last try, not that the slot holds the game; this
    // keeps the error from being repeated at every wait.
    EXPECT_EQ(keeper.keep(game).kept, Kept::Unchanged);
    slots.failSavesWith(std::nullopt);
    // The next attempt needs a new change as well as a working store.
    play(game);
    EXPECT_EQ(keeper.keep(game).kept, Kept::Written);
    EXPECT_DOUBLE_EQ(keptCapital(), game.capital);
}

TEST_F(Keeping, WithoutStorageNothingIsTriedAndTheReasonIsGiven) {
    slots.makeUnavailable("IndexedDB steht nicht zur Verfügung");
    keeper.keep(game);
    play(game);
    const auto outcome = keeper.keep(game);
    EXPECT_EQ(outcome.kept, Kept::NotPossible);
    EXPECT_EQ(outcome.error, "IndexedDB steht nicht zur Verfügung");
    EXPECT_EQ(slots.refusals().size(), 0u);
}

}  // namespace
