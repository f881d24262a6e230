/*
 * Checks the six pages of the monthly report and the calculations behind them. Most page tests set
 * a state to 1 February 1993, queue one space for the closing prompt, show a page and compare text
 * and colour roles at fixed screen positions. Others call the balance sheet, index, grade and
 * percentage functions directly. The economic and finance pages compare current prices with
 * remembered ones and then store the current ones, and the situation page clears its counters, so
 * showing a page also changes the state for the next month.
 */
#include "sim/monthly_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/day_step.h"
#include "state/new_game.h"
#include "support/records.h"
#include "support/test_game.h"
#include "text/screen_text.h"

namespace {

// A closing on 1 February 1993, as the day step starts it.
void firstOfFebruary(GameState& s) {
    // The date fields are set by hand and must agree, because the pages take the reported month
    // from them.
    s.dayNumber = 31;
    s.calDay = 1;
    s.calMonth = 2;
    s.calYear = 1993;
}

// Both corners are included, hence the + 1 in the width; 10 to 70 gives strings of 61 characters.
std::vector<std::string> rows(const ScreenView& v, int x1, int x2, int y1, int y2) {
    std::vector<std::string> out;
    for (int y = y1; y <= y2; ++y) out.push_back(v.text(x1, y, x2 - x1 + 1));
    return out;
}

// The presented frame whose title row carries `title`.
std::optional<TextBuffer> pageWith(TestGame& t, const std::string& title) {
    // Works only on frames kept by the console, so keepFrames must be on before the pages are
    // shown. The first match is returned as a copy, which stays valid when more frames follow.
    for (const TextBuffer& frame : t.console().presented())
        if (ScreenView(frame).row(7).find(title) != std::string::npos) return frame;
    return std::nullopt;
}

// The closing happens on the first day of the next month, so the period is one month back. January
// is the special case that also goes back a year, and the month keeps its leading zero.
TEST(ReportPeriod, IsTheMonthJustEnded) {
    GameState s;
    s.calMonth = 1;
    s.calYear = 1994;
    EXPECT_EQ(reportPeriodText(s), "12/1993");
    s.calMonth = 2;
    s.calYear = 1993;
    EXPECT_EQ(reportPeriodText(s), "01/1993");
    s.calMonth = 11;
    EXPECT_EQ(reportPeriodText(s), "10/1993");
}

TEST(BalanceSheetPage, LaysOutAssetsAndLiabilitiesInTwoColumns) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    s.ownedFacilities[2][kPurchasingOffice] = 1;
    s.rentedFacilities[1][kProductionBuilding] = 1;  // rented: no asset
    s.factoryProduct[1][1] = 1;
    s.factoryMachines[1][1] = 2;
    s.bankCredit = 250000;
    // The payable is in foreign money: 5730 at a rate of 5730 per ECU appears as 1.00.
    addPayable(s, kPayableFacility, 3, 5730, 1);
    t.keys({' '});
    showBalanceSheet(t.game());

    const ScreenView v = t.screen();
    EXPECT_EQ(v.centredRow(4), "--- Monatsbericht 01/1993 ---");
    // Own capital is what remains after the debts: 1460000 - 250000 - 1 = 1209999, which makes
    // both totals equal. The two machines stand at 80000 each, and the rented building adds
    // nothing to the facilities.
    const std::vector<std::string> expected = {
        "╒═══════════════════════════════════════════════════════════╕",
        "│                 --- Seite 1 (Bilanz) ---                  │",
        "│           Aktiva            |           Passiva           │",
        "│-----------------------------|-----------------------------│",
        "│Anlagen             300000.00|Bankkredit          250000.00│",
        "│Maschinen           160000.00|Verbindlichkeiten        1.00│",
        "│Rohstoffe                0.00|                             │",
        "│Handelswaren             0.00|Eigenkapital       1209999.00│",
        "│Fertigerzeugnisse        0.00|                             │",
        "│Forderungen              0.00|                             │",
        "│Aktien                   0.00|                             │",
        "│Devisen                  0.00|                             │",
        "│Bank               1000000.00|                             │",
        "│-----------------------------|-----------------------------│",
        "│Bilanzsumme        1460000.00|Bilanzsumme        1460000.00│",
        "╘═══════════════════════════════════════════════════════════╛",
    };
    EXPECT_EQ(rows(v, 10, 70, 6, 21), expected);
    // Labels and frame lines are highlighted and amounts are not; the positions are the first and
    // last column of the bank row, an amount on the right and the middle line.
    EXPECT_EQ(v.role(11, 18), Role::Highlight);
    EXPECT_EQ(v.role(39, 18), Role::Normal);
    EXPECT_EQ(v.role(69, 13), Role::Normal);
    EXPECT_EQ(v.role(40, 12), Role::Highlight);
    EXPECT_EQ(v.text(30, 25, 21), "Weiter mit [SPACE]!!!");
}

