/*
 * Plays the real game with generated or replayed keys and checks its state on the way. The game
 * drives: it asks the console for a byte, and when none is pending the console checks the state,
 * picks a keystroke from the screen last presented and queues its bytes. A run ends by an
 * exception thrown through the game and caught in runMonkey; a game that returns by itself is
 * followed by another program start. The bytes typed are kept, so that minimisedFailure can replay
 * ever shorter versions of them.
 */
#include "support/monkey.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "frontends/native/folder_slot_storage.h"
#include "game.h"
#include "menus/command_line.h"
#include "menus/direct_selection.h"
#include "menus/main_menu.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/rng.h"
#include "replay/recorder.h"
#include "state/calendar.h"
#include "state/save_slots.h"
#include "support/invariants.h"
#include "text/cp437.h"

namespace {

// Ends a run from inside the game's key wait.
struct MonkeyStop {
    // Empty when the run is simply over: the keys are used up or the replay is at its end. The
    // type doesn't derive from std::exception, so a handler for those on the way out doesn't catch
    // it.
    std::optional<std::string> violation;
};

std::string rowText(const TextBuffer& b, int y) {
    std::string s;
    for (int x = 1; x <= TextBuffer::kWidth; ++x) s += static_cast<char>(b.at(x, y).ch);
    return s;
}

// Looks at one row at a time, so a text broken over two rows is not found.
bool screenShows(const TextBuffer& b, const std::string& cp437Text) {
    for (int y = 1; y <= TextBuffer::kHeight; ++y)
        if (rowText(b, y).find(cp437Text) != std::string::npos) return true;
    return false;
}

// Strips blanks and the light shade character (0xB0 in CP437) from both ends; a string of nothing
// else becomes empty.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \xB0");
    if (a == std::string::npos) return {};
    const std::size_t e = s.find_last_not_of(" \xB0");
    return s.substr(a, e - a + 1);
}

// The name a player would give the screen: the titled page header's name, else the
// title of the topmost menu window, else the main menu.
std::string screenTitle(const TextBuffer& b) {
    for (int y = 4; y <= 12; ++y) {
        const std::string row = rowText(b, y);
        const std::size_t open = row.find("--- ");
        if (open == std::string::npos) continue;
        // The search starts behind the opening mark, so that mark can't serve as the closing one.
        // With "--- HAUPTMENU ---" at 10, the closing mark is at 23 and the name has 23 - 10 - 4 =
        // 9 characters.
        const std::size_t close = row.find(" ---", open + 4);
        if (close == std::string::npos) continue;
        const std::string name = row.substr(open + 4, close - open - 4);
        if (name.find("K A L M E R A N T O") != std::string::npos) continue;
        return utf8FromCp437Bytes(trimmed(name));
    }
    return {};
}

class KeyGenerator {
  public:
    // The seed alone doesn't fix the keys: they also depend on the screens and the state passed
    // in. An additional draw anywhere shifts every later choice, so an old seed then plays a
    // different game.
    explicit KeyGenerator(uint64_t seed) : rng_(seed) {}

    // The next keystroke (one or more bytes) for what the screen shows.
    std::vector<uint8_t> next(const TextBuffer& b, const GameState& s) {
        const int r = pick(100);
        if (r < 3) return anyKey();
        if (b.cursorVisible) return fieldKey();
        // Reuses the roll from above, which is at least 3 here: of 100 rolls 87 give Space, and 13
        // give any key, counting the 3 already taken.
        if (rowText(b, 25).find("Weiter mit [SPACE]") != std::string::npos)
            return r < 90 ? std::vector<uint8_t>{Key::Space} : anyKey();
        if (screenShows(b, "[J/N]")) {
            const uint8_t yes[] = {'J', 'j', 'N', 'n'};
            return {yes[pick(4)]};
        }
        if (screenShows(b, "--- HAUPTMENU ---")) return mainMenuKey(s);
        return menuKey();
    }

  private:
    // Takes the remainder instead of a standard distribution, whose results may differ between
    // libraries; the engine's own sequence is fixed by the standard. n must be above 0.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

    // An extended key is two bytes, a 0 and then its scan code.
    static std::vector<uint8_t> ext(uint8_t scan) { return {0, scan}; }

