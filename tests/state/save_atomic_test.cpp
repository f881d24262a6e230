#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "frontends/native/folder_slot_storage.h"
#include "state/new_game.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"

namespace {

constexpr int64_t kSavedAt = 1798000000;

std::vector<std::string> temporaryFiles(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp.") != std::string::npos) found.push_back(name);
    }
    return found;
}

GameState smallGame(int day) {
    GameState s;
    Rng rng(8);
    startNewGame(s, rng);
    s.dayNumber = static_cast<DayNumber>(day);
    return s;
}

// Every field in use, the lists cut short to keep each save quick.
GameState mediumState(uint64_t seed) {
    GameState s = randomFullState(seed);
    auto cut = [](auto& table, int16_t& count) {
        for (int i = 21; i <= table.size(); ++i) table[i] = {};
        count = 20;
    };
    cut(s.rawOrders, s.rawOrderCount);
    cut(s.tradeOrders, s.tradeOrderCount);
    cut(s.transports, s.transportCount);
    cut(s.inquiries, s.inquiryCount);
    cut(s.customerOrders, s.customerOrderCount);
    cut(s.payables, s.payableCount);
    cut(s.receivables, s.receivableCount);
    return s;
}

// Writes in small pieces with pauses, so that a save spends most of its time on
// the disk side and a kill lands in the middle of writing and syncing.
class SlowFileSystem : public SaveFileSystem {
  public:
    ssize_t write(int fd, const void* buffer, std::size_t count) override {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        return SaveFileSystem::write(fd, buffer, std::min<std::size_t>(count, 512));
    }
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SaveFileSystem::fsync(fd);
    }
};

TEST(SaveAtomicity, KillingTheSaverAtAnyMomentLeavesTheOldOrTheNewSave) {
    TempSaveHome home;
    const GameState a = mediumState(101);
    const GameState b = mediumState(102);
    SlowFileSystem slow;
    ScopedSaveFileSystem use(slow);  // the children inherit it
    ASSERT_TRUE(FolderSaves().save(a, 1, kSavedAt).ok);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(FolderSaves().save(b, 1, kSavedAt).ok);
    const auto oneSave = std::chrono::steady_clock::now() - start;

    std::mt19937 gen(7);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The slot holds b: the child's first save brings a, then b again, ...
            for (int i = 0;; ++i) FolderSaves().save(i % 2 ? b : a, 1, kSavedAt + i);
        }
        // Spread the kills over the first few saves of the child.
        const auto delay = oneSave * std::uniform_real_distribution<double>(0.0, 4.0)(gen);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const LoadResult r = FolderSaves().load(1);
        ASSERT_TRUE(r.state) << "round " << round << ": " << r.error;
        if (*r.state == a)
            ++sawA;
        else if (*r.state == b)
            ++sawB;
        else
            FAIL() << "round " << round << ": neither the old nor the new save";
    }
    // Kills landed on both sides of a rename, not always in the same spot.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);

    // What the killed savers left behind is cleaned up by the next save.
    ASSERT_TRUE(FolderSaves().save(a, 2, kSavedAt).ok);
    EXPECT_TRUE(temporaryFiles(home.saveDir()).empty());
}

TEST(SaveAtomicity, LeftOverTemporaryFileIsIgnoredAndRemovedByTheNextSave) {
    TempSaveHome home;
    ASSERT_TRUE(FolderSaves().save(smallGame(40), 1, kSavedAt).ok);
    const std::string leftover = home.slotPath(1) + ".tmp.99999";
    writeFileBytes(leftover, "{\"format\": \"KALMERANTO 1993 Spiel");
    writeFileBytes(home.slotPath(7) + ".tmp.1", "");
    const std::string foreign = home.saveDir() + "/notizen.txt";
    writeFileBytes(foreign, "meins");

    const LoadResult r = FolderSaves().load(1);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_EQ(r.state->dayNumber, 40);
    EXPECT_EQ(FolderSaves().slotSummary(7).status, SlotSummary::Status::Free);

    ASSERT_TRUE(FolderSaves().save(smallGame(41), 3, kSavedAt).ok);
    EXPECT_TRUE(temporaryFiles(home.saveDir()).empty());
    EXPECT_TRUE(std::filesystem::exists(foreign));  // only our own leftovers go
}

