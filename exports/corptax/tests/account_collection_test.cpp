// The account collection over a small year worked out by hand: openings of
// the chosen months, movements with the adjustment periods, the
// brought-forward line, tax-included columns.
#include <gtest/gtest.h>

#include "collection_fixture.h"

namespace account_collection_test {

using fixture::Collection;
using fixture::MonthCondition;
using fixture::Yen;

namespace {

// April-to-March year: April = month index 1, July = 4, September = 6.
constexpr const char8_t* kBooks =
    u8R"(
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
  kind 1
  companies-act 1
  mid-year 1
  summary 10 "資産の部" nature=0x80800000 side=debit members=1110,1120
  account 1110 "現金" nature=0x80881010 side=debit
  account 1120 "普通預金" nature=0x80881020 side=debit
  account 1120.1 "Ａ銀行"
  account 1120.2 "Ｂ銀行"
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2110 "未払金" nature=0x80481010 side=credit
  account 2130 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 3010 "前期繰越正味財産" nature=0x80202010 side=credit
  account 3020 "繰越利益剰余金" nature=0x80281048 side=credit role=result
  account 4010 "売上高" nature=0x40888010 side=credit second="売上高計"
  account 5010 "消耗品費" nature=0x40882010 side=debit
  account 9910 "前期繰越額" nature=0x40200020 side=credit role=brought-forward
  opening 1110 debit=100000
  opening 1120.1 debit=400000
  opening 3010 credit=500000
  entry 2024-04-10
    1120.1 110000 / 4010 100000 tax=10000 cat=1 rate=10 "4月売上"
  entry 2024-05-20
    5010 20000 tax=2000 cat=21 rate=10 / 1110 22000 "消耗品"
  entry 2024-07-15
    1110 50000 / 4010 50000 "現金売上"
  entry 2024-09-30 period=15
    5010 5000 / 2110 5000 "中間未払"
  entry 2025-03-31 period=18
    1120.2 30000 / 1120.1 30000 "振替"
)";

struct Expected {
    int32_t code;
    int64_t opening, closing;  // yen
};

void ExpectItems(const Collection& run, const std::vector<Expected>& expected)
{
    for (const auto& row : expected) {
        SCOPED_TRACE(row.code);
        const corptax::StACCOUNTITEM* item = run.Item(row.code);
        ASSERT_NE(item, nullptr);
        int64_t opening = item->opening, closing = item->closing, movement = item->movement;
        EXPECT_EQ(opening, Yen(row.opening));
        EXPECT_EQ(closing, Yen(row.closing));
        EXPECT_EQ(movement, Yen(row.closing - row.opening));
    }
}

}  // namespace

class AccountCollection : public ::testing::Test {
protected:
    void SetUp() override { fixture::Build(env_, kBooks); }
    testsupport::LedgoraEnv env_;
};

TEST_F(AccountCollection, WholeYearTakesTheYearEndPeriodButNotTheMidYearOne)
{
    Collection run;
    run.Collect(MonthCondition(1, 12, false, true));
    ASSERT_EQ(run.result, 1);
    // Every row but the two sub-account rows and the repeat row of 普通預金.
    std::vector<int32_t> codes;
    for (auto* item : run.items) codes.push_back(item->code);
    EXPECT_EQ(codes, (std::vector<int32_t>{100000, 11100000, 11200000, 11500000, 21100000, 21300000, 30100000,
                                           30200000, 40100000, 50100000, 99100000}));
    ExpectItems(run, {
                         {11100000, 100000, 128000},  // +50000 July, -22000 May
                         {11200000, 400000, 510000},  // +110000 April; the transfer nets out
                         {11500000, 0, 2000},         // input tax of May
                         {21100000, 0, 0},            // mid-year period left out
                         {21300000, 0, 10000},        // output tax of April
                         {30100000, 500000, 500000},
                         {30200000, 0, 130000},  // result 150000 - 20000
                         {40100000, 0, 150000},
                         {50100000, 0, 20000},
                         {99100000, 500000, 500000},  // early amounts: opening net assets
                         {100000, 500000, 638000},
                     });
    const corptax::StACCOUNTITEM* sales = run.Item(40100000);
    EXPECT_STREQ(sales->formalName, "売上高");
    EXPECT_STREQ(sales->secondName, "売上高計");
    uint32_t nature = sales->nature;
    int16_t kinds[3] = {sales->kind, run.Item(30200000)->kind, run.Item(100000)->kind};
    EXPECT_EQ(nature, 0x40888010u);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[1], 3);
    EXPECT_EQ(kinds[2], 2);
}