    std::vector<uint8_t> anyKey() {
        if (pick(4) == 0) {
            static const uint8_t scans[] = {Key::Up,     Key::Down,   Key::Left, Key::Right,
                                            Key::Home,   Key::End,    Key::Del,  Key::F1,
                                            Key::PageUp, Key::Insert, 60,        Key::F12};
            return ext(scans[pick(static_cast<int>(std::size(scans)))]);
        }
        // Gives 1 to 255. A lone 0 would announce an extended key and swallow the next keystroke's
        // first byte as its scan code.
        return {static_cast<uint8_t>(pick(255) + 1)};
    }

    std::vector<uint8_t> fieldKey() {
        const int r = pick(100);
        // Digits come about three times as often as Return, so entries tend to have a few digits
        // before they are confirmed.
        if (r < 58) return {static_cast<uint8_t>('0' + pick(10))};
        if (r < 76) return {Key::Return};
        if (r < 82) return {Key::Backspace};
        if (r < 86) return {'0', Key::Return};
        if (r < 90) {
            // Whole entries that single random keys would rarely spell: a word, a fraction, a
            // negative and a large number, each confirmed by its \r.
            static const char* const words[] = {"max\r", "1.5\r", "nan\r", "-1\r", "99999\r"};
            const char* w = words[pick(5)];
            return {w, w + std::char_traits<char>::length(w)};
        }
        if (r < 95) {
            static const uint8_t scans[] = {Key::Left, Key::Right, Key::Home, Key::End, Key::Del};
            return ext(scans[pick(5)]);
        }
        return {static_cast<uint8_t>('a' + pick(26))};
    }

    std::vector<uint8_t> cursorKey() {
        // Up and Down stand twice, so each has 2 chances in 6 and Home and End have 1 each.
        static const uint8_t scans[] = {Key::Up, Key::Down, Key::Down,
                                        Key::Up, Key::Home, Key::End};
        return ext(scans[pick(6)]);
    }

    // End and Return open DIREKTWAHL, the last entry of every menu; then the code.
    std::vector<uint8_t> codeKeys(const std::string& code) {
        // The whole sequence counts as one keystroke, and the check before a new key waits until
        // its last byte has been read.
        std::vector<uint8_t> keys = {0, Key::End, Key::Return};
        for (char c : code) keys.push_back(static_cast<uint8_t>(c));
        keys.push_back(Key::Return);
        return keys;
    }

    std::vector<uint8_t> randomCode() {
        static const std::vector<std::string> codes = directSelectionCodes();
        // "exit" and new games end the company's story: rarer than the rest.
        for (;;) {
            const std::string& code =
                codes[static_cast<std::size_t>(pick(static_cast<int>(codes.size())))];
            // Seven of eight such draws are thrown back, which leaves these codes an eighth of the
            // weight of the others.
            if ((code == "exit" || code == "sy10") && pick(8) != 0) continue;
            return codeKeys(code);
        }
    }

    std::vector<uint8_t> timeShift(const GameState& s) {
        // One shift in three goes 1 to 400 days ahead, the others 1 to 20; the date is capped at
        // the calendar's last day.
        const int ahead = pick(3) == 0 ? pick(400) + 1 : pick(20) + 1;
        const Date d = dateOfDay(std::min(kLastDayNumber, s.dayNumber + ahead));
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%04d\r", d.day, d.month, d.year);
        std::vector<uint8_t> keys = codeKeys("so10");
        // Eight digits and the Return make 9 bytes, without the terminating zero: 5 March 2027 is
        // typed as 05032027 and \r.
        keys.insert(keys.end(), text, text + 9);
        return keys;
    }

    std::vector<uint8_t> mainMenuKey(const GameState& s) {
        const int r = pick(100);
        if (r < 22) return ext(Key::F1);
        if (r < 25) return {';'};
        if (r < 50) return randomCode();
        if (r < 53) return timeShift(s);
        if (r < 75) return cursorKey();
        if (r < 92) return {Key::Return};
        if (r < 95) return {Key::Escape};
        return {'?'};
    }

    std::vector<uint8_t> menuKey() {
        const int r = pick(100);
        if (r < 40) return cursorKey();
        if (r < 70) return {Key::Return};
        if (r < 82) return {Key::Escape};
        if (r < 90) return randomCode();
        if (r < 95) return {static_cast<uint8_t>('0' + pick(10))};
        return ext(Key::F1);
    }