// Ninety years of interest: amounts beyond their fields are written in powers of
// ten, so the status line and both columns keep their shape.
TEST(BalanceSheetPage, AmountsTooLongForTheirFieldsKeepTheRowsInShape) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    s.capital = 340889715982900000000.0;
    // Rounded to 1234567891 this fills ten places exactly, while two decimals would need thirteen.
    s.bankCredit = 1234567890.7;     // the 10 places of the status line only without decimals
    // -4.5e22 / 1.226 gives -3.6705E+22, which outweighs the bank's 3.4e20 and turns both totals
    // negative, so the sign has to fit into the field as well.
    s.currencyHolding[4] = -4.5e22;  // 1.226 $ per ECU
    t.keys({' '});
    showBalanceSheet(t.game());

    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(5, 23, 71),
              "│DATUM: 01.02.1993 KAPITAL: 3.4088972E+20 ECU SCHULDEN: 1234567891 ECU│");
    const std::vector<std::string> expected = {
        "│Devisen           -3.6705E+22|                             │",
        "│Bank              3.40890E+20|                             │",
        "│-----------------------------|-----------------------------│",
        "│Bilanzsumme       -3.6364E+22|Bilanzsumme       -3.6364E+22│",
    };
    // The bank amount has one decimal more than the others, because it needs no room for a minus
    // sign.
    EXPECT_EQ(rows(v, 10, 70, 17, 20), expected);
    EXPECT_EQ(v.text(10, 10, 61), "│Anlagen                  0.00|Bankkredit         1234567891│");
}

TEST(BalanceSheetPage, ValuesStocksSharesAndForeignMoney) {
    GameState s;
    Rng rng(1);
    startNewGame(s, rng);
    s.rawStock[3][2] = 10;
    // Trade good 1 is valued at salesPrice[5] while product 4 uses salesPrice[4], so the two stock
    // tables reach the price list at different offsets. Four pieces at 2500 make 10000, and three
    // at 100 make 300.
    s.tradeStock[1][1] = 4;
    s.salesPrice[5] = 2500;
    s.productStock[8][4] = 3;
    s.salesPrice[4] = 100;
    s.sharesHeld[12] = 2;
    // 8000 units at 4000 per ECU are worth 2.
    s.currencyHolding[5] = 8000;
    // 1226 at the rate 1.226 makes 1000 ECU, and the 50 in currency 1 count at face value, so the
    // receivables come to 1050.
    addReceivable(s, 4, 1226, 1, 10, 30, 0);
    addReceivable(s, 1, 50, 1, 10, 30, 0);
    const BalanceSheet b = balanceSheet(s);
    EXPECT_DOUBLE_EQ(b.rawMaterials, 10 * s.supplierRawPrice[3][2]);
    EXPECT_DOUBLE_EQ(b.tradeGoods, 10000.0);
    EXPECT_DOUBLE_EQ(b.products, 300.0);
    EXPECT_DOUBLE_EQ(b.shares, 2 * 6032.1);
    EXPECT_DOUBLE_EQ(b.currencies, 2.0);
    EXPECT_NEAR(b.receivables, 1050.0, 1e-9);
    EXPECT_DOUBLE_EQ(b.total,
                     b.rawMaterials + 10000 + 300 + 2 * 6032.1 + 2 + b.receivables + 1000000);
}

