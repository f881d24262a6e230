/*
 * Checks that games survive saving and loading unchanged, and pins down the file format, the place
 * of the files and what the slot list tells. The round trips turn a state into text, parse it and
 * compare both the state and the text of a second save. The format tests look at the text as a
 * JSON document and make sure that a refused save leaves the old file alone. The remaining tests
 * work with real files in a temporary folder and change environment variables of the whole
 * process, so the order of setting and restoring them matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "frontends/native/folder_slot_storage.h"
#include "state/domains.h"
#include "state/new_game.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "text/screen_text.h"

namespace {

constexpr int64_t kSavedAt = 1798000000;  // a fixed moment, so files can be compared

// Records a refusal with its reason and then returns an empty text, so the caller fails visibly at
// its own load. EXPECT is used because gtest allows its ASSERT macros only in functions that
// return void.
std::string textOf(const GameState& s) {
    std::string error;
    const auto text = saveText(s, kSavedAt, error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

// Comparing the bits tells -0.0 from 0.0, which == treats as equal.
uint64_t bits(double d) {
    return std::bit_cast<uint64_t>(d);
}

TEST(SaveRoundTrip, RandomFullStatesComeBackEqualAndSaveAgainByteIdentical) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // The states depend on the seed alone, so the seed printed with a failure is enough to
        // repeat it.
        const GameState original = randomFullState(seed);
        const std::string text = textOf(original);
        const LoadResult loaded = parseSaveText(text);
        ASSERT_TRUE(loaded.state) << "seed " << seed << ": " << loaded.error;
        EXPECT_TRUE(*loaded.state == original) << "seed " << seed;
        EXPECT_EQ(loaded.savedAt, kSavedAt);
        // The second file equal to the first byte for byte: every double came back
        // with the same bits (the shortest form that reads back differs otherwise,
        // -0.0 included) and every list in the same order.
        EXPECT_EQ(textOf(*loaded.state), text) << "seed " << seed;
    }
}

// The game's own texts are read without a document; the same save laid out
// otherwise (two spaces of indent: the checksum does not see the layout) goes
// through the full reader. Both must give the same game.
TEST(SaveRoundTrip, OwnTextsAndOtherLayoutsLoadTheSame) {
    std::vector<GameState> states;
    for (uint64_t seed = 11; seed <= 14; ++seed) states.push_back(randomFullState(seed));
    states.push_back(playedState(3, 120));
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string own = textOf(states[i]);
        // The ordered document keeps the fields in their order, so the indentation is the only
        // difference.
        const std::string other = nlohmann::ordered_json::parse(own).dump(2);
        // If the two texts were the same, both loads would take the same path and the comparison
        // below would show nothing.
        ASSERT_NE(own, other);
        const LoadResult quick = parseSaveText(own);
        const LoadResult full = parseSaveText(other);
        ASSERT_TRUE(quick.state) << i << ": " << quick.error;
        ASSERT_TRUE(full.state) << i << ": " << full.error;
        EXPECT_TRUE(*quick.state == states[i]) << i;
        EXPECT_TRUE(*full.state == states[i]) << i;
        EXPECT_EQ(quick.savedAt, full.savedAt) << i;
    }
}

TEST(SaveRoundTrip, AwkwardDoublesKeepTheirBits) {
    GameState s;
    Rng rng(3);
    startNewGame(s, rng);
    // The values sit at the edges of what a double can do: a zero with a sign, the smallest
    // denormal and normal magnitudes, the money limit itself, and 0.1 + 0.2, which needs 17 digits
    // to read back. 9007199254740993 is 2^53 + 1, which no double can hold, so the array already
    // contains 9007199254740992.
    const double values[] = {-0.0,         std::numeric_limits<double>::denorm_min(),
                             kMoneyLimit,  -std::numeric_limits<double>::min(),
                             0.1 + 0.2,    1.0 / 3.0,
                             123456789.01, 9007199254740993.0};
    // Entry 1 is the first that is saved and compared, so the values start there.
    int i = 1;
    for (double v : values) s.currencyHolding[i++] = v;
    s.capital = -0.0;
    const LoadResult loaded = parseSaveText(textOf(s));
    ASSERT_TRUE(loaded.state) << loaded.error;
    for (int l = 1; l <= kLocations; ++l)
        EXPECT_EQ(bits(loaded.state->currencyHolding[l]), bits(s.currencyHolding[l]))
            << "currencyHolding " << l;
    // Comparing with == would accept 0.0 here, so the sign is asked for directly.
    EXPECT_TRUE(std::signbit(loaded.state->capital));
}

TEST(SaveRoundTrip, PlayedGamesSurviveSlotFilesExactly) {
    TempSaveHome home;
    for (uint64_t seed : {11u, 12u}) {
        const GameState played = playedState(seed, 400);
        // A game starts on day 1, so 400 days played lead to day 401.
        ASSERT_EQ(played.dayNumber, 401);
        ASSERT_TRUE(FolderSaves().save(played, 4, kSavedAt).ok);
        const std::string first = readFileBytes(home.slotPath(4));
        // This FolderSaves is a new object, so the state has to come from the file and not from
        // anything the saving object might have kept.
        const LoadResult loaded = FolderSaves().load(4);
        ASSERT_TRUE(loaded.state) << loaded.error;
        EXPECT_TRUE(*loaded.state == played) << "seed " << seed;
        ASSERT_TRUE(FolderSaves().save(*loaded.state, 4, kSavedAt).ok);
        EXPECT_EQ(readFileBytes(home.slotPath(4)), first) << "seed " << seed;
    }
}

TEST(SaveFormat, NamedFieldsMoneyAsNumbersTextsAsUtf8) {
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    s.companyName = cp437("Größe AG");
    s.capital = 1234.5;
    s.rawOrderCount = 1;
    // Record 1 in memory becomes element 0 of the array. The total fits the other values: 40 *
    // 12.25 * 1.14 = 558.6.
    s.rawOrders[1] = {2, 3, 40, 17, 12.25, 558.6};
    const auto doc = nlohmann::json::parse(textOf(s));
    EXPECT_EQ(doc["format"], "KALMERANTO 1993 Spielstand");
    EXPECT_EQ(doc["version"], 1);
    // kSavedAt is 20810 whole days and 16000 seconds after the start of 1970, and 16000 seconds
    // are 4 hours, 26 minutes and 40 seconds.
    EXPECT_EQ(doc["savedAt"], "2026-12-23T04:26:40Z");
    const auto& st = doc["state"];
    EXPECT_EQ(st["companyName"], "Größe AG");
    EXPECT_TRUE(st["capital"].is_number_float());
    EXPECT_EQ(st["capital"].get<double>(), 1234.5);
    EXPECT_EQ(st["goodsName"][4], "Spülmaschinen");
    EXPECT_EQ(st["distanceKm"][0][1], 640);
    EXPECT_EQ(st["rawOrderCount"], 1);
    ASSERT_EQ(st["rawOrders"].size(), 1u);
    EXPECT_EQ(st["rawOrders"][0]["deliveryDay"], 17);
    EXPECT_EQ(st["rawOrders"][0]["invoiceTotalLocal"], 558.6);
    // Record lists hold just the records in use, so a game without transports writes an empty
    // array. The crisis tables are written at their full length of 19 instead.
    EXPECT_EQ(st["transports"].size(), 0u);
    EXPECT_EQ(st["crisisLocation"].size(), 19u);
}

// A good save goes into slot 2 first. After each refusal the file must still have exactly these
// bytes, so a save that cannot be written never costs the player the one before it.
TEST(SaveFormat, RefusesToWriteAStateItCouldNotReadBack) {
    TempSaveHome home;
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    ASSERT_TRUE(FolderSaves().save(s, 2, kSavedAt).ok);
    const std::string before = readFileBytes(home.slotPath(2));

    GameState broken = s;
    // JSON has no form for NaN, so the state has to be refused before any text is written.
    broken.capital = std::nan("");
    const SaveResult r = FolderSaves().save(broken, 2, kSavedAt);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("capital"), std::string::npos) << r.error;
    EXPECT_EQ(readFileBytes(home.slotPath(2)), before);

    broken = s;
    broken.companyName = ScreenText::fromCp437(std::string("A\x07", 2));
    EXPECT_FALSE(FolderSaves().save(broken, 2, kSavedAt).ok);
    EXPECT_EQ(readFileBytes(home.slotPath(2)), before);

    // A count the loader would refuse, whether the records stand behind it or not.
    for (int16_t count : {int16_t{-1}, int16_t{kTransportCapacity + 1}}) {
        broken = s;
        // -1 and the capacity plus 1 are the nearest values outside the range on either side. The
        // error has to name the count.
        broken.transportCount = count;
        const SaveResult refused = FolderSaves().save(broken, 2, kSavedAt);
        EXPECT_FALSE(refused.ok) << count;
        EXPECT_NE(refused.error.find("transportCount"), std::string::npos) << refused.error;
        EXPECT_EQ(readFileBytes(home.slotPath(2)), before);
    }

    // A moment the text of savedAt cannot hold reads back as no moment at all.
    EXPECT_FALSE(FolderSaves().save(s, 2, int64_t{400000} * 366 * 86400).ok);
    EXPECT_EQ(readFileBytes(home.slotPath(2)), before);
}

// The text is written directly, not through the JSON library: it must be the
// library's own layout of the same document, checksum included, for every kind of
// value (resealing parses the text and writes it back through the library).
TEST(SaveFormat, TextIsTheLibrarysLayoutOfItsDocument) {
    std::vector<GameState> states;
    for (uint64_t seed = 1; seed <= 4; ++seed) states.push_back(randomFullState(seed));
    states.push_back(playedState(11, 90));
    GameState quoted = states.back();
    // The quote and the backslash must be escaped in JSON. The three codes at the end are unusual
    // ones for a name and must come out in the same form as the library gives them.
    quoted.companyName = ScreenText::fromCp437("Q\"uote\\d \x7F\x1F\xFF");
    states.push_back(quoted);
    GameState empty;
    Rng rng(2);
    startNewGame(empty, rng);
    // An empty name and lists without records have a layout of their own, which the played games
    // may not show.
    empty.companyName = ScreenText::fromCp437("");
    states.push_back(empty);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string text = textOf(states[i]);
        // A text that could not be sealed would give no value, which counts as unequal, so that
        // fails here too.
        EXPECT_EQ(resealSaveText(text), text) << "state " << i;
    }
}

TEST(SaveFormat, CompanyNameWithEveryAllowedCodeRoundTrips) {
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    // The 225 codes from 31 to 255 are spread over names of full length. With 15 characters each
    // this makes 15 names, 31 to 45 up to 241 to 255. The counters are int because a char could
    // not count past 255.
    for (int first = 31; first <= 255; first += kCompanyNameLength) {
        std::string name;
        for (int c = first; c < first + kCompanyNameLength && c <= 255; ++c)
            name += static_cast<char>(c);
        s.companyName = ScreenText::fromCp437(name);
        const LoadResult loaded = parseSaveText(textOf(s));
        ASSERT_TRUE(loaded.state) << "codes from " << first << ": " << loaded.error;
        EXPECT_EQ(loaded.state->companyName, s.companyName);
    }
}

TEST(SaveLocation, FollowsXdgDataHomeThenHomeAndCreatesOwnerOnlyFolders) {
    TempSaveHome home;
    std::string error;
    EXPECT_EQ(saveDirectory(error), home.root() + "/kalmeranto");

    // Two levels that do not exist yet, so saving has to create the given folder as well as its
    // own inside it.
    const std::string nested = home.root() + "/deep/er";
    setenv("XDG_DATA_HOME", nested.c_str(), 1);
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    ASSERT_TRUE(FolderSaves().save(s, 1, kSavedAt).ok);
    for (const std::string& dir : {nested, nested + "/kalmeranto"}) {
        struct stat info {};
        ASSERT_EQ(stat(dir.c_str(), &info), 0) << dir;
        // st_mode holds the file type as well, so only the permission bits are compared.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
    }
    struct stat file {};
    ASSERT_EQ(stat((nested + "/kalmeranto/spielstand1.json").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);

    const char* oldHome = std::getenv("HOME");
    // The value is copied because the pointer from getenv may not outlive a change of the
    // variable.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.root().c_str(), 1);
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(saveDirectory(error), home.root() + "/.local/share/kalmeranto");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(saveDirectory(error), home.root() + "/.local/share/kalmeranto");

    unsetenv("HOME");
    error.clear();
    // With both variables gone there is no folder to fall back on. Saving has to name HOME as the
    // reason, and loading must fail as well instead of looking elsewhere.
    EXPECT_FALSE(saveDirectory(error));
    const SaveResult r = FolderSaves().save(s, 1, kSavedAt);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("HOME"), std::string::npos) << r.error;
    EXPECT_FALSE(FolderSaves().load(1).state);
    // If HOME was not set at the start, leaving it unset already restores it.
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST(SaveLocation, SlotFilesAreFixedAndOtherSlotsRefused) {
    EXPECT_EQ(slotFileName(0), "autosave.json");
    EXPECT_EQ(slotFileName(1), "spielstand1.json");
    EXPECT_EQ(slotFileName(9), "spielstand9.json");
    TempSaveHome home;
    GameState s;
    // The nearest numbers outside 0 to 9, the slots that have a file name.
    for (int slot : {-1, 10}) {
        EXPECT_FALSE(FolderSaves().save(s, slot, kSavedAt).ok);
        EXPECT_FALSE(FolderSaves().load(slot).state);
    }
    EXPECT_FALSE(std::filesystem::exists(home.saveDir() + "/spielstand10.json"));
}

TEST(SaveSlots, SummaryTellsFreeUsedAndDamaged) {
    TempSaveHome home;
    EXPECT_EQ(FolderSaves().slotSummary(1).status, SlotSummary::Status::Free);

    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    s.companyName = cp437("Kühn KG");
    s.dayNumber = 59;
    s.capital = 4321.5;
    ASSERT_TRUE(FolderSaves().save(s, 1, kSavedAt).ok);
    const SlotSummary used = FolderSaves().slotSummary(1);
    EXPECT_EQ(used.status, SlotSummary::Status::Used);
    EXPECT_EQ(used.companyName, cp437("Kühn KG"));
    EXPECT_EQ(used.dayNumber, 59);
    EXPECT_EQ(used.capital, 4321.5);
    EXPECT_EQ(used.savedAt, kSavedAt);

    // The text breaks off before its closing brace. That is what gets reported, although the value
    // of format is wrong as well.
    writeFileBytes(home.slotPath(2), "{\"format\": 3");
    const SlotSummary damaged = FolderSaves().slotSummary(2);
    EXPECT_EQ(damaged.status, SlotSummary::Status::Damaged);
    EXPECT_EQ(damaged.error, "Die Datei ist unvollständig (abgeschnitten).");
}

// The calendar arithmetic is the game's own, so every edition writes the same text.
// One game keeps the summaries it has seen; a file changed behind its back, by
// another game or by damage, must be told as it is now.
TEST(SaveSlots, SummariesFollowTheFilesWhoeverChangesThem) {
    TempSaveHome home;
    // This object lives through the whole test and may remember what it has seen. Each temporary
    // FolderSaves() plays another game that shares nothing with it but the files.
    FolderSaves saves;
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    s.dayNumber = 40;
    ASSERT_TRUE(saves.save(s, 3, kSavedAt).ok);
    EXPECT_EQ(saves.slotSummary(3).dayNumber, 40);

    // Another game saves into the same slot.
    GameState other = s;
    other.dayNumber = 41;
    other.companyName = cp437("Andere GmbH");
    ASSERT_TRUE(FolderSaves().save(other, 3, kSavedAt + 60).ok);
    SlotSummary seen = saves.slotSummary(3);
    EXPECT_EQ(seen.status, SlotSummary::Status::Used);
    EXPECT_EQ(seen.dayNumber, 41);
    EXPECT_EQ(seen.companyName, cp437("Andere GmbH"));
    EXPECT_EQ(seen.savedAt, kSavedAt + 60);

    // One flipped bit, the size unchanged.
    std::string bytes = readFileBytes(home.slotPath(3));
    // The key with its quotes takes 9 characters, the colon and the blank 2 more, so 12 leads to
    // the second character of the value. Flipping the lowest bit of a digit gives its neighbour,
    // such as 4 and 5, so the number stays readable and it is up to the checksum to notice.
    const std::size_t at = bytes.find("\"capital\"") + 12;
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    writeFileBytes(home.slotPath(3), bytes);
    seen = saves.slotSummary(3);
    EXPECT_EQ(seen.status, SlotSummary::Status::Damaged);
    EXPECT_EQ(seen.error, saves.load(3).error);

    std::filesystem::remove(home.slotPath(3));
    EXPECT_EQ(saves.slotSummary(3).status, SlotSummary::Status::Free);

    // Its own save and its own loading are known at once, and stay right.
    s.dayNumber = 42;
    ASSERT_TRUE(saves.save(s, 3, kSavedAt + 120).ok);
    EXPECT_EQ(saves.slotSummary(3).dayNumber, 42);
    // Slot 4 is written by another game and then loaded through saves, so its summary has to be
    // right although saves never wrote that file.
    ASSERT_TRUE(FolderSaves().save(other, 4, kSavedAt).ok);
    ASSERT_TRUE(saves.load(4).state);
    EXPECT_EQ(saves.slotSummary(4).companyName, cp437("Andere GmbH"));
}

TEST(SaveSlots, SavedAtTextCountsTheCalendarItself) {
    // offset is in seconds east of UTC and is added before the date is worked out.
    struct Case {
        int64_t at;
        int32_t offset;
        const char* text;
    };
    // -1 has to fall on the day before 1970, which takes rounding down, since C++ division rounds
    // towards zero. In the last case 1767225599 is one second before 2026 in UTC; an hour further
    // east it is 00:59:59 on New Year's Day, shown without the seconds.
    const Case cases[] = {
        {0, 0, "01.01.1970 00:00"},
        {-1, 0, "31.12.1969 23:59"},
        {951782400, 0, "29.02.2000 00:00"},   // a leap day of a century year
        {4107542400, 0, "01.03.2100 00:00"},  // 2100 has no 29 February
        {kSavedAt, 3600, "23.12.2026 05:26"},
        {kSavedAt, -5 * 3600, "22.12.2026 23:26"},  // west of UTC, the day before
        {1767225599, 3600, "01.01.2026 00:59"},     // across a new year eastwards
    };
    for (const Case& c : cases) EXPECT_EQ(savedAtText(c.at, c.offset), c.text) << c.at;
}

TEST(SaveSlots, SavedAtIsShownInLocalTime) {
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    // The C library keeps its own idea of the time zone until tzset reads TZ again, so each change
    // needs this call, the restoring one at the end included.
    tzset();
    EXPECT_EQ(savedAtText(kSavedAt, SystemClock().utcOffsetAt(kSavedAt)), "23.12.2026 04:26");
    // POSIX counts the offset westwards, so CET-1 means one hour east of UTC, and no summer time
    // is given.
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(savedAtText(kSavedAt, SystemClock().utcOffsetAt(kSavedAt)), "23.12.2026 05:26");
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Autosave, WritesTheAutosaveSlotAndReportsFailures) {
    TempSaveHome home;
    GameState s;
    Rng rng(5);
    startNewGame(s, rng);
    s.dayNumber = 31;
    FolderSaves files;
    EXPECT_TRUE(files.autosave(s).ok);
    const LoadResult loaded = files.load(kAutosaveSlot);
    ASSERT_TRUE(loaded.state) << loaded.error;
    // autosave is given no moment, so the states are compared here and not the bytes of a file.
    EXPECT_TRUE(*loaded.state == s);

    // Both variables have to go: without XDG_DATA_HOME the folder would still be found through
    // HOME.
    unsetenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    unsetenv("HOME");
    const SaveResult nowhere = files.autosave(s);  // nowhere to write: told, not thrown
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_EQ(nowhere.error, "Kein Speicherort: HOME ist nicht gesetzt.");
}

}  // namespace