    std::mt19937_64 rng_;
};

class MonkeyConsole : public Console {
  public:
    // Keeps references to both arguments, so they must outlive the console. The key generator
    // lives as long as the console too: a second program start goes on with the random sequence
    // instead of repeating it.
    MonkeyConsole(const MonkeyOptions& o, MonkeyReport& report)
        : options_(o), report_(report), keys_(o.seed) {}

    // Call it with the game before the program runs and with null before the game is destroyed.
    // Forgetting the settled state keeps the flow check from comparing two different games, and
    // taking over the day keeps the starting date out of the day count.
    void attach(Game* game) {
        game_ = game;
        lastDay_ = game ? game->state.dayNumber : 0;
        settled_.reset();
    }

    // A save was read: once the game has taken it in place of the running one, the state
    // is no continuation of the one before. The player may still decline.
    void saveRead(const std::optional<GameState>& state) { loaded_ = state; }

    void present(const TextBuffer& b) override {
        // Kept before anything else, since the checks and the choice of the next key read this
        // copy.
        shown_ = b;
        step();
        // A day moved: check the day's result before the next one begins.
        if (game_ && game_->state.dayNumber != lastDay_) {
            // A load or a new game can turn the calendar back, hence the absolute value: from day
            // 40 to day 10 adds 30.
            report_.days += std::abs(game_->state.dayNumber - lastDay_);
            lastDay_ = game_->state.dayNumber;
            check();
        }
    }
    void tone(int) override { step(); }
    void silence() override { step(); }
    void delay(int) override { step(); }

  protected:
    // Every byte read restarts the step count. nextKey either queues at least one byte or throws,
    // so front() has something to return.
    uint8_t nextByte() override {
        steps_ = 0;
        if (pending_.empty()) nextKey();
        const uint8_t b = pending_.front();
        pending_.pop_front();
        return b;
    }

  public:
    // Atomic because the watchdog's thread reads it while the game's thread counts.
    std::atomic<long> progress{0};

  private:
    // Catches a loop that keeps drawing, sounding or waiting without reading a key, by throwing
    // out of the console call itself. A loop that makes no console call at all is left to the
    // watchdog.
    void step() {
        if (++steps_ > options_.stepBudget)
            throw MonkeyStop{"kein Tastendruck gelesen nach " + std::to_string(steps_) +
                             " Bildschirmschritten"};
    }

    void check() {
        // Before the first new game (title page, company name) there is no game yet.
        if (!game_ || game_->state.locationName[1].empty()) return;
        // Done before the checks, so the damage is there for this very check to find.
        if (options_.sabotage && !dayInProgress()) options_.sabotage(game_->state);
        ++report_.checks;
        const auto violations = invariantViolations(game_->state);
        if (!violations.empty()) throw MonkeyStop{violations.front()};
        checkFlows();
    }

    // The conservation laws hold from one state between days to the next, unless a new
    // game or a load replaced the state in between. A new game is seen by its name prompt.
    void checkFlows() {
        // Goods and money may be half booked during a day, so the last settled state stays the
        // base until the day is over.
        if (dayInProgress()) return;
        const bool naming = screenShows(shown_, "NAME IHRES UNTERNEHMENS");
        const bool loaded = loaded_ && isLoaded(*loaded_, game_->state);
        if (loaded) loaded_.reset();
        // A replaced state is not compared but still becomes the new base below. wasNaming_ also
        // skips the step out of the name prompt: with states A, B at the prompt, C and D, only C
        // to D is compared.
        if (settled_ && !loaded && !naming && !wasNaming_) {
            ++report_.flowChecks;
            if (game_->state.transportCount > settled_->transportCount) ++report_.transports;
            const auto violations = flowViolations(*settled_, game_->state);
            if (!violations.empty()) throw MonkeyStop{violations.front()};
        }
        settled_ = game_->state;
        wasNaming_ = naming;
    }