TEST(ExpensePage, ListsSixteenCostsWithTheirSumAndTheBalance) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    // The values 1 to 16 follow the order of the page, down the left column for ten entries and
    // then down the right, so two swapped fields would show as two swapped numbers.
    double v = 1;
    for (double* field :
         {&s.monthRentExpense, &s.monthCreditInterest, &s.monthLateInterest, &s.rawMaterialExpenses,
          &s.tradeGoodsExpenses, &s.penaltyExpenses, &s.monthAdvertisingExpense, &s.monthWageCost,
          &s.monthOtherPersonnelCost, &s.monthTransportCost, &s.marketInfoCosts,
          &s.monthInsuranceCost, &s.monthSpaceCost, &s.monthExpenses, &s.monthCancellationCost,
          &s.donationsMonth})
        *field = v++;
    // The page uses the stored income total and does not add up the income fields itself. The
    // balance is 1000.5 - 136 = 864.5.
    s.monthIncomeTotal = 1000.5;
    EXPECT_DOUBLE_EQ(monthExpenseTotal(s), 136.0);
    t.keys({' '});
    showExpensePage(t.game());

    const std::vector<std::string> expected = {
        "│                     --- Seite 3 (Ausgaben) ---                      │",
        "│                                                                     │",
        "│Mietausgaben         :       1.00 ECU  Marktinfos    :      11.00 ECU│",
        "│Fremdkapitalzinsen   :       2.00 ECU  Versicherungen:      12.00 ECU│",
        "│Verzugszinsen        :       3.00 ECU  Raumkosten    :      13.00 ECU│",
        "│Rohstoffausgaben     :       4.00 ECU  Spesen        :      14.00 ECU│",
        "│Handelswarenausgaben :       5.00 ECU  Stornokosten  :      15.00 ECU│",
        "│Konventionalstrafe   :       6.00 ECU  Spenden       :      16.00 ECU│",
        "│Werbungsausgaben     :       7.00 ECU Summe Ausgaben :     136.00 ECU│",
        "│Lohnkosten           :       8.00 ECU Summe Einnahmen:    1000.50 ECU│",
        "│Sonst. Personalkosten:       9.00 ECU -------------------------------│",
        "│Transportkosten      :      10.00 ECU SALDO          :     864.50 ECU│",
        "│                                      ===============================│",
    };
    const ScreenView view = t.screen();
    EXPECT_EQ(rows(view, 5, 75, 7, 19), expected);
    EXPECT_EQ(view.role(6, 9), Role::Highlight);
    EXPECT_EQ(view.role(35, 9), Role::Normal);
    EXPECT_EQ(view.role(44, 18), Role::Highlight);
    EXPECT_EQ(view.role(70, 18), Role::Normal);
}

TEST(MonthlyReport, AnUntouchedGameClosedOnTheFirstOfFebruary) {
    TestGame t;
    auto& s = t.state();
    // With messages off, the six queued spaces are left for the six report pages, and the check
    // for pending keys below can be exact.
    s.showMessages = 0;
    t.console().keepFrames(true);
    for (int i = 0; i < 6; ++i) t.keys({' '});
    // Thirty steps lead from the start of the game to 1 February, where the day step runs the
    // closing by itself.
    for (int day = 2; day <= 31; ++day) runDayStep(t.game());
    EXPECT_EQ(t.console().pendingKeys(), 0u);

    const auto balance = pageWith(t, "--- Seite 1 (Bilanz) ---");
    ASSERT_TRUE(balance);
    EXPECT_EQ(ScreenView(*balance).text(11, 18, 29), "Bank               1000000.00");
    const auto income = pageWith(t, "--- Seite 2 (Einnahmen) ---");
    ASSERT_TRUE(income);
    const ScreenView v(*income);
    // The amount equals 29 days of 4 % a year on 1000000, counted with 360 days: 1000000 x 0.04 /
    // 360 x 29 = 3222.22.
    EXPECT_EQ(v.text(11, 9, 34), "Guthabenzinsen    :    3222.22 ECU");
    EXPECT_EQ(v.text(11, 10, 34), "Umsatzerlöse      :       0.00 ECU");
    EXPECT_EQ(v.text(11, 11, 34), "Subventionen      :       0.00 ECU");
    EXPECT_EQ(v.role(31, 9), Role::Normal);
    for (const char* title : {"Seite 3 (Ausgaben)", "Seite 4 (Wirtschaftsbericht)",
                              "Seite 5 (Finanzbericht)", "Seite 6 (Lagebericht)"})
        EXPECT_TRUE(pageWith(t, title)) << title;
    // The company has no facilities or staff, so the interest is the only thing that changes its
    // capital.
    EXPECT_NEAR(s.capital, 1000000.0 + 3222.22, 0.005);
}