TEST_F(AccountCollection, AStopRequestEndsTheCollectionAsFailedBeforeTheNextRow)
{
    Collection run;
    fixture::StopRequest stop;
    run.Collect(MonthCondition(1, 12, false, true));
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.items.empty());
}

TEST_F(AccountCollection, RangeInsideTheYearOpensWithTheEarlierMonths)
{
    Collection run;
    run.Collect(MonthCondition(4, 6, true, false));  // July to September with the mid-year period
    ASSERT_EQ(run.result, 1);
    ExpectItems(run, {
                         {11100000, 78000, 128000},
                         {11200000, 510000, 510000},
                         {21100000, 0, 5000},   // mid-year period, the sixth month ends the range
                         {40100000, 0, 50000},  // no opening for the income statement
                         {50100000, 0, 5000},
                         {30200000, 80000, 125000},  // April and May, then July and the mid-year period
                     });
    // Without the early amounts the brought-forward line closes on the
    // opening net assets, its opening and movement untouched.
    const corptax::StACCOUNTITEM* broughtForward = run.Item(99100000);
    int64_t opening = broughtForward->opening, movement = broughtForward->movement;
    int64_t closing = broughtForward->closing;
    EXPECT_EQ(opening, 0);
    EXPECT_EQ(movement, 0);
    EXPECT_EQ(closing, Yen(500000));
}

TEST_F(AccountCollection, MidYearSettlementAddsTheMidYearPeriod)
{
    Collection run;
    run.Collect(MonthCondition(1, 6, true, false));
    ASSERT_EQ(run.result, 1);
    ExpectItems(
        run, {{50100000, 0, 25000}, {21100000, 0, 5000}, {40100000, 0, 150000}, {99100000, 500000, 500000}});
}

TEST_F(AccountCollection, TaxIncludedBooksReadTheTaxIncludedColumns)
{
    Collection run;
    run.Collect(MonthCondition(1, 12, false, true), 1);
    ASSERT_EQ(run.result, 1);
    ExpectItems(run, {{40100000, 0, 160000}, {50100000, 0, 22000}, {11500000, 0, 0}, {21300000, 0, 0}});
}

TEST_F(AccountCollection, FindAccountTakesANumberOrACodeAndNothingForACorruptOne)
{
    Collection run;
    StKAMOKUINFO account{};
    ASSERT_EQ(run.collector.FindAccount(1120, &account), 1);
    EXPECT_EQ(account.code, 11200000);
    ASSERT_EQ(run.collector.FindAccount(11200001, &account), 1);
    EXPECT_EQ(account.code, 11200001);
    // A number whose code would not fit in 32 bits, or one the books lack.
    for (int32_t absent : {-300000, INT32_MIN, 99999})
        EXPECT_EQ(run.collector.FindAccount(absent, &account), 0) << absent;
}

TEST(AccountCollectionShortYear, YearEndPeriodCountsAfterTheMidYearBlock)
{
    // A six-month year whose sixth month closes it: the condition carries the
    // mid-year block and then the year-end block.
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
dataset 1 "半期法人"
  fiscal-year 2024-04-01 2024-09-30
  companies-act 1
  mid-year 1
  account 2110 "未払金" nature=0x80481010 side=credit
  account 5010 "消耗品費" nature=0x40882010 side=debit
  entry 2024-09-30 period=15
    5010 3000 / 2110 3000 "中間"
  entry 2024-09-30 period=18
    5010 7000 / 2110 7000 "決算"
)");
    Collection run;
    run.Collect(MonthCondition(1, 6, true, true));
    ASSERT_EQ(run.result, 1);
    ExpectItems(run, {{50100000, 0, 10000}, {21100000, 0, 10000}});
}

TEST(AccountCollectionEmpty, NoAccountsCollectsNothing)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
dataset 1 "空"
  fiscal-year 2024-04-01 2025-03-31
)");
    Collection run;
    run.Collect(MonthCondition(1, 12, false, true));
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.items.empty());
    EXPECT_EQ(run.collector.ProgressPosition(), 5000);
}

}  // namespace account_collection_test
