/*
 * Hands damaged saves to the loader and checks that each is refused with a reason, in most tests
 * the exact German message. The usual path is to build one valid text, damage it as a JSON
 * document or as raw bytes, renew the checksum where a check behind it is meant, and load the
 * result. Later tests read kept files from the test data folder and then work on real slot files,
 * where permissions, folders and pipes get in the way. Records and tables count from 1 in memory
 * and in the messages, but from 0 in the JSON arrays.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>

#include "frontends/native/folder_slot_storage.h"
#include "state/new_game.h"
#include "state/save_slots.h"
#include "support/save_fixtures.h"
#include "text/screen_text.h"

namespace {

using Json = nlohmann::ordered_json;

// A small game with one record in every list, so every kind of field is present.
GameState baseState() {
    GameState s;
    Rng rng(21);
    startNewGame(s, rng);
    s.companyName = cp437("Säge GmbH");
    // The fourth value is the delivery day: 10 and 20 here, 12 and 14 for the trade orders. The
    // loader insists on ascending days, so a new record has to keep the order. The last value is
    // the third times the fifth times 1.14, for example 100 * 950.5 * 1.14 = 108357.
    appendRecord(s.rawOrders, s.rawOrderCount, PurchaseOrder{1, 2, 100, 10, 950.5, 108357.0});
    appendRecord(s.rawOrders, s.rawOrderCount, PurchaseOrder{3, 4, 50, 20, 12.0, 684.0});
    appendRecord(s.tradeOrders, s.tradeOrderCount, PurchaseOrder{2, 5, 30, 12, 4000.0, 136800.0});
    appendRecord(s.tradeOrders, s.tradeOrderCount, PurchaseOrder{4, 6, 35, 14, 400.0, 15960.0});
    appendRecord(s.transports, s.transportCount, Transport{3, kTransportTrade, 2, 40, 15});
    appendRecord(s.inquiries, s.inquiryCount, CustomerInquiry{7, 5, 120});
    appendRecord(s.customerOrders, s.customerOrderCount, CustomerOrder{2, 1, 3, 30, 25, 4100.0});
    appendRecord(s.payables, s.payableCount, Payable{1, 5, 35, 15, 4, 22000.0, 2.0});
    appendRecord(s.receivables, s.receivableCount, Receivable{6, 36, 16, 2, 116850.0, 2.0});
    // One crisis makes entry 1 of crisisLocation count, which then needs a location from 1 to 8.
    // In the file it is element 0.
    s.crisisCount = 1;
    s.crisisLocation[1] = 3;
    s.crisisCity[1] = 2;
    return s;
}

// The moment is fixed, so repeated calls can be compared. Should the base state itself be refused,
// value() throws and the test ends there, before a damage case could be judged against a bad base.
std::string baseText() {
    std::string error;
    return saveText(baseState(), 1798000000, error).value();
}

// Gives one string to compare, whatever the outcome. A text that loads yields "(geladen)", which
// equals no expected message, so damage that slips through fails the comparison and shows plainly
// in the output.
std::string errorOf(std::string_view text) {
    const LoadResult r = parseSaveText(text);
    return r.state ? std::string("(geladen)") : r.error;
}

// damage receives the state object alone, not the document around it. message is the complete
// expected error, so a changed wording or a wrong index fails as well.
struct FieldCase {
    const char* what;
    std::function<void(Json& state)> damage;
    const char* message;
};

// Each case damages one field of a valid save and gives the file a correct
// checksum again, so the field check itself has to find it.
TEST(SaveDamage, EveryKindOfBadFieldIsRefusedByName) {
    // The lambdas use JSON indices and the messages count from 1: erasing a field of rawOrders[1]
    // is reported for rawOrders[2]. Limits are mostly tested with the first value outside them,
    // such as 9 for 1..8 or 256 for 0..255.
    const FieldCase cases[] = {
        {"text for a number", [](Json& s) { s["capital"] = "viel"; },
         "Beschädigtes Feld capital: keine Zahl"},
        {"fraction for a count", [](Json& s) { s["rawOrderCount"] = 1.5; },
         "Beschädigtes Feld rawOrderCount: keine ganze Zahl"},
        {"number for a text", [](Json& s) { s["companyName"] = 5; },
         "Beschädigtes Feld companyName: kein Text"},
        {"object for a table", [](Json& s) { s["distanceKm"] = Json::object(); },
         "Beschädigtes Feld distanceKm: keine Tabelle"},
        {"short table row",
         [](Json& s) {
             // The two values are plausible ones for this row, so its length, 2 where 8 are
             // needed, is all that can be refused.
             s["distanceKm"][0] = Json::array({0, 640});
         },
         "Beschädigtes Feld distanceKm[1]: 2 Einträge statt 8"},
        {"number for a list", [](Json& s) { s["rawOrders"] = 3; },
         "Beschädigtes Feld rawOrders: keine Liste"},
        {"array for a record", [](Json& s) { s["payables"][0] = Json::array(); },
         "Beschädigtes Feld payables[1]: kein Eintrag"},
        {"missing scalar", [](Json& s) { s.erase("capital"); }, "Fehlendes Feld capital"},
        {"missing record field", [](Json& s) { s["rawOrders"][1].erase("quantity"); },
         "Fehlendes Feld rawOrders[2].quantity"},
        {"location 9", [](Json& s) { s["rawOrders"][0]["location"] = 9; },
         "Beschädigtes Feld rawOrders[1].location: Wert 9 außerhalb 1..8"},
        {"trade good 5", [](Json& s) { s["tradeOrders"][0]["item"] = 5; },
         "Beschädigtes Feld tradeOrders[1].item: Wert 5 außerhalb 1..4"},
        {"raw material 9", [](Json& s) { s["rawOrders"][0]["item"] = 9; },
         "Beschädigtes Feld rawOrders[1].item: Wert 9 außerhalb 1..8"},
        {"goods 0", [](Json& s) { s["inquiries"][0]["goods"] = 0; },
         "Beschädigtes Feld inquiries[1].goods: Wert 0 außerhalb 1..8"},
        {"transport kind 4", [](Json& s) { s["transports"][0]["goodsKind"] = 4; },
         "Beschädigtes Feld transports[1].goodsKind: Wert 4 außerhalb 1..3"},
        {"trade good 5 on the road", [](Json& s) { s["transports"][0]["item"] = 5; },
         "Beschädigtes Feld transports[1].item: Wert 5 außerhalb 1..4"},
        {"customer town 5", [](Json& s) { s["customerOrders"][0]["customer"] = 5; },
         "Beschädigtes Feld customerOrders[1].customer: Wert 5 außerhalb 1..4"},
        {"invoice kind 6", [](Json& s) { s["payables"][0]["kind"] = 6; },
         "Beschädigtes Feld payables[1].kind: Wert 6 außerhalb 1..5"},
        {"currency 0", [](Json& s) { s["receivables"][0]["currency"] = 0; },
         "Beschädigtes Feld receivables[1].currency: Wert 0 außerhalb 1..8"},
        {"flag 2", [](Json& s) { s["showMessages"] = 2; },
         "Beschädigtes Feld showMessages: Wert 2 außerhalb 0..1"},
        {"day 0", [](Json& s) { s["dayNumber"] = 0; },
         "Beschädigtes Feld dayNumber: Wert 0 außerhalb 1..32767"},
        {"menu entry 12", [](Json& s) { s["mainMenuSelection"] = 12; },
         "Beschädigtes Feld mainMenuSelection: Wert 12 außerhalb 1..11"},
        {"30 February",
         [](Json& s) {
             // 30 is a valid day in other months, so the error shows only when day and month are
             // looked at together. That is why the message names the month instead of a range.
             s["calDay"] = 30;
             s["calMonth"] = 2;
         },
         "Beschädigtes Feld calDay: kein Tag des Monats 2"},
        {"negative stock", [](Json& s) { s["rawStock"][0][0] = -1; },
         "Beschädigtes Feld rawStock[1][1]: Wert -1 außerhalb 0..2147483647"},
        {"16-bit overflow", [](Json& s) { s["transports"][0]["quantity"] = 40000; },
         "Beschädigtes Feld transports[1].quantity: Wert 40000 außerhalb 0..32767"},
        {"8-bit overflow", [](Json& s) { s["ownedFacilities"][0][0] = 128; },
         "Beschädigtes Feld ownedFacilities[1][1]: Wert 128 außerhalb 0..127"},
        {"unsigned byte overflow", [](Json& s) { s["paymentTermDays"] = 256; },
         "Beschädigtes Feld paymentTermDays: Wert 256 außerhalb 0..255"},
        {"signed byte underflow", [](Json& s) { s["companyImage"] = -129; },
         "Beschädigtes Feld companyImage: Wert -129 außerhalb -128..127"},
        {"huge unsigned", [](Json& s) { s["productStock"][1][2] = UINT64_MAX; },
         "Beschädigtes Feld productStock[2][3]: Wert außerhalb 0..2147483647"},
        {"empty supply", [](Json& s) { s["supplierRawSupply"][0][0] = 0; },
         "Beschädigtes Feld supplierRawSupply[1][1]: Wert 0 außerhalb 1..1000000"},
        {"ECU rate not 1", [](Json& s) { s["exchangeRate"][0] = 1.5; },
         "Beschädigtes Feld exchangeRate[1]: nicht 1"},
        {"zero rate", [](Json& s) { s["exchangeRate"][3] = 0.0; },
         "Beschädigtes Feld exchangeRate[4]: Wert 0 außerhalb 1e-06..1e+12"},
        {"negative cost factor", [](Json& s) { s["locationCostFactor"][0] = -1.2; },
         "Beschädigtes Feld locationCostFactor[1]: Wert -1.2 außerhalb 0.01..100"},
        {"asymmetric distance", [](Json& s) { s["distanceKm"][0][1] = 641; },
         "Beschädigtes Feld distanceKm[2][1]: nicht symmetrisch"},
        {"distance to itself", [](Json& s) { s["distanceKm"][2][2] = 5; },
         "Beschädigtes Feld distanceKm[3][3]: nicht 0"},
        {"five production buildings",
         [](Json& s) {
             // Neither number is above 4, but 3 rented and 2 owned make 5 in the same cell. The
             // sum is reported at the rented table, where [4][5] is called [5][6].
             s["rentedFacilities"][4][5] = 3;
             s["ownedFacilities"][4][5] = 2;
         },
         "Beschädigtes Feld rentedFacilities[5][6]: mehr als 4 Fertigungsgebäude"},
        {"name too long", [](Json& s) { s["companyName"] = "Sechzehn Zeichen"; },
         "Beschädigtes Feld companyName: Text zu lang (16 statt höchstens 15 Zeichen)"},
        {"town name too long", [](Json& s) { s["customerCityName"][0][0] = "Fünfzehn Zeiche"; },
         "Beschädigtes Feld customerCityName[1][1]: Text zu lang (15 statt höchstens 14 Zeichen)"},
        {"control code", [](Json& s) { s["companyName"] = "A\x01"; },
         "Beschädigtes Feld companyName: unzulässiges Zeichen im Text"},
        {"no CP437 form", [](Json& s) { s["supplierName"][1] = "5 \u20ac AG"; },
         "Beschädigtes Feld supplierName[2]: unzulässiges Zeichen im Text"},
        {"crisis count 20", [](Json& s) { s["crisisCount"] = 20; },
         "Beschädigtes Feld crisisCount: Wert 20 außerhalb 0..19"},
        {"crisis without a place", [](Json& s) { s["crisisLocation"][0] = 0; },
         "Beschädigtes Feld crisisLocation[1]: Wert 0 außerhalb 1..8"},
        {"crisis town 5", [](Json& s) { s["crisisCity"][3] = 5; },
         "Beschädigtes Feld crisisCity[4]: Wert 5 außerhalb 0..4"},
        {"count above capacity",
         [](Json& s) {
             // The list grows from 1 to 51 records and the count is raised with it. Both agree, so
             // the capacity of 50 is the only rule broken; a count that disagrees with its list is
             // a case of its own below.
             for (int i = 0; i < 50; ++i) s["receivables"].push_back(s["receivables"][0]);
             s["receivableCount"] = 51;
         },
         "Beschädigtes Feld receivableCount: Wert 51 außerhalb 0..50"},
        {"count above its records", [](Json& s) { s["inquiryCount"] = 2; },
         "Beschädigtes Feld inquiries: 1 Einträge, aber inquiryCount = 2"},
        {"raw orders out of order", [](Json& s) { s["rawOrders"][1]["deliveryDay"] = 9; },
         "Beschädigtes Feld rawOrders[2]: nicht nach deliveryDay sortiert"},
        {"trade orders out of order", [](Json& s) { s["tradeOrders"][0]["deliveryDay"] = 15; },
         "Beschädigtes Feld tradeOrders[2]: nicht nach deliveryDay sortiert"},
    };
    const Json base = Json::parse(baseText());
    for (const FieldCase& c : cases) {
        // Each case damages a fresh copy, so the damage of one case cannot hide or cause the error
        // of the next.
        Json doc = base;
        c.damage(doc["state"]);
        const auto text = resealSaveText(doc.dump(1));
        // The text is dereferenced on the next line, so a document that cannot be sealed has to
        // stop the test here.
        ASSERT_TRUE(text) << c.what;
        EXPECT_EQ(errorOf(*text), c.message) << c.what;
    }
}

// A state in memory is judged as its file would be: the same field, the same words.
TEST(SaveDamage, AStateInMemoryIsRefusedWithTheLoadersReason) {
    // Each row does the same damage twice, once in memory and once in the file, with the indices
    // shifted by one: rawStock[2][3] is the cell ["rawStock"][1][2], and customerOrders[1] is the
    // record ["customerOrders"][0].
    const struct {
        const char* what;
        std::function<void(GameState&)> inMemory;
        std::function<void(Json&)> inFile;
    } cases[] = {
        {"capital beyond its range", [](GameState& s) { s.capital = 2e30; },
         [](Json& s) { s["capital"] = 2e30; }},
        {"record field", [](GameState& s) { s.customerOrders[1].unitPrice = -5; },
         [](Json& s) { s["customerOrders"][0]["unitPrice"] = -5; }},
        {"table cell", [](GameState& s) { s.rawStock[2][3] = -1; },
         [](Json& s) { s["rawStock"][1][2] = -1; }},
        {"text too long", [](GameState& s) { s.companyName = "Sechzehn Zeichen"_cp; },
         [](Json& s) { s["companyName"] = "Sechzehn Zeichen"; }},
        {"relation", [](GameState& s) { s.exchangeRatePrev[4] = 0; },
         [](Json& s) { s["exchangeRatePrev"][3] = 0; }},
    };
    const Json base = Json::parse(baseText());
    for (const auto& c : cases) {
        GameState s = baseState();
        c.inMemory(s);
        Json doc = base;
        c.inFile(doc["state"]);
        // The loader's answer serves as the reference, so no message is spelled out here and the
        // two ways can only be right together.
        const std::string loaderSays = errorOf(resealSaveText(doc.dump(1)).value());
        EXPECT_EQ(stateRefusal(s).value_or("(keine)"), loaderSays) << c.what;
        std::string error;
        // Saving has to refuse the same state, with the loader's reason behind a fixed prefix.
        EXPECT_FALSE(saveText(s, 1798000000, error)) << c.what;
        EXPECT_EQ(error, "Ungültiger Spielzustand: " + loaderSays) << c.what;
    }
    // The undamaged state is accepted, which ties the refusals above to the damage.
    EXPECT_FALSE(stateRefusal(baseState()));
}

// Here damage receives the whole document. With reseal false the old checksum stays as the case
// left it, for cases where the checksum is wrong, gone or no longer fits the content.
struct DocumentCase {
    const char* what;
    std::function<void(Json& doc)> damage;
    bool reseal;
    const char* message;
};

TEST(SaveDamage, TheDocumentAroundTheStateIsChecked) {
    // Both newer versions are refused, but only 2 is repeated in the message; UINT64_MAX gets the
    // sentence without a number. savedAt is also tried twice: "gestern" lacks the form of a time,
    // while 30 February has the form and names no day.
    const DocumentCase cases[] = {
        {"newer version", [](Json& d) { d["version"] = 2; }, true,
         "Spielstand einer neueren Version des Spiels (Format 2, lesbar bis 1)."},
        {"far newer version", [](Json& d) { d["version"] = UINT64_MAX; }, true,
         "Spielstand einer neueren Version des Spiels."},
        {"version 0", [](Json& d) { d["version"] = 0; }, true,
         "Unbekannte Version 0 des Spielstands."},
        {"version as text", [](Json& d) { d["version"] = "1"; }, true,
         "Beschädigtes Feld version: keine ganze Zahl"},
        {"other format", [](Json& d) { d["format"] = "Tabellenkalkulation"; }, true,
         "Die Datei ist kein Spielstand."},
        {"no format", [](Json& d) { d.erase("format"); }, true, "Die Datei ist kein Spielstand."},
        {"checksum changed", [](Json& d) { d["checksum"] = "00000000"; }, false,
         "Die Datei ist beschädigt (Prüfsumme stimmt nicht)."},
        {"value changed, checksum kept", [](Json& d) { d["state"]["capital"] = 1e9; }, false,
         "Die Datei ist beschädigt (Prüfsumme stimmt nicht)."},
        {"no checksum", [](Json& d) { d.erase("checksum"); }, false, "Fehlendes Feld checksum"},
        {"bad time", [](Json& d) { d["savedAt"] = "gestern"; }, true,
         "Beschädigtes Feld savedAt: kein Zeitpunkt"},
        {"impossible time", [](Json& d) { d["savedAt"] = "2026-02-30T10:00:00Z"; }, true,
         "Beschädigtes Feld savedAt: kein Zeitpunkt"},
        {"state is a list", [](Json& d) { d["state"] = Json::array(); }, true,
         "Beschädigtes Feld state: kein Spielzustand"},
        {"no state", [](Json& d) { d.erase("state"); }, true, "Fehlendes Feld state"},
    };
    const Json base = Json::parse(baseText());
    for (const DocumentCase& c : cases) {
        Json doc = base;
        c.damage(doc);
        // Sealing would repair the very fault that the unsealed cases are about, so those go to
        // the loader just as the library writes them.
        const std::string text = c.reseal ? resealSaveText(doc.dump(1)).value() : doc.dump(1);
        EXPECT_EQ(errorOf(text), c.message) << c.what;
    }
}

// The inputs go from nothing at all over well-formed JSON that is no save to a real save with
// something behind it. The answers must tell empty, foreign, cut off and damaged texts apart,
// since each means something else to the player.
TEST(SaveDamage, TextsThatAreNoSave) {
    const std::string valid = baseText();
    const std::string capital = "\"capital\": ";
    std::string overflow = valid;
    // at is the first character of the value, behind the key, the colon and the blank. The value
    // ends at the next comma, so exactly the number is exchanged. 1e999 is well-formed JSON but
    // beyond the range of a double. The checksum is not renewed, yet the number is what gets
    // reported.
    const auto at = overflow.find(capital) + capital.size();
    overflow.replace(at, overflow.find(',', at) - at, "1e999");
    // Byte positions in the messages count from 1. In "{} x" the x is byte 4, and where two saves
    // are joined the second one starts at the size of the first plus 1.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Die Datei ist leer."},
        {" \n\n ", "Die Datei ist leer."},
        {"[1, 2]", "Die Datei ist kein Spielstand."},
        {"hallo", "Die Datei ist kein Spielstand."},
        {std::string(3, '\0'), "Die Datei ist kein Spielstand."},
        {"\"KALMERANTO 1993 Spielstand\"", "Die Datei ist kein Spielstand."},
        {std::string(100, '[') + std::string(100, ']'), "Die Datei ist kein Spielstand."},
        {"{\"format\": ", "Die Datei ist unvollständig (abgeschnitten)."},
        {"{} x", "Die Datei ist beschädigt (unlesbar ab Byte 4)."},
        {overflow, "Die Datei ist beschädigt (ungültige Zahl)."},
        {valid + valid,
         "Die Datei ist beschädigt (unlesbar ab Byte " + std::to_string(valid.size() + 1) + ")."},
    };
    // Some of these texts are whole saves, so a failure prints just the first 40 characters.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text.substr(0, 40);
}

// Cuts the save of a played game at many lengths. Whatever the cut goes through, a name, a number
// or a list, the file has to be called cut off, not damaged; the empty text is the one other
// answer allowed.
TEST(SaveDamage, TruncatedAtAnyLengthIsRefused) {
    const std::string text = [] {
        std::string error;
        return saveText(playedState(31, 120), 1798000000, error).value();
    }();
    // The uncut text must load, or the refusals below would prove nothing about the cutting.
    ASSERT_TRUE(parseSaveText(text).state);
    // The last byte is the closing newline: without it the file is still whole.
    const std::size_t step = std::max<std::size_t>(1, text.size() / 700);
    // The condition leaves out the length that lacks just the final newline, so the longest cut
    // tried is two bytes short of the whole.
    for (std::size_t n = 0; n + 1 < text.size(); n += (n + 64 > text.size() ? 1 : step)) {
        const std::string e = errorOf(text.substr(0, n));
        EXPECT_TRUE(e == "Die Datei ist leer." ||
                    e == "Die Datei ist unvollständig (abgeschnitten).")
            << "length " << n << ": " << e;
    }
}

// Changes one bit at a time in bytes spread over the whole text. Only a refusal with some reason
// is demanded, because the message depends on what the bit belonged to: a bracket, a name, a digit
// or the checksum.
TEST(SaveDamage, EveryFlippedBitIsFound) {
    const std::string text = baseText();
    // Keeps the number of loads near 700 however long the text is. Without the lower bound of 1, a
    // text under 700 bytes would give a step of 0 and the loop would never end.
    const std::size_t step = std::max<std::size_t>(1, text.size() / 700);
    for (std::size_t pos = 0; pos < text.size(); pos += step) {
        std::string damaged = text;
        // The position picks the bit: at position 13 it would be bit 5, since 13 % 8 = 5. Flips in
        // the layout count too, although the checksum does not see the layout: no single bit turns
        // a blank or a newline into another character that JSON takes as a blank.
        damaged[pos] = static_cast<char>(damaged[pos] ^ (1 << (pos % 8)));
        const LoadResult r = parseSaveText(damaged);
        EXPECT_FALSE(r.state) << "byte " << pos;
        EXPECT_FALSE(r.error.empty()) << "byte " << pos;
    }
}

// The files every version of the game wrote must stay loadable.
TEST(SaveDamage, KeptSavesOfEveryVersionLoad) {
    const std::string dir = std::string(KALMERANTO_TEST_DATA) + "/saves/valid";
    // Counts the files so that an empty folder cannot pass as a success.
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string bytes = readFileBytes(entry.path().string());
        const LoadResult r = parseSaveText(bytes);
        ASSERT_TRUE(r.state) << entry.path() << ": " << r.error;
        // Files of the current version come out of a new save byte for byte: a
        // renamed or reordered field shows up here before it ships.
        if (nlohmann::json::parse(bytes)["version"] == kSaveFormatVersion) {
            std::string error;
            // The moment stored in the file is passed on, since any other would change the text.
            EXPECT_EQ(saveText(*r.state, r.savedAt, error), bytes) << entry.path();
        }
        ++found;
    }
    EXPECT_GT(found, 0);
}

// Inputs the fuzzer once found troublesome: each must be answered, never crash.
TEST(SaveDamage, FuzzFindingsStayHarmless) {
    const std::string dir = std::string(KALMERANTO_TEST_DATA) + "/saves/regress";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string bytes = readFileBytes(entry.path().string());
        const LoadResult r = parseSaveText(bytes);
        // Loading and refusing are both fine here. What fails is a refusal without a reason.
        EXPECT_TRUE(r.state || !r.error.empty()) << entry.path();
        // Bytes with a wrong checksum are turned away before their fields are looked at. Where the
        // text can be sealed, it is tried again with a correct checksum, so the checks behind it
        // see the same content.
        if (const auto resealed = resealSaveText(bytes)) {
            const LoadResult again = parseSaveText(*resealed);
            EXPECT_TRUE(again.state || !again.error.empty()) << entry.path();
        }
    }
}

// A file system that refuses to open anything for reading, as if permission were missing, while
// opening for writing still works. It gives the same error for root, whom real file modes do not
// stop.
class FailingOpen : public SaveFileSystem {
  public:
    int open(const char* path, int flags, mode_t mode) override {
        errno = EACCES;
        // O_RDONLY is 0 on the usual systems and cannot be tested as a bit, so the access mode is
        // masked out and compared as a whole.
        return (flags & O_ACCMODE) == O_RDONLY ? -1 : SaveFileSystem::open(path, flags, mode);
    }
};

// Slot 1 holds a good save throughout, while slots 2 and 3 get obstacles of other kinds. Each
// obstacle has a message of its own, and where a step failed, the word in brackets names that
// step.
TEST(SaveDamage, SlotFilesThatCannotBeReadAreRefusedWithTheReason) {
    TempSaveHome home;
    ASSERT_TRUE(FolderSaves().save(baseState(), 1, 1798000000).ok);

    writeFileBytes(home.slotPath(2), "");
    EXPECT_EQ(FolderSaves().load(2).error, "Die Datei ist leer.");

    // Loading recognises the folder by itself. Saving meets it only when the finished file is to
    // be renamed into place, hence the "(Umbenennen)" in its message.
    std::filesystem::create_directory(home.slotPath(3));
    EXPECT_EQ(FolderSaves().load(3).error, "An Stelle der Datei liegt ein Ordner.");
    const SaveResult overDir = FolderSaves().save(baseState(), 3, 1798000000);
    EXPECT_FALSE(overDir.ok);
    EXPECT_EQ(overDir.error, "An Stelle der Datei liegt ein Ordner (Umbenennen)");

    {
        // The replacement is meant for this block alone. use is declared after fs and so destroyed
        // before it, which keeps the file system in use from outliving its object.
        FailingOpen fs;
        ScopedSaveFileSystem use(fs);
        EXPECT_EQ(FolderSaves().load(1).error, "Keine Berechtigung (Öffnen)");
    }
    if (geteuid() != 0) {  // root reads whatever the modes say
        chmod(home.slotPath(1).c_str(), 0);
        EXPECT_EQ(FolderSaves().load(1).error, "Keine Berechtigung (Öffnen)");
        // Without the old mode, the load that follows would be refused for the wrong reason.
        chmod(home.slotPath(1).c_str(), 0600);
    }
    // Slot 1 still loads, so neither the refused reads nor the attempts on other slots have
    // touched it.
    EXPECT_TRUE(FolderSaves().load(1).state);

    EXPECT_EQ(FolderSaves().load(5).error, "Dieser Platz ist frei.");
}

// A named pipe in a slot's place would block the open until some writer came
// along, and the slot list would never appear.
TEST(SaveDamage, APipeInASlotsPlaceIsRefusedWithoutWaiting) {
    TempSaveHome home;
    // Nothing has been saved yet, so the folder for the pipe has to be made here.
    std::filesystem::create_directories(home.saveDir());
    ASSERT_EQ(mkfifo(home.slotPath(4).c_str(), 0600), 0);

    // The read runs in a thread of its own, so a blocked open shows as a timeout after five
    // seconds and not as a test run that hangs.
    auto summary = std::async(std::launch::async, [] { return FolderSaves().slotSummary(4); });
    if (summary.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Unblock the reader so the test can end, then fail.
        const int writer = open(home.slotPath(4).c_str(), O_WRONLY | O_NONBLOCK);
        // A writer that opens and closes at once releases a reader stuck in open and gives it an
        // end of file. This matters because the future of std::async waits for its thread when
        // destroyed, so returning from FAIL would otherwise hang. With no reader there, the open
        // fails at once and there is nothing to close.
        if (writer >= 0) close(writer);
        FAIL() << "reading a pipe in a slot's place blocks";
    }
    // get() may be called only once, so the result is kept for both checks.
    const SlotSummary s = summary.get();
    EXPECT_EQ(s.status, SlotSummary::Status::Damaged);
    EXPECT_EQ(s.error, "Die Datei ist keine gewöhnliche Datei.");
    EXPECT_EQ(FolderSaves().load(4).error, "Die Datei ist keine gewöhnliche Datei.");

    // Saving replaces the pipe with a real save.
    ASSERT_TRUE(FolderSaves().save(baseState(), 4, 1798000000).ok);
    EXPECT_TRUE(FolderSaves().load(4).state);
}

}  // namespace