// Two bought production buildings at the price cap are worth more than an int holds.
TEST(BalanceSheetPage, FacilitiesAtThePriceCapAreValuedInFull) {
    GameState s;
    Rng rng(1);
    startNewGame(s, rng);
    s.facilityBasePrice[kProductionBuilding] = INT32_MAX;
    s.ownedFacilities[2][kProductionBuilding] = 2;  // Frankfurt, factor 1.0
    s.ownedFacilities[1][kProductionBuilding] = 4;  // London, factor 1.2
    // The sum is 6.8 x 2147483647, about 1.46e10. Twice the cap alone exceeds a 32-bit int, so the
    // multiplication has to be done in double.
    EXPECT_DOUBLE_EQ(balanceSheet(s).facilities, (2 * 1.0 + 4 * 1.2) * 2147483647.0);
}

// Half the old sum gives an index of 200 where an unchanged price gives 100. That one index lifts
// inflation by 5, which fits a mean over twenty indices: 100 / 20 = 5.
TEST(PriceIndices, HalvingAPreviousSumDoublesItsIndexAndRaisesInflation) {
    GameState s;
    Rng rng(2);
    startNewGame(s, rng);
    s.rawPriceSumPrev[1] /= 2;
    PriceIndices ix = computePriceIndices(s);
    EXPECT_NEAR(ix.raw[1], 200.0, 1e-9);
    EXPECT_NEAR(ix.raw[2], 100.0, 1e-9);
    EXPECT_NEAR(s.inflationRate, 5.0, 1e-9);

    // The raw price memory is still halved, as computing the indices does not store new sums. The
    // effects therefore add up, and the second index at 200 brings inflation to 10.
    s.wageLevelPrev /= 2;
    ix = computePriceIndices(s);
    EXPECT_NEAR(ix.wages, 200.0, 1e-9);
    EXPECT_NEAR(s.inflationRate, 10.0, 1e-9);
}

TEST(EconomicPage, ShowsInflationAndIndicesAndMovesTheMemoryOn) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    // In a new game the remembered sum equals the current one, so this is the value the page must
    // store again after the comparison.
    const double steelSum = s.rawPriceSumPrev[1];
    s.rawPriceSumPrev[1] /= 2;
    t.keys({' '});
    showEconomicPage(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(5, 9, 21), "Inflationsrate: 5.00%");
    EXPECT_EQ(v.centredRow(11), "=== Indices (Basis Vormonat=100) ===");
    EXPECT_EQ(v.text(5, 12, 18), "Stahl       200.00");
    EXPECT_EQ(v.text(5, 19, 18), "Zucker      100.00");
    EXPECT_EQ(v.text(26, 12, 20), "Spülmaschinen 100.00");
    EXPECT_EQ(v.text(49, 17, 26), "Fertigungsgebäude   100.00");
    EXPECT_EQ(v.text(49, 18, 26), "Maschinen           100.00");
    EXPECT_EQ(v.text(49, 19, 26), "Löhne               100.00");
    EXPECT_EQ(v.role(17, 12), Role::Normal);
    EXPECT_EQ(v.role(5, 12), Role::Highlight);
    // The halved memory is back at the current sum, so showing the page a second time would report
    // 100 for steel.
    EXPECT_DOUBLE_EQ(s.rawPriceSumPrev[1], steelSum);
    EXPECT_NEAR(s.inflationRate, 5.0, 1e-9);
}

