// The blue and white statement rules worked out by hand: the default line
// set covers every line code the export writes, with the income rows where
// the export looks for them; amounts on the accounts' normal sides, with
// tax when the books keep it; formulas across statements; the monthly
// record; and the call protocol.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/statement_rules.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"

namespace statement_rules_test {

using namespace ledgerheart;
using fixture::Yen;

namespace {

// Data set 1: a blue general and real-estate business on the default line
// set. Data set 2: a few lines of its own, books kept with tax.
constexpr const char8_t* kStatements =
    u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "青色"
  fiscal-year 2024-01-01 2024-12-31
  kind 3
  business-form 3
  mid-year 1
  account 1110 "現金" nature=0x80881010 side=debit
  account 1910 "事業主貸" nature=0x80882100 side=debit
  account 2910 "事業主借" nature=0x80481100 side=credit
  account 3010 "元入金" nature=0x80202010 side=credit
  account 4010 "売上高" nature=0x40888010 side=credit
  account 5010 "仕入高" nature=0x40884010 side=debit
  account 5020 "消耗品費" nature=0x40882080 side=debit
  account 6010 "賃貸料" nature=0x40888020 side=credit
  account 6110 "修繕費" nature=0x40882400 side=debit
  opening 1110 debit=100,000
  opening 3010 credit=100,000
  entry 2024-01-15
    1110 50,000 / 4010 50,000
  entry 2024-02-01
    5010 20,000 / 1110 20,000
  entry 2024-03-10
    1110 30,000 / 4010 30,000
  entry 2024-04-01
    4010 1,000 / 1110 1,000
  entry 2024-05-05
    5020 3,000 / 1110 3,000
  entry 2024-06-30 period=15
    1110 5,000 / 4010 5,000
  entry 2024-07-01
    1910 10,000 / 1110 10,000
  entry 2024-08-01
    1110 40,000 / 6010 40,000
  entry 2024-09-01
    6110 15,000 / 1110 15,000
  entry 2024-12-31 period=18
    1110 7,000 / 4010 7,000
  statement-lines default
  statement-accounts blue general pl 1 accounts=4010
  statement-accounts blue general pl 3 accounts=5010
  statement-accounts blue general pl 17 accounts=5020
  statement-line blue general pl 25 "研修費" code=125 free accounts=6110
  statement-accounts blue general assets 1 accounts=1110
  statement-accounts blue general assets 24 accounts=1910
  statement-accounts blue general liabilities 22 accounts=2910
  statement-accounts blue general liabilities 23 accounts=3010
  statement-accounts blue real-estate pl 1 accounts=6010
  statement-accounts blue real-estate pl 7 accounts=6110
dataset 2 "税込"
  fiscal-year 2024-04-01 2025-03-31
  kind 4
  tax filing=1 included=1
  account 1110 "現金" nature=0x80881010 side=debit
  account 4010 "売上" nature=0x40888010 side=credit
  account 4020 "雑収入" nature=0x40848010 side=credit
  account 4110 "家事消費" nature=0x40888040 side=credit
  account 5010 "仕入" nature=0x40884010 side=debit
  account 5020 "経費" nature=0x40882010 side=debit
  entry 2024-04-10
    1110 11,000 / 4010 10,000 tax=1,000 cat=1 rate=10
  entry 2024-05-10
    5010 5,000 tax=500 cat=21 rate=10 / 1110 5,500
  entry 2024-06-10
    1110 3,000 / 4020 3,000
  entry 2024-07-10
    1110 2,000 / 4110 2,000
  entry 2024-08-10
    5020 1,000 / 1110 1,000
  statement-line white general pl 1 "売上" code=1 accounts=4010
  statement-line white general pl 2 "家事消費" code=2 accounts=4110
  statement-line white general pl 3 "雑収入" code=3 accounts=4020
  statement-line white general pl 4 "計" code=4 formula=+1+2+3
  statement-line white general pl 5 "経費" code=11 accounts=5010,+5020
  statement-line white general pl 6 "自由" code=32 free accounts=-5020
  statement-line white general pl 7 "所得" code=99 formula=+4-5
  statement-line blue general pl 1 "売上" code=101 accounts=4010 monthly=sales
  statement-line blue general pl 2 "家事" code=102 accounts=4110 monthly=household
  statement-line blue general pl 3 "雑" code=103 accounts=4020 monthly=misc
  statement-line blue general pl 4 "仕入" code=105 accounts=5010 monthly=purchases
)";

// One statement line copied by value, so results stay comparable after the rule has moved on to
// later lines.
struct Line {
    int32_t row;
    int32_t code;
    std::string name;
    int64_t opening;
    int64_t closing;
};

using Count = int32_t (ClRuleAo::*)(int16_t, int32_t*);
using Move = int32_t (ClRuleAo::*)(StAOSUMINFO*);

// Holds the count, first and next members of one ClRuleAo statement, so one table of cases can
// walk any of the four statements.
struct Statement {
    Count count;
    Move first;
    Move next;
};

const Statement kProfitAndLoss{&ClRuleAo::GetCount_PL, &ClRuleAo::MoveFirst_PL, &ClRuleAo::MoveNext_PL};
const Statement kAssets{&ClRuleAo::GetCount_BS_Shisan, &ClRuleAo::MoveFirst_BS_Shisan,
                        &ClRuleAo::MoveNext_BS_Shisan};
const Statement kLiabilities{&ClRuleAo::GetCount_BS_FusaiShihon, &ClRuleAo::MoveFirst_BS_FusaiShihon,
                             &ClRuleAo::MoveNext_BS_FusaiShihon};
const Statement kCost{&ClRuleAo::GetCount_SeizoGenka, &ClRuleAo::MoveFirst_SeizoGenka,
                      &ClRuleAo::MoveNext_SeizoGenka};

// name is copied into a std::string, which stops at the first NUL, so a line without a name
// compares equal to "".
Line Copy(const StAOSUMINFO& record)
{
    return {record.rowNo, record.lineCode, record.name, record.opening, record.closing};
}

// Counts, then walks as many lines as counted; the walk must end there.
template <class Rule, class Record>
std::vector<Line> Walk(Rule& rule, int32_t (Rule::*count)(int16_t, int32_t*), int32_t (Rule::*first)(Record*),
                       int32_t (Rule::*next)(Record*), int16_t sumType)
{
    // n starts at -1 so that a count call which succeeds without writing its output still shows up
    // as a mismatch at 476.
    int32_t n = -1;
    EXPECT_EQ((rule.*count)(sumType, &n), kOk);
    std::vector<Line> lines;
    Record record{};
    int32_t result = (rule.*first)(&record);
    // The loop stops after n lines or at the first result other than kOk. If the rule had more
    // lines than it counted, result would still be kOk at 475 and the check would fail. A count of
    // 0 needs the first move to return kEndOfData.
    for (int32_t i = 0; i < n && result == kOk; ++i) {
        lines.push_back(Copy(record));
        result = (rule.*next)(&record);
    }
    EXPECT_EQ(result, kEndOfData);
    EXPECT_EQ(static_cast<int32_t>(lines.size()), n);
    return lines;
}

std::vector<Line> WalkBlue(ClRuleAo& rule, const Statement& statement, int16_t sumType)
{
    return Walk(rule, statement.count, statement.first, statement.next, sumType);
}

StAOSUMCONDITION WholeYear()
{
    StAOSUMCONDITION condition{};
    condition.scope = 0xFF;
    return condition;
}

const Line& Row(const std::vector<Line>& lines, int32_t row)
{
    // Rows are numbered from 1. at() throws for a row past the end, which gtest reports as a
    // failure rather than reading past the vector.
    return lines.at(static_cast<size_t>(row - 1));
}

// The line codes the export writes, per table.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    // The range is inclusive at both ends: Range(201, 224) gives 24 codes.
    std::vector<int32_t> codes;
    for (int32_t code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

std::vector<int32_t> Join(std::vector<std::vector<int32_t>> parts)
{
    std::vector<int32_t> codes;
    for (auto& part : parts) codes.insert(codes.end(), part.begin(), part.end());
    return codes;
}

void ExpectCodesCovered(const std::vector<Line>& lines, const std::vector<int32_t>& codes)
{
    // A multiset makes a duplicated code count 2 and fail. Lines whose codes are not listed are
    // allowed.
    std::multiset<int32_t> present;
    for (const auto& line : lines) present.insert(line.code);
    for (int32_t code : codes) EXPECT_EQ(present.count(code), 1u) << "line code " << code;
}

void ExpectRowsRunFromOne(const std::vector<Line>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].row, static_cast<int32_t>(i + 1));
}

}  // namespace