// Two games in one save folder, each in its own process, saving at the same time
// again and again: into slots of their own and into the same one. Neither may
// take the other's temporary file for a leftover.
TEST(SaveAtomicity, TwoGamesSavingAtOnceInOneFolderBothSucceed) {
    TempSaveHome home;
    const GameState games[] = {mediumState(201), mediumState(202)};
    SlowFileSystem slow;
    ScopedSaveFileSystem use(slow);  // the children inherit it
    pid_t children[2];
    for (int g = 0; g < 2; ++g) {
        children[g] = fork();
        ASSERT_GE(children[g], 0);
        if (children[g] == 0) {
            int failures = 0;
            for (int i = 0; i < 15; ++i) {
                failures += FolderSaves().save(games[g], 1 + g, kSavedAt + i).ok ? 0 : 1;
                failures += FolderSaves().save(games[g], 5, kSavedAt + i).ok ? 0 : 1;
            }
            _exit(failures);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in one game";
    }
    for (int g = 0; g < 2; ++g) {
        const LoadResult own = FolderSaves().load(1 + g);
        ASSERT_TRUE(own.state) << own.error;
        EXPECT_TRUE(*own.state == games[g]);
    }
    const LoadResult shared = FolderSaves().load(5);
    ASSERT_TRUE(shared.state) << shared.error;
    EXPECT_TRUE(*shared.state == games[0] || *shared.state == games[1]);
    EXPECT_TRUE(temporaryFiles(home.saveDir()).empty());
}

// A temporary file whose writer still runs is left alone; once that game is gone,
// the next save clears it away.
TEST(SaveAtomicity, ARunningGamesTemporaryFileStaysUntilItsGameIsGone) {
    TempSaveHome home;
    ASSERT_TRUE(FolderSaves().save(smallGame(40), 1, kSavedAt).ok);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // A game in the middle of writing its save: the file exists and is locked.
        const std::string mine = home.slotPath(3) + ".tmp." + std::to_string(getpid());
        const int fd = open(mine.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        for (;;) pause();
    }
    const std::string inFlight = home.slotPath(3) + ".tmp." + std::to_string(writer);
    close(ready[1]);  // a writer that failed ends the read instead of leaving it waiting
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);

    ASSERT_TRUE(FolderSaves().save(smallGame(41), 1, kSavedAt).ok);
    EXPECT_TRUE(std::filesystem::exists(inFlight));

    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(FolderSaves().save(smallGame(42), 2, kSavedAt).ok);
    EXPECT_FALSE(std::filesystem::exists(inFlight));
    EXPECT_TRUE(temporaryFiles(home.saveDir()).empty());
}

// Fails one step of the save path the way a broken disk would.
class FaultyFileSystem : public SaveFileSystem {
  public:
    enum class Step { Mkdir, OpenTemp, Write, Fsync, Close, Rename, OpenDir, FsyncDir };
    FaultyFileSystem(Step step, int error) : step_(step), error_(error) {}

    int open(const char* path, int flags, mode_t mode) override {
        const bool dir = (flags & O_DIRECTORY) != 0;
        const bool writing = (flags & O_ACCMODE) != O_RDONLY;
        if ((dir && step_ == Step::OpenDir) || (writing && step_ == Step::OpenTemp)) return fail();
        const int fd = SaveFileSystem::open(path, flags, mode);
        if (dir) dirFd_ = fd;
        return fd;
    }
    ssize_t write(int fd, const void* buffer, std::size_t count) override {
        // Part of the file goes out before the disk fills up.
        if (step_ == Step::Write && written_ > 0) return fail();
        const ssize_t n = SaveFileSystem::write(fd, buffer, std::min<std::size_t>(count, 4096));
        if (n > 0) written_ += n;
        return n;
    }
    int fsync(int fd) override {
        if ((fd == dirFd_ ? Step::FsyncDir : Step::Fsync) == step_) return fail();
        return SaveFileSystem::fsync(fd);
    }
    int close(int fd) override {
        const int r = SaveFileSystem::close(fd);
        if (fd != dirFd_ && step_ == Step::Close) return fail();
        return r;
    }
    int rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? fail() : SaveFileSystem::rename(from, to);
    }
    int mkdir(const char* path, mode_t mode) override {
        return step_ == Step::Mkdir ? fail() : SaveFileSystem::mkdir(path, mode);
    }

  private:
    int fail() {
        errno = error_;
        return -1;
    }
    Step step_;
    int error_;
    int dirFd_ = -1;
    ssize_t written_ = 0;
};