    // The main menu sets its own flags and the calendar fields on taking a loaded game.
    static bool isLoaded(const GameState& saved, const GameState& now) {
        // Copying these fields from the running state takes them out of the comparison; everything
        // else must match exactly, or the load counts as not taken.
        GameState s = saved;
        s.mainMenuActive = now.mainMenuActive;
        s.mainMenuSelection = now.mainMenuSelection;
        s.calDay = now.calDay;
        s.calMonth = now.calMonth;
        s.calYear = now.calYear;
        return s == now;
    }

    void nextKey() {
        // Comes before the limits below, so the last key's effect is checked too: with 10 keys
        // allowed, the eleventh request checks what the tenth did and then stops.
        check();
        const std::string title = screenTitle(shown_);
        // Counts entries, not keys typed on a screen. An untitled screen in between also clears
        // the last title, so coming back counts again.
        if (title != lastTitle_) {
            if (!title.empty()) ++report_.screens[title];
            lastTitle_ = title;
        }
        std::vector<uint8_t> bytes;
        // In a replay each byte counts as a key and is preceded by a check, so key numbers differ
        // from the generating run: End, one keystroke there, is two here. The key limit doesn't
        // apply.
        if (options_.replay) {
            if (replayAt_ >= options_.replay->size()) throw MonkeyStop{};
            // One byte at a time: the replay needs no idea of keystrokes.
            bytes = {(*options_.replay)[replayAt_++]};
        } else {
            if (report_.keys >= options_.keys) throw MonkeyStop{};
            bytes = keys_.next(shown_, game_->state);
        }
        ++report_.keys;
        ++progress;
        report_.bytes.insert(report_.bytes.end(), bytes.begin(), bytes.end());
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }

    const MonkeyOptions& options_;
    MonkeyReport& report_;
    KeyGenerator keys_;
    Game* game_ = nullptr;
    TextBuffer shown_;
    std::deque<uint8_t> pending_;
    std::string lastTitle_;
    std::size_t replayAt_ = 0;
    long steps_ = 0;
    DayNumber lastDay_ = 0;
    std::optional<GameState> settled_;  // the last state checked between days
    std::optional<GameState> loaded_;   // read from a save, perhaps not yet taken
    bool wasNaming_ = false;
};