TEST(FinancePage, ShowsRatesAndTheirChangesSinceTheLastClosing) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    // The remembered rate is changed here, while for currency 6 the current one is lowered and its
    // memory stays at 1.493. Both directions of change are covered: +22.60 % and -1.50 %.
    s.exchangeRatePrev[4] = 1.0;  // rose to 1.226
    s.exchangeRate[6] = 1.493 * 0.985;
    // A memory of the mean divided by 1.1 makes the present mean exactly 10 % higher.
    s.shareIndex = meanSharePrice(s) / 1.1;
    t.keys({' '});
    showFinancePage(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(11, 9, 23), "Guthabenzinssatz: 4.00%");
    EXPECT_EQ(v.text(41, 9, 27), "Fremdkapitalzinssatz: 8.50%");
    EXPECT_EQ(v.centredRow(11), "=== Devisenkurse ===");
    EXPECT_EQ(v.text(11, 12, 14), "Türkische Lira");
    EXPECT_EQ(v.text(41, 12, 8), "5730.000");
    EXPECT_EQ(v.text(59, 12, 6), "0.00% ");
    EXPECT_EQ(v.text(41, 13, 5), "1.226");
    EXPECT_EQ(v.text(59, 13, 8), "+22.60% ");
    EXPECT_EQ(v.text(59, 15, 7), "-1.50% ");
    EXPECT_EQ(v.text(11, 19, 30), "Aktienindex: 1008.07  +10.00% ");
    // Checked after the page was drawn: the comparison has to come before the memory is
    // overwritten, or each change would read 0.00%.
    EXPECT_DOUBLE_EQ(s.exchangeRatePrev[4], 1.226);
    EXPECT_DOUBLE_EQ(s.shareIndex, meanSharePrice(s));
}

TEST(SituationPage, ShowsImageOrdersAndMarketSharesAndClearsTheStatistics) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    s.companyImage = 3;
    s.monthOrderCount = 3;
    s.monthOrderValue = 4500;
    // Each order is 10 pieces at 12.5, so the two open orders are worth 250. They are counted
    // apart from the three incoming orders, which come from the month's own counters.
    for (int i = 0; i < 2; ++i) addCustomerOrder(s, 1, 1, 1, 10, 40, 12.5);
    // 1000 ordered out of 4000 asked for makes a market share of 25 %.
    s.monthOrderedQty[1] = 1000;
    s.monthDemandQty[1] = 4000;
    // With a demand of zero there is nothing to divide by, and the page shows 0.00% for this good.
    s.monthOrderedQty[2] = 500;  // orders but no inquiries this month
    t.keys({' '});
    showSituationReport(t.game());
    const ScreenView v = t.screen();
    EXPECT_EQ(v.text(11, 8, 27), "Image des Unternehmens: gut");
    EXPECT_EQ(v.role(35, 8), Role::Normal);
    EXPECT_EQ(v.text(11, 9, 45), "Auftragseingänge: 3 Aufträge      4500.00 ECU");
    EXPECT_EQ(v.text(11, 10, 44), "Auftragsbestand : 2 Aufträge      250.00 ECU");
    EXPECT_EQ(v.text(11, 12, 20), "=== Marktanteile ===");
    EXPECT_EQ(v.text(11, 13, 25), "Waschmaschinen     25.00%");
    EXPECT_EQ(v.text(11, 14, 25), "Computer            0.00%");
    EXPECT_EQ(v.text(11, 20, 25), "Glaswaren           0.00%");
    // Only the month's counters go back to zero after display, so the next report starts afresh.
    EXPECT_EQ(s.monthOrderCount, 0);
    EXPECT_EQ(s.monthOrderValue, 0.0);
    EXPECT_EQ(s.monthOrderedQty, (Tab<int32_t, kGoods>{}));
    EXPECT_EQ(s.monthDemandQty, (Tab<int32_t, kGoods>{}));
}