class StatementRules : public fixture::BooksTest {
protected:
    // Each test builds both data sets of kStatements before it runs.
    StatementRules() : BooksTest(kStatements) {}
};

TEST_F(StatementRules, DefaultLinesCoverEveryCodeOfTheExportsTables)
{
    ClRuleAo blue;
    // Attached without a data-set number here; the tests that use data set 2 pass it explicitly.
    fixture::Attach(blue);
    StAOSUMCONDITION condition = WholeYear();
    // A single Ready serves every statement and every sum type in the loop below.
    ASSERT_EQ(blue.Ready(&condition, 0), kOk);
    struct Case {
        const char* what;
        const Statement* statement;
        int16_t sumType;
        size_t lines;
        std::vector<int32_t> codes;
    };
    // The listed codes are not all the lines. General pl lists 4 + 24 + 7 = 35 codes in 43 lines,
    // cost 20 in 26, real-estate pl 17 in 21, and farm pl 38 in 46. For assets (24) and
    // liabilities (23 + 999) the codes fill every line.
    const std::vector<Case> cases = {
        {"blue general pl", &kProfitAndLoss, 0, 43,
         Join({{101, 104, 105, 106}, Range(108, 131), {135, 136, 137, 140, 141, 142, 143}})},
        {"blue general assets", &kAssets, 0, 24, Range(201, 224)},
        {"blue general liabilities", &kLiabilities, 0, 24, Join({Range(225, 247), {999}})},
        {"manufacturing cost", &kCost, 0, 26, Join({{301, 302, 304}, Range(306, 320), {323, 325}})},
        {"blue real-estate pl", &kProfitAndLoss, 1, 21, Join({Range(101, 103), Range(105, 117), {120}})},
        {"blue real-estate balance sheet", &kAssets, 1, 24, Range(201, 224)},
        {"blue farm pl", &kProfitAndLoss, 2, 46,
         Join({Range(101, 103), Range(105, 106), Range(108, 130), Range(132, 134), Range(137, 139),
               Range(141, 144)})},
        {"blue farm liabilities", &kLiabilities, 2, 24, Join({Range(225, 247), {999}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = WalkBlue(blue, *c.statement, c.sumType);
        EXPECT_EQ(lines.size(), c.lines);
        ExpectRowsRunFromOne(lines);
        ExpectCodesCovered(lines, c.codes);
    }
    // Liabilities of real estate hold the income row too; no farm cost lines.
    EXPECT_EQ(Row(WalkBlue(blue, kLiabilities, 1), 24).code, 999);
    // For sum types 1 and 2, the cost statement counts 0, and its first move must already be
    // kEndOfData.
    EXPECT_TRUE(WalkBlue(blue, kCost, 2).empty());
    EXPECT_TRUE(WalkBlue(blue, kCost, 1).empty());
    // Farm assets are checked only for their codes, not for their line count.
    ExpectCodesCovered(WalkBlue(blue, kAssets, 2), Range(201, 224));

    ClRuleSiro white;
    fixture::Attach(white);
    // The white rule's Ready takes no condition.
    ASSERT_EQ(white.Ready(0), kOk);
    auto general =
        Walk(white, &ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL, &ClRuleSiro::MoveNext_PL, 0);
    ExpectRowsRunFromOne(general);
    // Code 998 is the last line it checks, at row 37 of the general statement and row 19 of the
    // real-estate one.
    ExpectCodesCovered(general, Join({Range(1, 3), {5, 6, 8}, Range(11, 16), Range(21, 37), {998}}));
    EXPECT_EQ(Row(general, 37).code, 998);
    auto estate =
        Walk(white, &ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL, &ClRuleSiro::MoveNext_PL, 1);
    ExpectRowsRunFromOne(estate);
    ExpectCodesCovered(estate, Join({Range(1, 3), Range(6, 10), Range(21, 25), {998}}));
    EXPECT_EQ(Row(estate, 19).code, 998);
}

TEST_F(StatementRules, BlueGeneralAmountsAndTheIncomeRows)
{
    ClRuleAo rule;
    fixture::Attach(rule);
    StAOSUMCONDITION condition = WholeYear();
    ASSERT_EQ(rule.Ready(&condition, 0), kOk);
    auto pl = WalkBlue(rule, kProfitAndLoss, 0);
    // Sales 50,000 + 30,000 + 5,000 (mid-year) + 7,000 (year-end) - 1,000
    // (a return on the debit side) = 91,000; purchases 20,000; supplies
    // 3,000; income 91,000 - 20,000 - 3,000 - 15,000 (the free line 25).
    EXPECT_EQ(Row(pl, 1).closing, Yen(91000));
    EXPECT_EQ(Row(pl, 3).closing, Yen(20000));
    // Row 7 is 91,000 sales less 20,000 purchases.
    EXPECT_EQ(Row(pl, 7).closing, Yen(71000));
    EXPECT_EQ(Row(pl, 25).closing, Yen(15000));
    EXPECT_EQ(Row(pl, 25).name, "研修費");
    EXPECT_EQ(Row(pl, 1).name, "");  // only free lines carry their name
    EXPECT_EQ(Row(pl, 32).closing, Yen(18000));
    // The income row, 91,000 - 20,000 - 3,000 - 15,000 = 53,000, has no opening amount.
    EXPECT_EQ(Row(pl, 43).closing, Yen(53000));
    EXPECT_EQ(Row(pl, 43).opening, 0);

    // Cash: 100,000 brought forward; at the end 100,000 + 50,000 - 20,000
    // + 30,000 - 1,000 - 3,000 + 5,000 - 10,000 + 40,000 - 15,000 + 7,000
    // = 183,000.
    auto assets = WalkBlue(rule, kAssets, 0);
    EXPECT_EQ(Row(assets, 1).opening, Yen(100000));
    EXPECT_EQ(Row(assets, 1).closing, Yen(183000));
    // Row 24 holds the 10,000 moved to account 1910.
    EXPECT_EQ(Row(assets, 24).closing, Yen(10000));
    auto liabilities = WalkBlue(rule, kLiabilities, 0);
    EXPECT_EQ(Row(liabilities, 23).opening, Yen(100000));
    EXPECT_EQ(Row(liabilities, 23).closing, Yen(100000));
    EXPECT_EQ(Row(liabilities, 24).code, 999);
    // The liabilities side's income row, 999, carries the same 53,000 as row 43 of the profit and
    // loss.
    EXPECT_EQ(Row(liabilities, 24).closing, Yen(53000));

    // The same Ready serves the real-estate statements: 40,000 rent less
    // 15,000 repairs.
    auto estate = WalkBlue(rule, kProfitAndLoss, 1);
    EXPECT_EQ(Row(estate, 4).closing, Yen(40000));
    EXPECT_EQ(Row(estate, 21).closing, Yen(25000));
    EXPECT_EQ(Row(WalkBlue(rule, kLiabilities, 1), 24).closing, Yen(25000));
}

TEST_F(StatementRules, MonthlySalesAndPurchasesWithTheAdjustmentMonths)
{
    ClRuleAo rule;
    fixture::Attach(rule);
    StAOSUMCONDITION condition = WholeYear();
    ASSERT_EQ(rule.Ready(&condition, 0), kOk);
    StAOSUMINFO_TSUKIBETSU monthly;
    // With the 0xEE prefill, the zero checks at 642 to 644 prove the month record was written in
    // full.
    std::memset(&monthly, 0xEE, sizeof monthly);
    ASSERT_EQ(rule.GetTsukibetsuUriageShiire(&monthly), kOk);
    // The mid-year entry counts in month 6, the year-end one in month 12.
    const int64_t sales[12] = {50000, 0, 30000, -1000, 0, 5000, 0, 0, 0, 0, 0, 7000};
    // The fiscal year starts in January, so index m is calendar month m + 1. The 1,000 return in
    // April enters month 4 as a negative amount.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_EQ(+monthly.sales[m], Yen(sales[m]));
        EXPECT_EQ(+monthly.purchases[m], m == 1 ? Yen(20000) : 0);
    }
    EXPECT_EQ(+monthly.householdConsumption, 0);
    EXPECT_EQ(+monthly.miscellaneousIncome, 0);
    EXPECT_EQ(+monthly.unused112, 0);
}

TEST_F(StatementRules, BooksKeptWithTaxAndLinesOfTheDataSetsOwn)
{
    ClRuleSiro white;
    fixture::Attach(white, 2);
    // Data set 2 keeps its books with tax and has seven white lines of its own instead of the
    // default set.
    ASSERT_EQ(white.Ready(0), kOk);
    auto lines =
        Walk(white, &ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL, &ClRuleSiro::MoveNext_PL, 0);
    ASSERT_EQ(lines.size(), 7u);
    // With tax: sales 11,000, purchases 5,500 plus expenses 1,000.
    EXPECT_EQ(Row(lines, 1).closing, Yen(11000));
    // Formula +1+2+3: 11,000 sales + 2,000 household + 3,000 miscellaneous = 16,000.
    EXPECT_EQ(Row(lines, 4).closing, Yen(16000));
    EXPECT_EQ(Row(lines, 5).closing, Yen(6500));
    EXPECT_EQ(Row(lines, 6).closing, Yen(-1000));
    EXPECT_EQ(Row(lines, 6).name, "自由");
    EXPECT_EQ(Row(lines, 7).closing, Yen(9500));
    EXPECT_EQ(Row(lines, 7).code, 99);
    // Real estate has no lines here; farm has no white statement at all.
    EXPECT_TRUE(Walk(white, &ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL, &ClRuleSiro::MoveNext_PL, 1)
                    .empty());
    EXPECT_TRUE(Walk(white, &ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL, &ClRuleSiro::MoveNext_PL, 2)
                    .empty());

    ClRuleAo blue;
    fixture::Attach(blue, 2);
    StAOSUMCONDITION condition = WholeYear();
    ASSERT_EQ(blue.Ready(&condition, 0), kOk);
    StAOSUMINFO_TSUKIBETSU monthly{};
    ASSERT_EQ(blue.GetTsukibetsuUriageShiire(&monthly), kOk);
    // Data set 2's year starts in April, so index 0 is April's 11,000 and index 1 is May's 5,500.
    // The household and miscellaneous totals come from the lines tagged monthly=household and
    // monthly=misc.
    EXPECT_EQ(+monthly.sales[0], Yen(11000));
    EXPECT_EQ(+monthly.purchases[1], Yen(5500));
    EXPECT_EQ(+monthly.householdConsumption, Yen(2000));
    EXPECT_EQ(+monthly.miscellaneousIncome, Yen(3000));
}

TEST_F(StatementRules, CallProtocolAndErrors)
{
    ClRuleAo rule;
    fixture::Attach(rule);
    int32_t count = 0;
    StAOSUMINFO line{};
    StAOSUMINFO_TSUKIBETSU monthly{};
    // Before Ready, counting, the month record and moving all return kNotReady.
    EXPECT_EQ(rule.GetCount_PL(0, &count), kNotReady);
    EXPECT_EQ(rule.GetTsukibetsuUriageShiire(&monthly), kNotReady);
    EXPECT_EQ(rule.MoveFirst_PL(&line), kNotReady);
    StAOSUMCONDITION condition{};
    // Both a zeroed condition and a null one are refused, and the rule stays unready.
    EXPECT_EQ(rule.Ready(&condition, 0), kBadArgument);
    EXPECT_EQ(rule.Ready(nullptr, 0), kBadArgument);
    condition = WholeYear();
    ASSERT_EQ(rule.Ready(&condition, 0), kOk);
    // Sum type 3 is refused, as is a null count pointer.
    EXPECT_EQ(rule.GetCount_PL(3, &count), kBadArgument);
    EXPECT_EQ(rule.GetCount_PL(0, nullptr), kBadArgument);
    EXPECT_EQ(rule.MoveFirst_BS_Shisan(&line), kNotReady);  // not selected yet

    // The export counts all four statements first, then walks each.
    int32_t counts[4] = {};
    ASSERT_EQ(rule.GetCount_PL(0, &counts[0]), kOk);
    ASSERT_EQ(rule.GetCount_BS_Shisan(0, &counts[1]), kOk);
    ASSERT_EQ(rule.GetCount_BS_FusaiShihon(0, &counts[2]), kOk);
    ASSERT_EQ(rule.GetCount_SeizoGenka(0, &counts[3]), kOk);
    // The counts match the default lines seen above: 43 for profit and loss, 24 for assets.
    EXPECT_EQ(counts[0], 43);
    EXPECT_EQ(counts[1], 24);
    ASSERT_EQ(rule.MoveFirst_PL(&line), kOk);
    EXPECT_EQ(+line.lineCode, 101);
    ASSERT_EQ(rule.MoveFirst_BS_Shisan(&line), kOk);
    EXPECT_EQ(+line.lineCode, 201);
    // A MoveFirst on assets between the PL calls does not disturb the PL position: the next PL
    // line is row 2, so each statement keeps its own place.
    ASSERT_EQ(rule.MoveNext_PL(&line), kOk);
    EXPECT_EQ(+line.rowNo, 2);
    ASSERT_EQ(rule.MoveFirst_SeizoGenka(&line), kOk);
    EXPECT_EQ(+line.lineCode, 301);

    ClRuleAo unattached;
    // A rule that was never attached has no data set, so even a valid condition gives kNotReady,
    // for both colors.
    EXPECT_EQ(unattached.Ready(&condition, 0), kNotReady);
    ClRuleSiro white;
    EXPECT_EQ(white.Ready(0), kNotReady);
    EXPECT_EQ(white.GetCount_PL(0, &count), kNotReady);
}

}  // namespace statement_rules_test