// Nothing in the game may spin without reading a key or drawing: a run that stops
// making progress for a minute is reported and ended.
class Watchdog {
  public:
    Watchdog(const std::atomic<long>& progress, uint64_t seed)
        : thread_([this, &progress, seed] {
              // Below any real count, so the first look registers as progress and starts the
              // minute.
              long seen = -1;
              auto since = std::chrono::steady_clock::now();
              std::unique_lock lock(mutex_);
              while (!done_) {
                  // Waking early does no harm, because each round compares the count and the time
                  // afresh.
                  wake_.wait_for(lock, std::chrono::milliseconds(200));
                  const long now = progress.load();
                  if (now != seen) {
                      seen = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > std::chrono::minutes(1)) {
                      std::fprintf(stderr,
                                   "monkey seed %llu: no key read for a minute after key %ld\n",
                                   static_cast<unsigned long long>(seed), now);
                      // The stuck thread can't be made to throw from here, so the whole process
                      // ends, after the seed and key number have been printed.
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            // Setting the flag under the lock keeps the notification from falling between the
            // thread's test of it and its wait. The lock must be released before join, since the
            // thread needs it to leave its wait.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last so that the mutex, the condition and the flag exist before the thread starts
    // using them.
    std::thread thread_;
};

// The saves' clock of the monkey's own: which save is the newest decides where the
// slot list's cursor starts, so with the wall clock a replay could go another way.
class MonkeyClock : public Clock {
  public:
    // Each reading is a second later than the one before, so no two are equal.
    int64_t now() override { return ++at_; }
    int32_t utcOffsetAt(int64_t /*secondsSince1970*/) override { return 0; }

  private:
    int64_t at_ = 1'800'000'000;  // 15 January 2027
};

// The slot files of the private folder, telling the console what a load read.
class MonkeySaves : public SaveService {
  public:
    MonkeySaves(MonkeyConsole& console, SlotStorage& storage, Clock& clock)
        : console_(console), files_(storage, clock) {}
    std::optional<std::string> unavailableReason() override { return files_.unavailableReason(); }
    SaveResult save(const GameState& state, int slot) override { return files_.save(state, slot); }
    LoadResult load(int slot) override {
        LoadResult r = files_.load(slot);
        // Reported on every load, so the latest result replaces what an earlier one left.
        console_.saveRead(r.state);
        return r;
    }
    SlotSummary slotSummary(int slot) override { return files_.slotSummary(slot); }
    std::optional<std::string> folder() override { return files_.folder(); }

  private:
    MonkeyConsole& console_;
    SlotFiles files_;
};

class StringSink : public RecordSink {
  public:
    void writeLine(const std::string& line) override { text += line + "\n"; }
    std::string text;
};

// Each program start has a seed of its own, so that the game a run ends in can be
// recorded and replayed from its start.
uint64_t seedOfGame(uint64_t seed, long game) {
    // Odd multipliers and the shifted xors lose no information modulo 2^64, so under one run seed
    // two program starts can't get the same seed.
    uint64_t z = seed + static_cast<uint64_t>(game) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    return z ^ (z >> 31);
}

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    MonkeyConsole console(options, report);
    Watchdog watchdog(console.progress, options.seed);
    // Folder and clock stand outside the loop: a later program start finds the earlier saves, and
    // time goes on from there.
    FolderSlotStorage folder;
    MonkeyClock clock;
    for (;;) {
        StringSink sink;
        std::optional<Recorder> recorder;
        std::optional<RecordingStorage> recordedFolder;
        std::optional<RecordingClock> recordedClock;
        if (options.record) {
            recorder.emplace(sink, gameVersion());
            recordedFolder.emplace(folder, *recorder);
            recordedClock.emplace(clock, *recorder);
        }
        // games is raised only further down, so the first start is number 0.
        const uint64_t seed = seedOfGame(options.seed, report.games);
        Rng rng = recorder ? Rng(recorder->seed(seed), recorder->entropy({})) : Rng(seed);
        MonkeySaves saves(console, recorder ? static_cast<SlotStorage&>(*recordedFolder) : folder,
                          recorder ? static_cast<Clock&>(*recordedClock) : clock);
        Game game(console, rng, saves);
        if (recorder) recorder->follow(game);
        console.attach(&game);
        ++report.games;
        bool ended = false;
        try {
            // Returning normally means the player left the program; ended stays false and the loop
            // starts it again. Only an exception ends the run.
            programMain(game);
            if (recorder) recorder->finish();
        } catch (const MonkeyStop& stop) {
            if (stop.violation) {
                report.violation = stop.violation;
                report.violationKey = report.keys;
            }
            ended = true;
        } catch (const std::exception& e) {
            report.violation = std::string("Ausnahme: ") + e.what();
            report.violationKey = report.keys;
            ended = true;
        }
        // The console outlives this round's game and recorder, so it must let go of both before
        // they are destroyed.
        console.attach(nullptr);
        console.setJournal(nullptr);
        if (options.record) report.recording = std::move(sink.text);
        if (ended) break;
    }
    return report;
}

std::vector<uint8_t> minimisedFailure(const MonkeyOptions& options, std::vector<uint8_t> bytes,
                                      int runs) {
    // Any violation counts as failing, not just the one first found, so the shortened script may
    // end in a different one.
    auto fails = [&](const std::vector<uint8_t>& script) {
        MonkeyOptions o = options;
        o.replay = &script;
        return runMonkey(o).violation.has_value();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // Asked between replays only; one already running is not cut short.
    auto timeLeft = [&] { return runs > 0 && std::chrono::steady_clock::now() < deadline; };
    for (std::size_t chunk = std::max<std::size_t>(bytes.size() / 2, 1); chunk >= 1 && timeLeft();
         chunk /= 2) {
        // After a successful cut the position stays, because the following bytes have moved up to
        // it. If only the sixth of 8 bytes matters, chunks of 4, 2 and 1 leave 4, 2 and finally 1
        // byte, in six replays.
        for (std::size_t at = 0; at < bytes.size() && timeLeft();) {
            std::vector<uint8_t> shorter = bytes;
            shorter.erase(shorter.begin() + static_cast<long>(at),
                          shorter.begin() + static_cast<long>(std::min(at + chunk, bytes.size())));
            --runs;
            if (fails(shorter))
                bytes = std::move(shorter);
            else
                at += chunk;
        }
        if (chunk == 1) break;
    }
    return bytes;
}