TEST(SituationPage, HugeFiguresStayInsideTheFrame) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    s.monthOrderCount = 1000000000;
    s.monthOrderValue = 1e30;
    // A billion ordered against a demand of 1 is a share of 1e11 %. It is written in powers of ten
    // and fills the whole gap after the label.
    s.monthOrderedQty[1] = 1000000000;
    s.monthDemandQty[1] = 1;
    t.keys({' '});
    showSituationReport(t.game());
    const ScreenView v = t.screen();
    // The last character read is the right frame line in column 70, so the row has kept its width
    // even with a count of ten digits and a value of 1e30.
    EXPECT_EQ(v.text(11, 9, 60), "Auftragseingänge: 1000000000 Aufträge      1.000000E+30 ECU│");
    EXPECT_EQ(v.text(11, 13, 26), "Waschmaschinen1.0000E+11% ");
}

TEST(SituationPage, AnImageOutsideTheGradesShowsTheLabelAlone) {
    TestGame t;
    auto& s = t.state();
    firstOfFebruary(s);
    s.companyImage = 7;
    t.keys({' '});
    showSituationReport(t.game());
    // The blanks up to the frame are compared too, so nothing may be printed after the label for a
    // score without a grade.
    EXPECT_EQ(t.screen().text(11, 8, 59),
              "Image des Unternehmens:                                    ");
}

// Scores go in pairs on either side of zero, which has a text of its own. Beyond -6 and 6 the text
// is empty; the entries for -7 and 7 pin both borders.
TEST(ImageGrade, NamesEveryScoreFromMinusSixToSix) {
    const std::vector<std::pair<int, std::string>> grades = {
        {-7, ""},
        {-6, "sehr schlecht"},
        {-5, "sehr schlecht"},
        {-4, "schlecht"},
        {-3, "schlecht"},
        {-2, "ziemlich schlecht"},
        {-1, "ziemlich schlecht"},
        {0, "keine Angaben"},
        {1, "einigermaßen gut"},
        {2, "einigermaßen gut"},
        {3, "gut"},
        {4, "gut"},
        {5, "sehr gut"},
        {6, "sehr gut"},
        {7, ""},
    };
    // The grade texts are stored in code page 437, where ß has a different byte than in UTF-8, so
    // they are converted before the comparison.
    for (const auto& [image, text] : grades)
        EXPECT_EQ(utf8FromCp437(imageGradeText(image)), text) << image;
}

// Prices that ran away within a month show their index, but the inflation the next
// month's price rises are drawn from stays where those prices stay positive.
TEST(PriceIndices, InflationStaysWithinItsLimits) {
    GameState s;
    Rng rng(2);
    startNewGame(s, rng);
    // Tiny sums push the raw indices to enormous values; the indices are shown as they are, and
    // only the inflation rate is cut to 50.
    s.rawPriceSumPrev.fill(1e-6);
    PriceIndices ix = computePriceIndices(s);
    EXPECT_GT(ix.raw[1], 1e9);
    EXPECT_EQ(s.inflationRate, 50.0);
    // Now the remembered prices of all five groups are huge, so the indices sink towards 0. Their
    // mean would mean a change of nearly -100, and the lower limit of -50 applies.
    s.rawPriceSumPrev.fill(1e30);
    s.facilityPriceSumPrev.fill(1e30);
    s.tradePriceSumPrev.fill(1e30);
    s.wageLevelPrev = 1e30;
    s.machinePriceSumPrev = 1e30;
    ix = computePriceIndices(s);
    EXPECT_EQ(s.inflationRate, -50.0);
}

// The old value comes first, and the change is relative to it: (197 - 200) / 200 is -1.50 %. A
// rise carries a plus sign, while zero has no sign.
TEST(PercentChange, SignedTextOfAChange) {
    EXPECT_EQ(signedPercentText(percentChange(1.0, 1.226)), "+22.60%");
    EXPECT_EQ(signedPercentText(percentChange(1.598, 1.598)), "0.00%");
    EXPECT_EQ(signedPercentText(percentChange(200.0, 197.0)), "-1.50%");
    EXPECT_EQ(signedPercentText(percentChange(0.0, 5.0)), "0.00%");  // no base, no change
}

}  // namespace
