// General-ledger lines of a small year worked out by hand: amounts by the
// account's side, counter accounts and 諸口, sub-account names, the
// tax-suspense ledgers, lines left out, the running balance.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>

#include "collection_fixture.h"

namespace general_ledger_collection_test {

using fixture::Collection;
using fixture::MonthCondition;
using fixture::Yen;

namespace {

// Entry 3 has several debit accounts and one credit account (shape 0x21);
// entry 4 several on both sides (0x22), its first line unbalanced.
constexpr const char8_t* kBooks =
    u8R"(
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
  companies-act 1
  summary 10 "資産の部" nature=0x80800000 side=debit members=1110,1120
  account 1110 "現金" nature=0x80881010 side=debit
  account 1120 "普通預金" nature=0x80881020 side=debit
  account 1120.1 "Ａ銀行"
  account 1120.2 "Ｂ銀行"
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2110 "未払金" nature=0x80481010 side=credit
  account 2130 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 3020 "繰越利益剰余金" nature=0x80281048 side=credit role=result
  account 4010 "売上高" nature=0x40888010 side=credit
  account 5010 "消耗品費" nature=0x40882010 side=debit
  account 5080 "広告宣伝費" nature=0x40882080 side=debit not-in-use
  account 8010 "集計外" nature=0x08000000 side=debit
  opening 1110 debit=100000
  opening 1120.1 debit=400000
  entry 2024-04-10 voucher=11
    1120.1 110000 / 4010 100000 tax=10000 cat=1 rate=10 "4月売上"
  entry 2024-05-20 voucher=12
    5010 20000 tax=2000 cat=21 rate=10 / 1110 22000 "消耗品&備品"
  entry 2024-06-01 voucher=13
    5010 8000 / 1110 8000 "複合1"
    2110 2000 / 1110 2000 "複合2"
  entry 2024-07-01 voucher=14
    5010 6000 / 1110 5000 "複合A"
    2110 2000 / 1120.2 2000 "複合B"
    - / 1120.1 1000 "複合C"
  entry 2024-08-01 voucher=15
    8010 1000 / 1110 1000 "集計外"
  entry 2024-08-02 voucher=16
    5080 700 / 1110 700 "使用しない科目"
  entry 2025-03-31 period=18 voucher=17
    1120.2 30000 / 1120.1 30000 "振替"
)";

struct Line {
    int32_t code;
    int32_t number;
    std::string date, own, counter, counterSub, description;
    int64_t amount, balance;  // yen
};

void ExpectLines(const std::vector<corptax::StLEDGERLINE>& actual, const std::vector<Line>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const corptax::StLEDGERLINE& a = actual[i];
        const Line& e = expected[i];
        int32_t code = a.code, number = a.number;
        int64_t amount = a.amount, balance = a.balance;
        EXPECT_EQ(code, e.code);
        EXPECT_EQ(number, e.number);
        EXPECT_EQ(std::string(a.dateText), e.date);
        EXPECT_EQ(std::string(a.ownSubName), e.own);
        EXPECT_EQ(std::string(a.counterName), e.counter);
        EXPECT_EQ(std::string(a.counterSubName), e.counterSub);
        EXPECT_EQ(std::string(a.description), e.description);
        EXPECT_EQ(amount, Yen(e.amount));
        EXPECT_EQ(balance, Yen(e.balance));
    }
}

}  // namespace

class GeneralLedgerCollection : public ::testing::Test {
protected:
    void SetUp() override { fixture::Build(env_, kBooks); }
    testsupport::LedgoraEnv env_;
};

TEST_F(GeneralLedgerCollection, LinesOfEveryAccountInCollectionOrder)
{
    Collection run(1);
    run.Collect(MonthCondition(1, 12, false, true));
    ASSERT_EQ(run.result, 1);
    ExpectLines(run.Lines(),
                {
                    // 現金, debit side, opening 100000; the line to 集計外 is left out
                    // and does not move the balance, so is the 0x22 transfer below.
                    {11100000, 12, "令和6年5月20日", "", "消耗品費", "", "消耗品&備品", -22000, 78000},
                    {11100000, 13, "令和6年6月1日", "", "諸口", "", "複合1", -8000, 70000},
                    {11100000, 13, "令和6年6月1日", "", "諸口", "", "複合2", -2000, 68000},
                    {11100000, 14, "令和6年7月1日", "", "諸口", "", "複合A", -5000, 63000},
                    {11100000, 16, "令和6年8月2日", "", "広告宣伝費", "", "使用しない科目", -700, 62300},
                    // 普通預金 with its sub-accounts, opening 400000; the year-end
                    // transfer between them nets to 0 and is left out.
                    {11200000, 11, "令和6年4月10日", "Ａ銀行", "売上高", "", "4月売上", 110000, 510000},
                    {11200000, 14, "令和6年7月1日", "Ｂ銀行", "諸口", "", "複合B", -2000, 508000},
                    {11200000, 14, "令和6年7月1日", "Ａ銀行", "諸口", "", "複合C", -1000, 507000},
                    // Input tax: the tax part of the purchase, against the paying side.
                    {11500000, 12, "令和6年5月20日", "", "現金", "", "消耗品&備品", 2000, 2000},
                    // 未払金, credit side: paid down on the debit side.
                    {21100000, 13, "令和6年6月1日", "", "現金", "", "複合2", -2000, -2000},
                    {21100000, 14, "令和6年7月1日", "", "諸口", "", "複合B", -2000, -4000},
                    // Output tax of the sale, counter 普通預金 / Ａ銀行.
                    {21300000, 11, "令和6年4月10日", "", "普通預金", "Ａ銀行", "4月売上", 10000, 10000},
                    {40100000, 11, "令和6年4月10日", "", "普通預金", "Ａ銀行", "4月売上", 100000, 100000},
                    {50100000, 12, "令和6年5月20日", "", "現金", "", "消耗品&備品", 20000, 20000},
                    {50100000, 13, "令和6年6月1日", "", "現金", "", "複合1", 8000, 28000},
                    {50100000, 14, "令和6年7月1日", "", "諸口", "", "複合A", 6000, 34000},
                });
}