TEST(SaveAtomicity, AFailingStepKeepsTheOldSaveAndTellsWhy) {
    using Step = FaultyFileSystem::Step;
    const struct {
        Step step;
        const char* name;
        bool replaced;  // the new file was already in place when the step failed
    } steps[] = {
        {Step::OpenTemp, "Datei anlegen", false}, {Step::Write, "Schreiben", false},
        {Step::Fsync, "Sichern", false},          {Step::Close, "Schließen", false},
        {Step::Rename, "Umbenennen", false},      {Step::OpenDir, "Ordner sichern", true},
        {Step::FsyncDir, "Ordner sichern", true},
    };
    const struct {
        int code;
        const char* text;
    } errors[] = {
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
        {EIO, "Ein-/Ausgabefehler des Datenträgers"},
        {EACCES, "Keine Berechtigung"},
    };
    const GameState before = smallGame(100);
    const GameState after = mediumState(5);  // larger than one write
    for (const auto& step : steps) {
        for (const auto& error : errors) {
            TempSaveHome home;
            ASSERT_TRUE(FolderSaves().save(before, 6, kSavedAt).ok);
            const std::string oldBytes = readFileBytes(home.slotPath(6));
            SaveResult r;
            {
                FaultyFileSystem fs(step.step, error.code);
                ScopedSaveFileSystem use(fs);
                r = FolderSaves().save(after, 6, kSavedAt + 1);
            }
            const std::string what = std::string(step.name) + " / " + error.text;
            EXPECT_FALSE(r.ok) << what;
            EXPECT_EQ(r.error, std::string(error.text) + " (" + step.name + ")") << what;
            const LoadResult now = FolderSaves().load(6);
            ASSERT_TRUE(now.state) << what << ": " << now.error;
            if (step.replaced)
                EXPECT_TRUE(*now.state == after) << what;
            else
                EXPECT_EQ(readFileBytes(home.slotPath(6)), oldBytes) << what;
            EXPECT_TRUE(temporaryFiles(home.saveDir()).empty()) << what;
        }
    }
}

TEST(SaveAtomicity, AFolderThatCannotBeMadeIsReported) {
    TempSaveHome home;
    FaultyFileSystem fs(FaultyFileSystem::Step::Mkdir, EROFS);
    ScopedSaveFileSystem use(fs);
    const SaveResult r = FolderSaves().save(smallGame(3), 1, kSavedAt);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Der Datenträger ist schreibgeschützt (Ordner anlegen)");
    EXPECT_FALSE(std::filesystem::exists(home.saveDir()));
}

// Short writes and interrupted calls are part of normal life, not failures.
class ChoppyFileSystem : public SaveFileSystem {
  public:
    ssize_t write(int fd, const void* buffer, std::size_t count) override {
        if (++calls_ % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return SaveFileSystem::write(fd, buffer, std::min<std::size_t>(count, 7));
    }

  private:
    int calls_ = 0;
};

TEST(SaveAtomicity, ShortAndInterruptedWritesStillWriteTheWholeFile) {
    TempSaveHome home;
    const GameState s = smallGame(77);
    {
        ChoppyFileSystem fs;
        ScopedSaveFileSystem use(fs);
        ASSERT_TRUE(FolderSaves().save(s, 8, kSavedAt).ok);
    }
    const LoadResult r = FolderSaves().load(8);
    ASSERT_TRUE(r.state) << r.error;
    EXPECT_TRUE(*r.state == s);
}

}  // namespace
