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
#include "purchasing/purchase_rules.h"
#include "replay/recorder.h"
#include "sales/sales_rules.h"
#include "state/calendar.h"
#include "state/goods.h"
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
        keystrokes_ = 1;
        const int r = pick(100);
        if (r < 3) return anyKey();
        if (b.cursorVisible) return fieldKey();
        if (rowText(b, 25).find("Weiter mit [SPACE]") != std::string::npos)
            return r < 90 ? std::vector<uint8_t>{Key::Space} : anyKey();
        if (screenShows(b, "[J/N]")) {
            const uint8_t yes[] = {'J', 'j', 'N', 'n'};
            return {yes[pick(4)]};
        }
        if (screenShows(b, "--- HAUPTMENU ---")) return mainMenuKey(s);
        return menuKey();
    }

    // The keys the last keystroke took: an errand is many, an extended key one.
    long keystrokes() const { return keystrokes_; }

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
        if (r < 25) return errand(s);
        if (r < 33) return ext(Key::F1);
        if (r < 36) return {';'};
        if (r < 55) return randomCode();
        if (r < 58) return timeShift(s);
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

    // A chooser's entry: Down to it, then Return.
    static void choose(std::vector<uint8_t>& keys, int entry) {
        for (int i = 1; i < entry; ++i) keys.insert(keys.end(), {0, Key::Down});
        keys.push_back(Key::Return);
    }
    static void line(std::vector<uint8_t>& keys, int64_t number) {
        for (char c : std::to_string(number)) keys.push_back(static_cast<uint8_t>(c));
        keys.push_back(Key::Return);
    }

    // What a player who runs a company does next, typed through the screens: the
    // offices, stores and a factory in Frankfurt, raw materials and trade goods
    // ordered there, a factory staffed, equipped and set to work, goods shipped to
    // a store elsewhere, inquiries answered from the stock, invoices paid. Each
    // errand is typed in one go from the main menu; a screen that answers
    // otherwise than expected gets the rest as the keys of a careless player.
    std::vector<uint8_t> errand(const GameState& s) {
        std::vector<uint8_t> keys = plannedErrand(s);
        keystrokes_ = static_cast<long>(
            keys.size() - static_cast<std::size_t>(std::count(keys.begin(), keys.end(), 0)));
        return keys;
    }

    std::vector<uint8_t> plannedErrand(const GameState& s) {
        constexpr int home = kFrankfurt;
        const int away = (s.dayNumber % 2 == 0) ? kLondon : kNewYork;
        const std::pair<int, int> facilities[] = {
            {kPurchasingOffice, home}, {kRawMaterialStore, home},   {kTradeGoodsStore, home},
            {kSalesOffice, home},      {kProductionBuilding, home}, {kFinishedGoodsStore, home},
            {kRawMaterialStore, away}, {kTradeGoodsStore, away},
        };
        for (const auto& [kind, location] : facilities)
            if (facilityCount(s, location, kind) == 0 && pick(4) != 0) return rent(kind, location);
        // The factory's next want, more often than not.
        if (factoryCount(s, home) > 0 && pick(3) != 0) {
            if (s.factoryWorkers[home][1] == 0) return factoryFigure("pe10", home);
            if (s.factoryMachines[home][1] == 0) return factoryFigure("ei23", home);
            if (s.factoryDailyOutput[home][1] == 0) return factoryFigure("pr10", home);
            // Washing machines are made of steel and electronics.
            for (int raw = 1; raw <= 2; ++raw)
                if (s.rawStock[home][raw] < 100)
                    return order(s, GoodsClass::RawMaterial, raw, home);
        }
        switch (pick(10)) {
            case 0:
            case 1:
                return order(s, GoodsClass::RawMaterial, 1 + pick(2), home);
            case 2:
                return order(s, GoodsClass::TradeGood, 1 + pick(kTradeGoods), home);
            case 3:
            case 4:
                return ship(s, home, away);
            case 5:
                return factoryFigure(pick(3) == 0 ? "pe10" : pick(2) == 0 ? "ei23" : "pr10", home);
            case 6:
                return sell(s, home);
            case 7:
                return pay(s);
            case 8:
                return prices(s);
            default:
                return order(s, GoodsClass::RawMaterial, 1 + pick(kRawMaterials), home);
        }
    }

    // AN10: rent one of a kind (a factory for washing machines).
    std::vector<uint8_t> rent(int kind, int location) {
        std::vector<uint8_t> keys = codeKeys("an10");
        choose(keys, kind);
        choose(keys, location);
        if (kind == kProductionBuilding)
            choose(keys, 1);
        else if (kind != kSalesOffice)
            line(keys, 1 + pick(kind == kTradeGoodsStore ? 8 : 2));
        keys.push_back(Key::Escape);
        return keys;
    }

    // EI21 or EI22: as much as the supplier and the office allow, at most a random amount.
    std::vector<uint8_t> order(const GameState& s, GoodsClass kind, int item, int location) {
        const int64_t allowed =
            std::min<int64_t>({500 + pick(4500), supplierOffer(s, kind, location, item).supply,
                               officeOrderLimit(s, location)});
        std::vector<uint8_t> keys = codeKeys(kind == GoodsClass::RawMaterial ? "ei21" : "ei22");
        choose(keys, item);
        choose(keys, location);
        line(keys, std::max<int64_t>(allowed, 1));
        keys.insert(keys.end(), {'J', Key::Escape});
        return keys;
    }

    // TR10: the fields by Tab and Return (both start at London), F1, the item, the quantity.
    std::vector<uint8_t> ship(const GameState& s, int from, int to) {
        const bool raw = pick(4) == 0;
        const GoodsClass cls = raw ? GoodsClass::RawMaterial : GoodsClass::TradeGood;
        int item = 1;
        for (int i = 1; i <= itemCount(cls); ++i)
            if (stockOf(s, cls, from, i) > stockOf(s, cls, from, item)) item = i;
        std::vector<uint8_t> keys = codeKeys("tr10");
        keys.push_back(Key::Space);  // the distance table
        if (!raw) keys.push_back(Key::Return);
        keys.insert(keys.end(), {Key::Tab, Key::Tab});
        for (int l = 1; l < from; ++l) keys.push_back(Key::Return);
        keys.insert(keys.end(), {0, Key::End});
        for (int l = 1; l < to; ++l) keys.push_back(Key::Return);
        keys.insert(keys.end(), {0, Key::F1});
        choose(keys, item);
        line(keys, std::max(1, stockOf(s, cls, from, item) / (2 + pick(3))));
        return keys;
    }

    // PE10 workers, EI23 machines, PR10 the daily amount, for the first factory.
    std::vector<uint8_t> factoryFigure(const char* code, int location) {
        std::vector<uint8_t> keys = codeKeys(code);
        choose(keys, location);
        choose(keys, 1);
        line(keys, 1 + pick(code[0] == 'p' && code[1] == 'r' ? 60 : 8));
        return keys;
    }

    // VE10: the first inquiry the stock of its place covers, delivered tomorrow; else
    // VE60, an emergency sale of some of what the store holds.
    std::vector<uint8_t> sell(const GameState& s, int location) {
        for (int i = 1; i <= s.inquiryCount; ++i) {
            const SaleableItem item = saleableItem(s.inquiries[i].goods);
            if (s.inquiries[i].quantity > stockOf(s, item.cls, s.inquiries[i].location, item.item))
                continue;
            std::vector<uint8_t> keys = codeKeys("ve10");
            choose(keys, i);
            keys.push_back('n');
            line(keys, 1);
            keys.push_back(Key::Space);
            if (s.inquiryCount > 1) keys.push_back(Key::Escape);
            return keys;
        }
        int where = location;
        for (int l = 1; l <= kLocations; ++l)
            if (saleableStock(s, l) > saleableStock(s, where)) where = l;
        std::vector<uint8_t> keys = codeKeys("ve60");
        choose(keys, where);
        keys.push_back(Key::Return);
        line(keys, 1 + pick(50));
        return keys;
    }

    static int64_t saleableStock(const GameState& s, int location) {
        int64_t n = 0;
        for (int g = 1; g <= kGoods; ++g) {
            const SaleableItem item = saleableItem(g);
            n += stockOf(s, item.cls, location, item.item);
        }
        return n;
    }

    // VE40: prices at the market's, so that inquiries come.
    std::vector<uint8_t> prices(const GameState& s) {
        std::vector<uint8_t> keys = codeKeys("ve40");
        for (int g = 1; g <= kGoods; ++g) {
            keys.push_back(Key::Return);
            line(keys, static_cast<int64_t>(marketAveragePrice(s, g)));
        }
        keys.push_back(Key::Escape);
        return keys;
    }

    // FI12: the supplier invoices, as far as the capital goes with room to spare.
    std::vector<uint8_t> pay(const GameState& s) {
        double owed = 0;
        int payable = 0;
        while (payable < s.payableCount && owed + s.payables[payable + 1].amount < s.capital * 0.8)
            owed += s.payables[++payable].amount;
        std::vector<uint8_t> keys = codeKeys("fi12");
        for (int i = 0; i < payable; ++i) keys.push_back(Key::Return);
        keys.push_back(Key::Escape);
        return keys;
    }

    std::mt19937_64 rng_;
    long keystrokes_ = 1;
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
        if (dayInProgress()) return;
        const bool naming = screenShows(shown_, "NAME IHRES UNTERNEHMENS");
        const bool loaded = loaded_ && isLoaded(*loaded_, game_->state);
        if (loaded) loaded_.reset();
        if (settled_ && !loaded && !naming && !wasNaming_) {
            ++report_.flowChecks;
            countBusiness(*settled_, game_->state);
            const auto violations = flowViolations(*settled_, game_->state);
            if (!violations.empty()) throw MonkeyStop{violations.front()};
        }
        settled_ = game_->state;
        wasNaming_ = naming;
    }

    void countBusiness(const GameState& before, const GameState& after) {
        const int days = after.dayNumber - before.dayNumber;
        if (after.rawOrderCount + after.tradeOrderCount >
            before.rawOrderCount + before.tradeOrderCount)
            ++report_.orders;
        if (after.transportCount > before.transportCount) ++report_.transports;
        if (days > 0 && productsHeld(after) > productsHeld(before)) ++report_.productions;
        if (after.salesRevenue > before.salesRevenue) ++report_.sales;
        if (days == 0 && after.payableCount < before.payableCount) ++report_.payments;
    }

    static int64_t productsHeld(const GameState& s) {
        int64_t n = 0;
        for (int l = 1; l <= kLocations; ++l)
            for (int p = 1; p <= kProducts; ++p) n += s.productStock[l][p];
        return n;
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
        check();
        const std::string title = screenTitle(shown_);
        if (title != lastTitle_) {
            if (!title.empty()) ++report_.screens[title];
            lastTitle_ = title;
        }
        std::vector<uint8_t> bytes;
        if (options_.replay) {
            if (replayAt_ >= options_.replay->size()) throw MonkeyStop{};
            // One byte at a time: the replay needs no idea of keystrokes.
            bytes = {(*options_.replay)[replayAt_++]};
        } else {
            if (report_.keys >= options_.keys) throw MonkeyStop{};
            bytes = keys_.next(shown_, game_->state);
        }
        report_.keys += options_.replay ? 1 : keys_.keystrokes();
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
