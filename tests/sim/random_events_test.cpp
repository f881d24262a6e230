/*
 * Tests the daily and monthly random events by feeding them scripted draws and comparing the
 * changed state, the news and often the ranges asked for. A day's script must follow the order of
 * the draws: the day's number from 100, then what the selected events need, then r2 from 10, then
 * a wage draw on a first of the month with strong inflation or deflation. Draws start at 0, so a
 * draw of 54 selects number 55. The earlier tests collect the news in a NewsLog; the last group
 * sends it through ScreenNews to a console that records what the player sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "platform/headless_console.h"
#include "sim/event_effects.h"
#include "sim/screen_news.h"
#include "state/calendar.h"
#include "state/new_game.h"
#include "support/memory_saves.h"
#include "support/news_log.h"
#include "support/records.h"
#include "support/scripted_rng.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

using Texts = std::vector<std::string>;

// Not the first of a month: only the daily events are drawn.
GameState ordinaryDayState() {
    GameState s = newGameState(21);
    s.calDay = 2;
    return s;
}

// The day's events as the day step runs them: each news shown as a news message.
void runDailyEvents(Game& g) {
    ScreenNews out(g);
    drawDailyEvents(g.state, g.rng, out);
}

void addOrder(GameState& s, int location, int goods, int customer, int quantity = 10) {
    addCustomerOrder(s, location, goods, customer, quantity);
}

// ---- which events a day's number selects ----

TEST(DailyEventDraw, EachNumberRunsItsEventsInTableOrder) {
    // A state in which no precondition holds: each selected event draws only what it
    // needs to find that out, so the ranges asked for show which events ran.
    const std::vector<int> crash(16, 10);
    // A fresh state for each number keeps one event's effects from meeting the preconditions of
    // the next.
    for (int r = 1; r <= 100; ++r) {
        GameState s = ordinaryDayState();
        std::vector<int> extra;
        Texts news;
        // Both market events draw once from 10 for each of the 16 companies, so these two numbers
        // ask for far more draws than the others.
        if (r == 10 || r == 11) {
            extra = crash;
            news = {r == 10 ? "Baisse an der Frankfurter Börse!!!"
                            : "Hausse an der Frankfurter Börse!!!"};
        } else if (r >= 20 && r <= 29) {
            extra = {2, 16, 3, 10};
            news = {"Ihr Lieferant BTC British Trading Company eröffnet ein neuen Standort!!!"};
        } else if (r >= 80 && r <= 89) {
            extra = {3, 4};
            news = {"Aus Teheran werden bewaffnete Auseinandersetzungen gemeldet!!!"};
        } else if (r == 12 || r == 55 || r == 69) {
            // Theft draws the class of goods and then one of 8 raw materials. With no stock of it
            // anywhere it stops there, before a location or a quantity is drawn. Number 55 also
            // tries the subsidy first, which draws nothing because the company is not at its
            // credit limit.
            extra = {3, 8};  // nothing in stock
        } else if (r == 16 || r == 39 || r == 64) {
            extra = {3};  // no store
        }
        ScriptedRng rng{r - 1};
        // One zero for each extra draw and one more for r2. A zero picks the first choice, which
        // is why the news above names company 1 and Teheran.
        rng.pushRepeated(0, static_cast<int>(extra.size()) + 1);
        NewsLog log;
        drawDailyEvents(s, rng, log);

        std::vector<int> ranges = {100};
        ranges.insert(ranges.end(), extra.begin(), extra.end());
        // r2 is drawn from 10 on every day, even when it is not the first of a month and the
        // number goes unused.
        ranges.push_back(10);
        EXPECT_EQ(rng.ranges(), ranges) << "r = " << r;
        EXPECT_EQ(rng.remaining(), 0u) << "r = " << r;
        EXPECT_EQ(log.texts, news) << "r = " << r;
    }
}

// Two events share number 55 and the order matters, since both take their draws from the same
// script. The subsidy is 500000 plus ten times its draw: 12345 gives 623450. The theft then draws
// a location again when the first one holds none of the goods, and takes 9 + 1 = 10 of the 50 in
// Frankfurt.
TEST(DailyEventDraw, FiftyFiveGrantsTheSubsidyAndThenStealsGoods) {
    GameState s = ordinaryDayState();
    s.bankCredit = s.creditLimit;
    s.capital = 100.0;
    s.rawStock[2][1] = 50;
    ScriptedRng rng{54, 12345,  // subsidy 500000 + 123450
                    0,  0,      // theft: raw material, Stahl
                    0,  1,      // London holds nothing, Frankfurt does
                    9,  0};     // 10 stolen; r2
    NewsLog log;
    drawDailyEvents(s, rng, log);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_DOUBLE_EQ(s.capital, 100.0 + 623450.0);
    EXPECT_DOUBLE_EQ(s.subsidyIncome, 623450.0);
    EXPECT_EQ(s.rawStock[2][1], 40);
    EXPECT_EQ(log.texts, (Texts{"Sie erhalten eine Subvention in Höhe von 623450.00 ECU!!!",
                                "Diebstahl in Ihrem Rohstofflager Frankfurt: 10 Stahl",
                                "Leider haben Sie keine Diebstahlversicherung!!!"}));
}

TEST(DailyEventDraw, MonthlyEventsRunOnlyOnTheFirst) {
    for (int day : {1, 2, 15}) {
        GameState s = ordinaryDayState();
        s.calDay = static_cast<int16_t>(day);
        // Zero inflation keeps the case small: the VAT falls because inflation is not above zero,
        // and no wage draw follows r2.
        s.inflationRate = 0.0;
        const double vat = s.vatRate;
        ScriptedRng rng{0, 7};  // r = 1 (no event), r2 = 8: the VAT falls
        NewsLog log;
        drawDailyEvents(s, rng, log);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s.vatRate, day == 1 ? vat - 0.5 : vat) << day;
        EXPECT_EQ(log.texts.size(), day == 1 ? 1u : 0u) << day;
    }
}

// ---- share prices ----

TEST(StockMarketEvents, CrashAndBoomMoveEachCompanyByItsOwnDraw) {
    for (int sign : {-1, +1}) {
        GameState s = ordinaryDayState();
        const GameState before = s;
        ScriptedRng rng;
        // Each company gets a different step from its neighbour, so a draw applied to the wrong
        // company shows up. Company 1 draws 3 and moves by 4 %, company 3 draws 9 and moves by 10
        // %.
        for (int c = 1; c <= kListedCompanies; ++c) rng.push((c * 3) % 10);
        NewsLog log;
        if (sign < 0)
            crashStockMarket(s, rng, log);
        else
            boomStockMarket(s, rng, log);
        EXPECT_EQ(rng.remaining(), 0u);
        for (int c = 1; c <= kListedCompanies; ++c) {
            const int d = (c * 3) % 10 + 1;
            // The same percentage is taken off in a crash and added in a boom: for company 1 the
            // factor is 0.96 or 1.04.
            EXPECT_DOUBLE_EQ(s.sharePrice[c], before.sharePrice[c] * (100 + sign * d) / 100) << c;
        }
        EXPECT_EQ(log.texts.size(), 1u);
    }
}

TEST(CompanyNews, GoodNewsRaisesAndBadNewsLowersTheShare) {
    // Direction 0 is good news and 1 is bad. The company is its draw plus one, the kind picks one
    // of three wordings, and the step plus one is the percentage. So {1, 9, 0, 2} lowers company
    // 10 by 3 %, a factor of 0.97. Companies 8 and 9 lie on either side of the change from
    // supplier to competitor in the text.
    struct Case {
        std::vector<int> draws;  // direction, company, kind, step
        int company;
        double factor;
        std::string text;
    };
    const Case cases[] = {
        {{0, 2, 0, 4}, 3, 1.05, "Ihr Lieferant Ticaret Kooperatifi eröffnet ein neuen Standort!!!"},
        {{0, 7, 1, 0}, 8, 1.01, "Ihr Lieferant Draganov erhält einen Großauftrag!!!"},
        {{0, 8, 2, 9}, 9, 1.10, "Ihr Konkurrent AEG stellt neue Mitarbeiter ein!!!"},
        {{1, 9, 0, 2}, 10, 0.97, "Ihr Konkurrent IBM plant die Schließung eines Werkes!!!"},
        {{1, 15, 1, 9}, 16, 0.90, "Ihr Konkurrent Schneider wird bestreikt!!!"},
        {{1, 0, 2, 0},
         1,
         0.99,
         "Ihr Lieferant BTC British Trading Company plant Massenentlassungen!!!"},
    };
    for (const Case& c : cases) {
        GameState s = ordinaryDayState();
        const GameState before = s;
        ScriptedRng rng;
        for (int d : c.draws) rng.push(d);
        NewsLog log;
        reportCompanyNews(s, rng, log);
        EXPECT_EQ(rng.ranges(), (std::vector<int>{2, 16, 3, 10}));
        EXPECT_NEAR(s.sharePrice[c.company], before.sharePrice[c.company] * c.factor, 1e-9)
            << c.text;
        EXPECT_EQ(log.texts, Texts{c.text});
        // News about one company must leave the price of the others exactly as it was.
        for (int other = 1; other <= kListedCompanies; ++other) {
            if (other != c.company) {
                EXPECT_EQ(s.sharePrice[other], before.sharePrice[other]);
            }
        }
    }
}

// A fall of 10 % would take 21.0 to 18.9, so the price is held at 20.0. The news is shown all the
// same.
TEST(CompanyNews, BadNewsStopsAtTheShareFloor) {
    GameState s = ordinaryDayState();
    s.sharePrice[5] = 21.0;
    ScriptedRng rng{1, 4, 1, 9};  // Serana Los is struck: -10 %
    NewsLog log;
    reportCompanyNews(s, rng, log);
    EXPECT_EQ(s.sharePrice[5], 20.0);
    EXPECT_EQ(log.texts, Texts{"Ihr Lieferant Serana Los wird bestreikt!!!"});
}

// ---- crisis areas ----

TEST(CrisisEvents, AnEndRemovesTheDrawnAreaAndMovesTheLaterOnesDown) {
    GameState s = ordinaryDayState();
    addCrisis(s, 3, 2);  // Tel Aviv
    addCrisis(s, 5, 4);  // La Paz
    addCrisis(s, 7, 1);  // Peking
    ScriptedRng rng{1};
    NewsLog log;
    endCrisis(s, rng, log);
    EXPECT_EQ(rng.ranges(), std::vector<int>{3});
    EXPECT_EQ(s.crisisCount, 2);
    EXPECT_EQ(s.crisisLocation[2], 7);
    EXPECT_EQ(s.crisisCity[2], 1);
    EXPECT_EQ(s.crisisLocation[3], 0);  // the freed slot holds no stale area
    EXPECT_EQ(s.crisisCity[3], 0);
    EXPECT_EQ(log.texts, Texts{"Die Lage in La Paz hat sich wieder normalisiert!!!"});
}

// An empty list must be noticed before the draw, as there is no area to choose from.
TEST(CrisisEvents, WithoutCrisisAreasAnEndDoesNothing) {
    GameState s = ordinaryDayState();
    const GameState before = s;
    ScriptedRng rng;
    NewsLog log;
    endCrisis(s, rng, log);
    EXPECT_TRUE(rng.ranges().empty());
    EXPECT_EQ(s, before);
    EXPECT_TRUE(log.texts.empty());
}

// The first draw x gives location 3 + 2x, that is 3, 5 or 7, and the second gives the town counted
// from 1. {1, 2} is therefore town 3 at location 5, Bogota. La Paz is listed beforehand at the
// same location, which shows that a town is a duplicate only when location and town both match.
TEST(CrisisEvents, ABeginListsANewTownInIstanbulBrasiliaOrTokio) {
    struct Case {
        int x, town, location;
        std::string name;
    };
    const Case cases[] = {{0, 1, 3, "Tel Aviv"}, {1, 2, 5, "Bogota"}, {2, 3, 7, "Hanoi"}};
    for (const Case& c : cases) {
        GameState s = ordinaryDayState();
        addCrisis(s, 5, 4);
        ScriptedRng rng{c.x, c.town};
        NewsLog log;
        beginCrisis(s, rng, log);
        EXPECT_EQ(rng.ranges(), (std::vector<int>{3, 4}));
        // An assertion, because the entries of slot 2 mean nothing unless the new area was
        // appended there.
        ASSERT_EQ(s.crisisCount, 2);
        EXPECT_EQ(s.crisisLocation[2], c.location);
        EXPECT_EQ(s.crisisCity[2], c.town + 1);
        EXPECT_EQ(log.texts,
                  Texts{"Aus " + c.name + " werden bewaffnete Auseinandersetzungen gemeldet!!!"});
    }
}

// The draws lead to location 7, town 2, which is already in the list. It gets no second entry, so
// a later end of that crisis removes it completely.
TEST(CrisisEvents, ABeginInATownAlreadyListedShowsNothing) {
    GameState s = ordinaryDayState();
    addCrisis(s, 7, 2);  // Bangkok
    const GameState before = s;
    ScriptedRng rng{2, 1};
    NewsLog log;
    beginCrisis(s, rng, log);
    EXPECT_EQ(s, before);
    EXPECT_TRUE(log.texts.empty());
}

// ---- arms exports ----

TEST(ArmsExports, EveryArmsOrderIntoACrisisAreaIsFinedAndCancelledInOneCheck) {
    GameState s = ordinaryDayState();
    addCrisis(s, 3, 2);        // Tel Aviv
    addCrisis(s, 7, 4);        // Hanoi
    addOrder(s, 3, 3, 2, 11);  // arms to Tel Aviv: fined
    addOrder(s, 7, 3, 4, 12);  // arms to Hanoi, right behind: fined in the same check
    addOrder(s, 3, 3, 1, 13);  // arms to Teheran, no crisis: left alone
    addOrder(s, 7, 2, 4, 14);  // computers to Hanoi: left alone
    addOrder(s, 3, 3, 2, 15);  // arms to Tel Aviv again: fined
    s.capital = 500000.0;
    s.companyImage = 1;
    NewsLog log;
    checkArmsExports(s, log);

    // Three orders are fined 1 million each, which may push the capital below zero: 500000 becomes
    // -2500000. The image loses one point for each fine, from 1 to -2.
    EXPECT_DOUBLE_EQ(s.capital, 500000.0 - 3000000.0);
    EXPECT_EQ(s.companyImage, -2);
    ASSERT_EQ(s.customerOrderCount, 2);
    EXPECT_EQ(s.customerOrders[1].quantity, 13);
    EXPECT_EQ(s.customerOrders[2].quantity, 14);
    // The slots freed behind the two survivors are cleared, not left with old orders.
    EXPECT_EQ(s.customerOrders[3], CustomerOrder{});
    const std::string fine =
        "Damit verstoßen Sie gegen das Außenhandelsgesetz! Strafe 1 Mio. ECU!!!";
    EXPECT_EQ(log.texts, (Texts{"Sie wollen Waffen nach Tel Aviv liefern!!!", fine,
                                "Sie wollen Waffen nach Hanoi liefern!!!", fine,
                                "Sie wollen Waffen nach Tel Aviv liefern!!!", fine}));
}

// The image is an 8-bit number. At -128 another point off would wrap round to +127, the best
// image, so it stays at -128; the other values drop by exactly one.
TEST(ArmsExports, AFineNeverImprovesTheImage) {
    for (int image : {-3, 0, 5, -128, 127}) {
        GameState s = ordinaryDayState();
        addCrisis(s, 5, 1);
        addOrder(s, 5, 3, 1);
        s.companyImage = static_cast<int8_t>(image);
        NewsLog log;
        checkArmsExports(s, log);
        EXPECT_EQ(s.companyImage, image == -128 ? -128 : image - 1) << image;
        EXPECT_EQ(s.customerOrderCount, 0);
    }
}

// ---- subsidy ----

TEST(Subsidy, OnlyACompanyAtItsCreditLimitWithLessThanNineMillionGetsOne) {
    struct Case {
        double credit, capital;
        bool granted;
    };
    const Case cases[] = {{10000000.0, 8999999.99, true},
                          {10000000.0, -250000.0, true},
                          {10000000.0, 9000000.0, false},
                          {9999999.0, 100.0, false}};
    for (const Case& c : cases) {
        GameState s = ordinaryDayState();
        s.bankCredit = c.credit;
        s.capital = c.capital;
        ScriptedRng rng{49999};
        NewsLog log;
        grantSubsidy(s, rng, log);
        EXPECT_DOUBLE_EQ(s.capital, c.capital + (c.granted ? 999990.0 : 0.0));
        EXPECT_DOUBLE_EQ(s.subsidyIncome, c.granted ? 999990.0 : 0.0);
        EXPECT_EQ(log.texts,
                  c.granted ? Texts{"Sie erhalten eine Subvention in Höhe von 999990.00 ECU!!!"}
                            : Texts{});
        // A refused subsidy must not use a draw, or the events after it would read the wrong
        // numbers.
        EXPECT_EQ(rng.ranges().size(), c.granted ? 1u : 0u);
    }
}

// ---- theft ----

TEST(Theft, TakesAtMostTenAndNeverEmptiesTheStore) {
    GameState s = ordinaryDayState();
    s.tradeStock[4][2] = 11;  // Drucker in New York
    ScriptedRng rng{1, 1, 3, 9};
    NewsLog log;
    stealGoods(s, rng, log);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{3, 4, 8, 10}));
    EXPECT_EQ(s.tradeStock[4][2], 1);
    EXPECT_EQ(log.texts, (Texts{"Diebstahl in Ihrem Handelswarenlager New York: 10 Drucker",
                                "Leider haben Sie keine Diebstahlversicherung!!!"}));
}

// The loss is drawn and reported as usual, here 4 + 1 = 5, but the insured stock stays at 500.
TEST(Theft, InsuranceCoversTheLoss) {
    GameState s = ordinaryDayState();
    s.theftInsurance = 1;
    s.productStock[8][4] = 500;  // Lebensmittel in Moskau
    ScriptedRng rng{2, 3, 7, 4};
    NewsLog log;
    stealGoods(s, rng, log);
    EXPECT_EQ(s.productStock[8][4], 500);
    EXPECT_EQ(log.texts, (Texts{"Diebstahl in Ihrem Fertigproduktelager Moskau: 5 Lebensmittel",
                                "Ihre Versicherung kommt für den Schaden auf!!!"}));
}

// What counts is the stock at a single location, not the sum: eight times 10 is still no target.
// This has to be found out before a location is drawn, since drawing again until one fits could
// never end here. The ranges therefore stop after class and goods.
TEST(Theft, StockSpreadThinOverTheLocationsIsNotStolen) {
    struct Case {
        std::vector<int32_t> stocks;  // of Zucker at locations 1..8
    };
    const Case cases[] = {{{5, 5, 5, 5, 0, 0, 0, 0}},  // 20 in all, none over 10
                          {{10, 10, 10, 10, 10, 10, 10, 10}},
                          {{0, 0, 0, 0, 0, 0, 0, 0}},
                          {{3, 0, 0, 0, 0, 0, 0, 7}}};  // 10 in all
    for (const Case& c : cases) {
        GameState s = ordinaryDayState();
        // Locations count from 1 but the case's list from 0. Zucker is raw material 8, matching
        // the draw of 7.
        for (int l = 1; l <= kLocations; ++l) s.rawStock[l][8] = c.stocks[l - 1];
        const GameState before = s;
        ScriptedRng rng{0, 7};
        NewsLog log;
        stealGoods(s, rng, log);
        EXPECT_EQ(rng.ranges(), (std::vector<int>{3, 8}));
        EXPECT_EQ(s, before);
        EXPECT_TRUE(log.texts.empty());
    }
}

// ---- store fire ----

TEST(StoreFire, HalvesOneItemAtOneStoreRoundingDown) {
    GameState s = ordinaryDayState();
    s.rentedFacilities[6][kRawMaterialStore] = 1;  // Sydney
    s.rawStock[6][3] = 7;
    s.rawStock[6][6] = 40;
    s.rawStock[1][3] = 90;  // London has no store: never drawn
    // raw materials; London and Tokio have no store, Sydney has; then Stahl (none),
    // Platinen (7)
    ScriptedRng rng{0, 0, 6, 5, 0, 2};
    NewsLog log;
    burnStore(s, rng, log);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.rawStock[6][3], 3);
    EXPECT_EQ(s.rawStock[6][6], 40);
    EXPECT_EQ(s.rawStock[1][3], 90);
    EXPECT_EQ(log.texts, (Texts{"Lagerbrand in ihrem Rohstofflager Sydney!!!",
                                "Leider haben Sie keine Feuerversicherung!!!"}));
}

// An owned store can burn as well as a rented one. The script has only the class and the location,
// so an insured fire is reported without choosing an item, and the state stays equal to the copy.
TEST(StoreFire, InsuranceCoversTheLoss) {
    GameState s = ordinaryDayState();
    s.fireInsurance = 1;
    s.ownedFacilities[2][kFinishedGoodsStore] = 1;
    s.productStock[2][1] = 9;
    const GameState before = s;
    ScriptedRng rng{2, 1};
    NewsLog log;
    burnStore(s, rng, log);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s, before);
    EXPECT_EQ(log.texts, (Texts{"Lagerbrand in ihrem Fertigproduktelager Frankfurt!!!",
                                "Ihre Versicherung kommt für den entstandenen Schaden auf!!!"}));
}

// The first script finds the empty store at location 3 and must stop before drawing an item, as
// none would fit. The second picks raw materials, for which there is no store at all, so no
// location is drawn. Goods lying elsewhere or of another class must not be burnt instead.
TEST(StoreFire, NothingBurnsWithoutAStoreOrInAnEmptyOne) {
    GameState s = ordinaryDayState();
    s.rentedFacilities[3][kTradeGoodsStore] = 1;  // an empty trade-goods store
    s.tradeStock[4][1] = 100;                     // goods elsewhere without a store
    s.rawStock[3][1] = 100;                       // goods of another class
    const GameState before = s;
    for (const std::vector<int>& draws : {std::vector<int>{1, 2}, std::vector<int>{0}}) {
        ScriptedRng rng;
        for (int d : draws) rng.push(d);
        NewsLog log;
        burnStore(s, rng, log);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s, before);
        EXPECT_TRUE(log.texts.empty());
    }
}

// ---- transport accident ----

TEST(TransportAccident, DestroysTheDrawnShareOfOneTransport) {
    GameState s = ordinaryDayState();
    addTransport(s, kTransportRaw, 1, 2, 500);
    addTransport(s, kTransportTrade, 3, 7, 1000);  // Munition to Tokio
    ScriptedRng rng{1, 6};
    NewsLog log;
    damageTransport(s, rng, log);
    EXPECT_EQ(rng.ranges(), (std::vector<int>{2, 20}));
    EXPECT_EQ(s.transports[2].quantity, 930);
    EXPECT_EQ(s.transports[1].quantity, 500);
    EXPECT_EQ(log.texts, (Texts{"Transportunfall!!!: 7% Munition nach Tokio sind zerstört!!!",
                                "Leider haben Sie keine Transportversicherung!!!"}));
}

// Rounding 49.5 up gives 50 again, so a small transport can lose nothing although the accident is
// announced.
TEST(TransportAccident, RoundsTheRestHalfAway) {
    GameState s = ordinaryDayState();
    addTransport(s, kTransportProduct, 2, 1, 50);  // 50 x 99 % = 49.5
    ScriptedRng rng{0, 0};
    NewsLog log;
    damageTransport(s, rng, log);
    EXPECT_EQ(s.transports[1].quantity, 50);
    EXPECT_EQ(log.texts[0], "Transportunfall!!!: 1% Computer nach London sind zerstört!!!");
}

// An insured transport keeps its full 300 even at the highest share, 19 + 1 = 20 %. With no
// transports the event must end before its first draw, which would have nothing to choose from.
TEST(TransportAccident, InsuranceCoversItAndWithoutTransportsNothingHappens) {
    GameState s = ordinaryDayState();
    s.transportInsurance = 1;
    addTransport(s, kTransportRaw, 7, 8, 300);
    ScriptedRng rng{0, 19};
    NewsLog log;
    damageTransport(s, rng, log);
    EXPECT_EQ(s.transports[1].quantity, 300);
    EXPECT_EQ(log.texts, (Texts{"Transportunfall!!!: 20% Milch nach Moskau sind zerstört!!!",
                                "Ihre Versicherung kommt für den enstandenen Schaden auf!!!"}));

    GameState empty = ordinaryDayState();
    ScriptedRng none;
    NewsLog quiet;
    damageTransport(empty, none, quiet);
    EXPECT_TRUE(none.ranges().empty());
    EXPECT_TRUE(quiet.texts.empty());
}

// ---- monthly events ----

TEST(MonthlyEvents, TaxRatesAndWagesFollowInflation) {
    const std::string vatUp = "Das Parlament beschließt eine Mehrwertssteuererhöhung!!!";
    const std::string vatDown = "Das Parlament beschließt eine Mehrwertssteuersenkung!!!";
    const std::string up = "Leitzinserhöhung durch die Europäische Zentralbank";
    const std::string down = "Leitzinssenkung durch die Europäische Zentralbank";
    struct Case {
        double inflation;
        int r2;
        double credit, deposit;
        double vatChange, creditAfter, depositAfter;
        Texts news;
        // The direction also tells whether a wage draw is expected: 0 means that none is taken.
        int wageDirection;  // -1, 0, +1
    };
    const Case cases[] = {
        // exactly 4.0 %: the rates rise, the VAT only when r2 says so
        {4.0, 1, 8.5, 4.0, 0.0, 9.0, 4.5, {up}, +1},
        {4.0, 4, 8.5, 4.0, +0.5, 9.0, 4.5, {vatUp, up}, +1},
        {4.5, 2, 8.5, 4.0, +0.5, 9.0, 4.5, {vatUp, up}, +1},
        {-4.0, 1, 8.5, 4.0, -0.5, 8.0, 3.5, {vatDown, down}, -1},
        {3.9, 1, 8.5, 4.0, 0.0, 8.5, 4.0, {}, +1},
        {3.0, 1, 8.5, 4.0, 0.0, 8.5, 4.0, {}, 0},
        {-3.0, 1, 8.5, 4.0, 0.0, 8.5, 4.0, {}, 0},
        {-3.5, 1, 8.5, 4.0, 0.0, 8.5, 4.0, {}, -1},
        {2.0, 8, 8.5, 4.0, +0.5, 8.5, 4.0, {vatUp}, 0},
        {0.0, 4, 8.5, 4.0, -0.5, 8.5, 4.0, {vatDown}, 0},
        {1.0, 6, 8.5, 4.0, 0.0, 9.0, 4.5, {up}, 0},
        // the floors: 6.0 and 3.0 still fall, 5.5 and 2.5 stay, no news when neither can
        {0.0, 3, 6.0, 3.0, 0.0, 5.5, 2.5, {down}, 0},
        {0.0, 3, 5.5, 2.5, 0.0, 5.5, 2.5, {}, 0},
        {0.0, 6, 5.5, 3.0, 0.0, 5.5, 2.5, {down}, 0},
        {-0.5, 3, 6.5, 2.5, 0.0, 6.0, 2.5, {down}, 0},
        {0.0, 1, 5.5, 2.5, 0.0, 5.5, 2.5, {}, 0},
    };
    for (const Case& c : cases) {
        GameState s = ordinaryDayState();
        s.calDay = 1;
        s.inflationRate = c.inflation;
        s.creditInterestRate = c.credit;
        s.depositInterestRate = c.deposit;
        const double vat = s.vatRate;
        const double wage = s.wageLevel;
        ScriptedRng rng;
        // Pushed only when wages should move, so a missing wage draw leaves a number over and an
        // unexpected one shows in the ranges below.
        if (c.wageDirection != 0) rng.push(1);  // m = 2
        NewsLog log;
        applyMonthlyEvents(s, rng, c.r2, log);
        const std::string where =
            "i = " + std::to_string(c.inflation) + ", r2 = " + std::to_string(c.r2);
        EXPECT_EQ(rng.remaining(), 0u) << where;
        EXPECT_EQ(s.vatRate, vat + c.vatChange) << where;
        // The rates move in steps of 0.5, which a double holds exactly, so an exact comparison
        // works.
        EXPECT_EQ(s.creditInterestRate, c.creditAfter) << where;
        EXPECT_EQ(s.depositInterestRate, c.depositAfter) << where;
        EXPECT_EQ(log.texts, c.news) << where;
        // Wages move by m percent: with m = 2 the factor is 1.02 or 0.98, or 1 when no draw was
        // made.
        EXPECT_DOUBLE_EQ(s.wageLevel, wage * (100 + 2 * c.wageDirection) / 100) << where;
        EXPECT_EQ(rng.ranges().size(), c.wageDirection != 0 ? 1u : 0u) << where;
    }
}

// ---- on the screen ----

// Keeps the screen the player sees each time the game waits for a key.
class RecordingConsole : public HeadlessConsole {
  public:
    std::vector<TextBuffer> shots;

  protected:
    uint8_t nextByte() override {
        // The copy is taken before the key is delivered, while the message is still on the screen.
        // One shot therefore stands for one wait, and the number of shots is the number of
        // messages.
        shots.push_back(screen());
        return HeadlessConsole::nextByte();
    }
};

// A complete game on a recording console with scripted draws. Push the draws and the spaces first,
// then call runDailyEvents.
struct EventGame {
    EventGame() : game(console, rng, saves) {
        // The new game is set up from its own generator, so it takes nothing from the script and a
        // test's first pushed number is the first one its events read.
        Rng seed(21);
        startNewGame(game.state, seed);
        game.state.calDay = 2;
    }
    GameState& state() { return game.state; }
    void spaces(int n) {
        for (int i = 0; i < n; ++i) console.pushByte(' ');
    }
    Texts shownNews() const {
        Texts out;
        // The news text is centred in row 12 of each recorded screen.
        for (const TextBuffer& b : console.shots) out.push_back(ScreenView(b).centredRow(12));
        return out;
    }

    // Members are constructed in the order they are declared, so the console, rng and saves exist
    // before game, which is built from them.
    RecordingConsole console;
    ScriptedRng rng;
    MemorySaves saves;
    Game game;
};

// Follows one full day in order: subsidy, theft, VAT, interest rates, wages. These give five
// messages and need five spaces, as the wage rise shows none. Inflation of 5.0 is enough to move
// the VAT and the rates although r2 is 5.
TEST(EventNews, EachNewsWaitsForSpaceInTheMessageWindow) {
    EventGame t;
    GameState& s = t.state();
    // calDay makes the monthly events run, while dayNumber 31 fits the February date expected in
    // the window; both have to describe the same day.
    s.calDay = 1;
    s.dayNumber = 31;  // 1 February 1993
    s.inflationRate = 5.0;
    s.bankCredit = s.creditLimit;
    s.theftInsurance = 1;
    s.productStock[1][2] = 30;
    t.rng.push({54, 0, 2, 1, 0, 2, 4});  // subsidy, theft of Computer in London, r2
    t.rng.push(2);                       // wages +3 %
    t.spaces(5);
    runDailyEvents(t.game);

    EXPECT_EQ(t.console.pendingKeys(), 0u);
    EXPECT_EQ(t.rng.remaining(), 0u);
    EXPECT_EQ(t.shownNews(), (Texts{"Sie erhalten eine Subvention in Höhe von 500000.00 ECU!!!",
                                    "Diebstahl in Ihrem Fertigproduktelager London: 3 Computer",
                                    "Ihre Versicherung kommt für den Schaden auf!!!",
                                    "Das Parlament beschließt eine Mehrwertssteuererhöhung!!!",
                                    "Leitzinserhöhung durch die Europäische Zentralbank"}));
    for (const TextBuffer& b : t.console.shots) {
        const ScreenView v(b);
        EXPECT_EQ(v.text(35, 11, 10), "01.02.1993");
        EXPECT_EQ(v.role(40, 12), Role::Normal);
    }
    // The theft is announced but insured, so the stock is still 30.
    EXPECT_EQ(s.productStock[1][2], 30);
    EXPECT_DOUBLE_EQ(s.wageLevel, 2000.0 * 1.03);
}

TEST(EventNews, TheArmsFineIsAnnouncedInTwoMessages) {
    EventGame t;
    addCrisis(t.state(), 7, 3);
    addOrder(t.state(), 7, 3, 3);
    // Number 95 runs the arms check, which draws nothing itself; the 0 is r2.
    t.rng.push({94, 0});
    t.spaces(2);
    runDailyEvents(t.game);
    EXPECT_EQ(t.shownNews(),
              (Texts{"Sie wollen Waffen nach Hong Kong liefern!!!",
                     "Damit verstoßen Sie gegen das Außenhandelsgesetz! Strafe 1 Mio. ECU!!!"}));
}

// Switching messages off must change neither the effects nor the draws they take. No spaces are
// pushed, and the final checks show that nothing was drawn, waited for, sounded or delayed.
TEST(EventNews, WithMessagesOffEveryEffectHappensSilently) {
    EventGame t;
    GameState& s = t.state();
    s.showMessages = 0;
    addCrisis(s, 3, 4);
    addOrder(s, 3, 3, 4);
    s.rentedFacilities[2][kRawMaterialStore] = 1;
    s.rawStock[2][2] = 9;
    addTransport(s, kTransportRaw, 1, 4, 1000);
    s.tradeStock[5][1] = 20;
    const double capital = s.capital;
    const int8_t image = s.companyImage;
    const double credit = s.creditInterestRate;
    // Day 1: arms check. Day 2: fire. Day 3: transport accident. Day 4: theft.
    // Day 5, the first of a month with deflation: VAT and rates fall, wages too.
    t.rng.push({94, 0});
    // Fire in the raw material store at location 2: item 1 is not in stock there and is drawn
    // again, then item 2 is halved from 9 to 4. The last 0 is r2.
    t.rng.push({15, 0, 1, 0, 1, 0});
    t.rng.push({40, 0, 6, 0});
    // Trade item 1 at location 5 loses 9 + 1 = 10 of its 20.
    t.rng.push({11, 1, 0, 4, 9, 0});
    // Number 1 selects no event and r2 is 1, so the deflation alone moves the rates. The final 2
    // lowers wages by 3 %.
    t.rng.push({0, 0, 2});
    for (int day = 1; day <= 5; ++day) {
        // The calendar days run 2, 3, 4, 5 and then 1. Deflation is set on all five days but takes
        // effect only on the last, so the rates fall once, by 0.5.
        s.calDay = static_cast<int16_t>(day == 5 ? 1 : day + 1);
        s.inflationRate = -5.0;
        runDailyEvents(t.game);
    }
    EXPECT_EQ(t.rng.remaining(), 0u);
    EXPECT_DOUBLE_EQ(s.capital, capital - 1000000.0);
    EXPECT_EQ(s.companyImage, image - 1);
    EXPECT_EQ(s.customerOrderCount, 0);
    EXPECT_EQ(s.rawStock[2][2], 4);
    EXPECT_EQ(s.transports[1].quantity, 930);
    EXPECT_EQ(s.tradeStock[5][1], 10);
    EXPECT_EQ(s.creditInterestRate, credit - 0.5);
    EXPECT_DOUBLE_EQ(s.wageLevel, 2000.0 * 0.97);
    EXPECT_TRUE(t.console.presented().empty());
    EXPECT_TRUE(t.console.shots.empty());
    EXPECT_TRUE(t.console.tones().empty());
    EXPECT_TRUE(t.console.delays().empty());
}

}  // namespace