TEST_F(GeneralLedgerCollection, TaxIncludedBooksLeaveTheSuspenseLinesOut)
{
    Collection run(1);
    run.Collect(MonthCondition(1, 12, false, true), 1);
    ASSERT_EQ(run.result, 1);
    std::vector<corptax::StLEDGERLINE> suspense, sales;
    for (const auto& line : run.Lines()) {
        if (line.code == 11500000 || line.code == 21300000) suspense.push_back(line);
        if (line.code == 40100000) sales.push_back(line);
    }
    EXPECT_TRUE(suspense.empty());
    ExpectLines(sales,
                {{40100000, 11, "令和6年4月10日", "", "普通預金", "Ａ銀行", "4月売上", 110000, 110000}});
}

TEST_F(GeneralLedgerCollection, MonthsBoundTheLinesAndTheOpeningCarriesTheEarlierOnes)
{
    Collection run(1);
    run.Collect(MonthCondition(3, 4));  // June and July
    ASSERT_EQ(run.result, 1);
    std::vector<corptax::StLEDGERLINE> cash;
    for (const auto& line : run.Lines())
        if (line.code == 11100000) cash.push_back(line);
    ExpectLines(cash, {
                          {11100000, 13, "令和6年6月1日", "", "諸口", "", "複合1", -8000, 70000},
                          {11100000, 13, "令和6年6月1日", "", "諸口", "", "複合2", -2000, 68000},
                          {11100000, 14, "令和6年7月1日", "", "諸口", "", "複合A", -5000, 63000},
                      });
}

TEST_F(GeneralLedgerCollection, AStopRequestEndsTheLinesWhileTheFileIsWritten)
{
    // The lines are read while the file is written: a stop asked for then
    // ends them, and the writer refuses to finish the file.
    Collection run(1);
    run.Collect(MonthCondition(1, 12, false, true));
    ASSERT_EQ(run.result, 1);
    ASSERT_FALSE(run.ledger.IsEmpty());
    fixture::StopRequest stop;
    EXPECT_TRUE(run.Lines().empty());
}

TEST_F(GeneralLedgerCollection, ALedgerThatCannotBeReadEndsTheListAsFailed)
{
    // Each case makes one read of the lines fail; the list then ends there
    // and says so, where it used to go on as if the lines were not there.
    const std::string unknownId(16, 'x');
    const struct {
        const char* label;
        MonthCondition months;
        std::function<void()> beforeTheList;
        std::function<void()> afterTheFirstLine;
        size_t linesBefore;
    } cases[] = {
        {"the account master that names the lines", MonthCondition(1, 12, false, true),
         [&] { core::AccountSet()->SetCurDataID(unknownId.data()); }, [] {}, 0},
        {"the dates of months the fiscal period does not hold", MonthCondition(1, 14), [] {}, [] {}, 0},
        // Without the era table a line's date would be left empty, as for a
        // date no era holds.
        {"the era table that names the dates", MonthCondition(1, 12, false, true),
         [] {
             layer::store::Connection::Open(layer::ManagementDatabase(), layer::store::OpenMode::Existing)
                 ->Execute("DROP TABLE era");
         },
         [] {}, 0},
        // The cash ledger's five lines and the first of 普通預金 are read;
        // its line of voucher 14 balances by itself and needs the lines of
        // the entry before it, which the selection taken away leaves
        // unreadable.
        {"the earlier lines of a compound entry", MonthCondition(1, 12, false, true), [] {},
         [] { layer::SelectDataSet("ann", 0, -1); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fixture::Build(env_, kBooks);
        {
            Collection run(1);
            run.Collect(c.months);
            ASSERT_EQ(run.result, 1);
            c.beforeTheList();
            corptax::LedgerLineList::Cursor cursor(run.ledger);
            size_t lines = 0;
            for (; !cursor.AtEnd(); cursor.Advance())
                if (lines++ == 0) c.afterTheFirstLine();
            EXPECT_TRUE(cursor.Failed());
            EXPECT_EQ(lines, c.linesBefore);
        }
        ClDataMgr::Release();
    }
}

TEST_F(GeneralLedgerCollection, WithoutTheLedgerFlagNothingIsRecorded)
{
    Collection run(0);
    run.Collect(MonthCondition(1, 12, false, true));
    ASSERT_EQ(run.result, 1);
    EXPECT_TRUE(run.ledger.IsEmpty());
    EXPECT_TRUE(run.Lines().empty());
}

}  // namespace general_ledger_collection_test
