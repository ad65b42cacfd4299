// Account sums of the fixture worked out by hand: rows in tree order, the
// fifteen columns (July-to-June year: July = column 1, January = 7, March =
// 9, year-end adjustment 13, mid-year adjustment 14), tax split to the
// suspense accounts without tax, the period result and brought-forward rows,
// summaries, a department.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/rule_classes.h>

#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "../ledgerheart_private.h"
#include "fixture.h"

namespace account_sums_test {

using fixture::Yen;

namespace {

// index selects one of a block's 15 amounts; yen is passed through fixture::Yen before comparison.
struct Column {
    int index;
    int64_t yen;
};

// Expected values for one account row. Any column not listed in a block is expected to be zero.
struct Expected {
    int32_t code;
    uint8_t rowKind;
    uint8_t hasSub;
    std::vector<Column> debitExcl, debitIncl, creditExcl, creditIncl;
};

// The record is packed: its blocks are read through a copy, not a reference.
void ExpectBlock(const StKAMOKUSUMINFO& row, size_t offset, const std::vector<Column>& expected,
                 const char* block)
{
    SCOPED_TRACE(block);
    int64_t actual[15];
    std::memcpy(actual, reinterpret_cast<const char*>(&row) + offset, sizeof actual);
    // Unlisted columns stay zero, so all 15 columns are compared, not just the ones listed.
    int64_t wanted[15] = {};
    for (const auto& column : expected) wanted[column.index] = Yen(column.yen);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(actual[c], wanted[c]) << "column " << c;
}

// Drives ClRuleKamoku through its full call order: attach, set the data id, MoveReady,
// GetSumCount, SetMovePos(0), then MoveNext until it stops. Only the first two of the four find
// records are filled; the rest stay zero.
std::vector<StKAMOKUSUMINFO> Walk(int16_t deptType = 0, const StBUMONINFO* department = nullptr)
{
    ClRuleKamoku rule;
    std::string id = fixture::DataId();
    rule.AttachSetMgr(nullptr);
    rule.SetCurDataID(id.data());
    rule.AttachOptLink(nullptr);
    StFINDINFO month[4] = {};
    month[0] = {17, 0, 4, {}, 2, {}, 1, {}, 0, 1, {}};
    month[1] = {17, 0, 6, {}, 2, {}, 3, {}, 0, 0, {}};
    EXPECT_EQ(rule.MoveReady(1, deptType, 0, month, department, 0), 0);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSumCount(&count), 0);
    EXPECT_EQ(rule.SetMovePos(0), 0);
    std::vector<StKAMOKUSUMINFO> rows;
    StKAMOKUSUMINFO row{};
    while (rule.MoveNext(&row) == 0) rows.push_back(row);
    // The number of rows read must match the count reported before the walk.
    EXPECT_EQ(rows.size(), count);
    // Reading past the end must keep returning kEndOfData, and a second MoveFinish after the first
    // must still succeed.
    EXPECT_EQ(rule.MoveNext(&row), ledgerheart::kEndOfData);
    EXPECT_EQ(rule.MoveFinish(), 0);
    EXPECT_EQ(rule.MoveFinish(), 0);
    return rows;
}

void Check(const std::vector<StKAMOKUSUMINFO>& rows, const std::vector<Expected>& expected)
{
    // A multimap is needed because 11000000 occurs twice in tree order. The expected list may name
    // only some of the rows.
    std::multimap<int32_t, const StKAMOKUSUMINFO*> byCode;
    for (const auto& row : rows) byCode.emplace(row.code, &row);
    for (const auto& wanted : expected) {
        SCOPED_TRACE("code " + std::to_string(wanted.code));
        auto found = byCode.find(wanted.code);
        ASSERT_NE(found, byCode.end());
        const StKAMOKUSUMINFO& row = *found->second;
        EXPECT_EQ(row.rowKind, wanted.rowKind);
        EXPECT_EQ(row.hasSub, wanted.hasSub);
        ExpectBlock(row, offsetof(StKAMOKUSUMINFO, debitExcl), wanted.debitExcl, "debit without tax");
        ExpectBlock(row, offsetof(StKAMOKUSUMINFO, debitIncl), wanted.debitIncl, "debit with tax");
        ExpectBlock(row, offsetof(StKAMOKUSUMINFO, creditExcl), wanted.creditExcl, "credit without tax");
        ExpectBlock(row, offsetof(StKAMOKUSUMINFO, creditIncl), wanted.creditIncl, "credit with tax");
    }
}

}  // namespace

class AccountSums : public fixture::BooksTest {};

TEST_F(AccountSums, RowsComeInTreeOrderWithTheirFlags)
{
    // A row's code is the account code × 10000 plus the sub number; for example, 1100 with sub 1
    // is 11000001. In the expected order, 11000000 appears before its subs and again after them.
    auto rows = Walk();
    std::vector<int32_t> codes;
    for (const auto& row : rows) codes.push_back(row.code);
    EXPECT_EQ(codes,
              (std::vector<int32_t>{1000000,  2000000,  3000000,  4000000,  5000000,  6000000,  10000000,
                                    11000000, 11000001, 11000002, 11000000, 12000000, 20000000, 21000000,
                                    30000000, 31000000, 40000000, 50000000, 51000000, 90000000}));
    const StKAMOKUSUMINFO& assets = rows[0];
    EXPECT_EQ(assets.summaryRow, 1);
    EXPECT_EQ(assets.rowKind, 2);
    EXPECT_EQ(assets.side, 1);
    EXPECT_EQ(assets.nature, 0x80800000u);
    // Index 7 is the first 11000000 row, index 8 its first sub, and index 10 the repeat of 1100
    // after its subs.
    const StKAMOKUSUMINFO& first = rows[7];
    const StKAMOKUSUMINFO& sub = rows[8];
    const StKAMOKUSUMINFO& repeat = rows[10];
    EXPECT_EQ(std::string(first.formalName), "普通預金");
    EXPECT_EQ(std::string(first.shortName), "預金");
    EXPECT_EQ(std::string(sub.shortName), "Ａ銀行");  // no short name: the formal name
    EXPECT_EQ(first.mainNo, 1100);
    EXPECT_EQ(sub.rowKind, 1);
    EXPECT_EQ(repeat.rowKind, 1);
    EXPECT_EQ(repeat.hasSub, 1);
    // Index 16 is 40000000 (account 4000), and index 18 is 51000000 (account 5100).
    EXPECT_EQ(std::string(rows[16].secondName), "事業収益計");
    EXPECT_EQ(rows[16].side, 2);
    EXPECT_EQ(rows[19].notInUse, 0);
    EXPECT_EQ(rows[18].notInUse, 1);  // 5100 is not in use
}

TEST_F(AccountSums, EveryColumnHoldsItsMonthsOpeningsAndAdjustments)
{
    // 5000 消耗品費: August 20000 (+2000 tax), January 10000 (+1000), March 8000 (+640).
    // 1100 普通預金 with its subs: opening 400000 at Ａ銀行, July 110000, year-end transfer
    // between the two subs on both sides.
    Check(Walk(), {
                      {10000000,
                       0,
                       0,
                       {{0, 100000}, {7, 33000}},
                       {{0, 100000}, {7, 33000}},
                       {{2, 22000}, {7, 11000}, {9, 8640}},
                       {{2, 22000}, {7, 11000}, {9, 8640}}},
                      {11000000,
                       0,
                       1,
                       {{0, 400000}, {1, 110000}, {13, 50000}},
                       {{0, 400000}, {1, 110000}, {13, 50000}},
                       {{13, 50000}},
                       {{13, 50000}}},
                      {11000001,
                       1,
                       0,
                       {{0, 400000}, {1, 110000}},
                       {{0, 400000}, {1, 110000}},
                       {{13, 50000}},
                       {{13, 50000}}},
                      {11000002, 1, 0, {{13, 50000}}, {{13, 50000}}, {}, {}},
                      {20000000, 0, 0, {}, {}, {{14, 30000}}, {{14, 30000}}},
                      {30000000, 0, 0, {}, {}, {{0, 500000}}, {{0, 500000}}},
                      {40000000, 0, 0, {}, {}, {{1, 100000}, {7, 30000}}, {{1, 110000}, {7, 33000}}},
                      {50000000,
                       0,
                       0,
                       {{2, 20000}, {7, 10000}, {9, 8000}},
                       {{2, 22000}, {7, 11000}, {9, 8640}},
                       {},
                       {}},
                      {51000000, 0, 0, {{14, 30000}}, {{14, 30000}}, {}, {}},
                  });
}

TEST_F(AccountSums, TaxGoesToTheSuspenseAccountsOnlyWithoutTax)
{
    // Purchase-type tax (category 21) to 仮払消費税, sales-type (category 1) to 仮受消費税.
    Check(Walk(), {
                      {12000000, 0, 0, {{2, 2000}, {7, 1000}, {9, 640}}, {}, {}, {}},
                      {21000000, 0, 0, {}, {}, {{1, 10000}, {7, 3000}}, {}},
                  });
}

TEST_F(AccountSums, CoreRowsCarryThePeriodResultAndTheBroughtForwardBalance)
{
    // Result per column = credit - debit of 4000, 5000, 5100:
    // without tax: July +100000, Aug -20000, Jan +20000, Mar -8000, mid-year -30000;
    // with tax:    July +110000, Aug -22000, Jan +22000, Mar -8640, mid-year -30000.
    // 9000 shows the opening of 3000 (credit 500000) in column 0.
    Check(Walk(), {
                      {31000000,
                       3,
                       0,
                       {{2, 20000}, {9, 8000}, {14, 30000}},
                       {{2, 22000}, {9, 8640}, {14, 30000}},
                       {{1, 100000}, {7, 20000}},
                       {{1, 110000}, {7, 22000}}},
                      {90000000, 3, 0, {}, {}, {{0, 500000}}, {{0, 500000}}},
                  });
}

TEST_F(AccountSums, SummaryRowsAddTheirMembersOnBothSides)
{
    // 資産の部 = 1000 + 1100 (with subs) + 1200; 当期純利益 = 4000 + 5000 + 5100
    // through the two summaries 400 and 500.
    Check(Walk(), {
                      {1000000,
                       2,
                       0,
                       {{0, 500000}, {1, 110000}, {2, 2000}, {7, 34000}, {9, 640}, {13, 50000}},
                       {{0, 500000}, {1, 110000}, {7, 33000}, {13, 50000}},
                       {{2, 22000}, {7, 11000}, {9, 8640}, {13, 50000}},
                       {{2, 22000}, {7, 11000}, {9, 8640}, {13, 50000}}},
                      {6000000,
                       2,
                       0,
                       {{2, 20000}, {7, 10000}, {9, 8000}, {14, 30000}},
                       {{2, 22000}, {7, 11000}, {9, 8640}, {14, 30000}},
                       {{1, 100000}, {7, 30000}},
                       {{1, 110000}, {7, 33000}}},
                  });
}

TEST_F(AccountSums, ADepartmentHandedInSumsOnlyThatDepartment)
{
    // Department 1: the opening at Ａ銀行 and the August purchase's debit side,
    // whether it is asked for with department type 4 or 0.
    StBUMONINFO department{};
    department.code = 1;
    // Department types 4 and 0 must give the same sums when a department is handed in.
    for (int16_t type : {4, 0}) {
        SCOPED_TRACE("department type " + std::to_string(type));
        Check(Walk(type, &department), {
                                           {11000001, 1, 0, {{0, 400000}}, {{0, 400000}}, {}, {}},
                                           {50000000, 0, 0, {{2, 20000}}, {{2, 22000}}, {}, {}},
                                           {12000000, 0, 0, {{2, 2000}}, {}, {}, {}},
                                           {10000000, 0, 0, {}, {}, {}, {}},
                                           {31000000, 3, 0, {{2, 20000}}, {{2, 22000}}, {}, {}},
                                       });
    }
    // Type 0 without a department is the whole data set.
    Check(Walk(0, nullptr), {{10000000,
                              0,
                              0,
                              {{0, 100000}, {7, 33000}},
                              {{0, 100000}, {7, 33000}},
                              {{2, 22000}, {7, 11000}, {9, 8640}},
                              {{2, 22000}, {7, 11000}, {9, 8640}}}});
}

TEST_F(AccountSums, CallOrderAndArgumentErrors)
{
    std::string id = fixture::DataId();
    ClRuleKamoku rule;
    uint32_t count = 0;
    StKAMOKUSUMINFO row{};
    // Before SetCurDataID, every call reports kNotReady.
    EXPECT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), ledgerheart::kNotReady);  // no data id
    EXPECT_EQ(rule.GetSumCount(&count), ledgerheart::kNotReady);
    EXPECT_EQ(rule.MoveNext(&row), ledgerheart::kNotReady);
    rule.SetCurDataID(id.data());
    EXPECT_EQ(rule.MoveReady(2, 0, 0, nullptr, nullptr, 0), ledgerheart::kBadArgument);
    // Type 4 without a department is rejected here, while type 4 with a department was accepted in
    // the department test.
    EXPECT_EQ(rule.MoveReady(1, 4, 0, nullptr, nullptr, 0), ledgerheart::kBadArgument);
    EXPECT_EQ(rule.MoveReady(1, 0, 1, nullptr, nullptr, 0), ledgerheart::kBadArgument);
    // A rejected MoveReady leaves the object not ready.
    EXPECT_EQ(rule.GetSumCount(&count), ledgerheart::kNotReady);
    EXPECT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(rule.GetSumCount(&count), 0);
    // SetMovePos accepts the end position, equal to count, but not count + 1. At the end position
    // MoveNext returns kEndOfData.
    EXPECT_EQ(rule.SetMovePos(count + 1), ledgerheart::kBadArgument);
    EXPECT_EQ(rule.SetMovePos(count), 0);
    EXPECT_EQ(rule.MoveNext(&row), ledgerheart::kEndOfData);

    // A 16-byte id that names no data set is reported as a bad argument.
    std::string unknown(16, '\x7f');
    ClRuleKamoku stranger;
    stranger.SetCurDataID(unknown.data());
    EXPECT_EQ(stranger.MoveReady(1, 0, 0, nullptr, nullptr, 0), ledgerheart::kBadArgument);
}

TEST_F(AccountSums, AMissingDataSetFileIsAFailureNotACrash)
{
    // The stores are closed first, so no open connection keeps the data-set file before it is
    // removed.
    layer::CloseLedgerStores();
    std::filesystem::remove(layer::store::DataSetFile(env_.data(), fixture::DataId()));
    ClRuleKamoku rule;
    std::string id = fixture::DataId();
    rule.SetCurDataID(id.data());
    // A missing file is reported as kFailure, and the object stays not ready afterwards.
    EXPECT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), ledgerheart::kFailure);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSumCount(&count), ledgerheart::kNotReady);
}

TEST(AccountSumsResult, ManufacturingCostsAreExpensesOfThePeriod)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "製造業"
  fiscal-year 2024-04-01 2025-03-31
  manufacturing-cost 1
  account 1110 "現金" nature=0x80881010 side=debit
  account 3020 "繰越利益剰余金" nature=0x80281048 side=credit role=result
  account 4010 "製品売上高" nature=0x40888010 side=credit
  account 8010 "材料費" nature=0x20800010 side=debit
  entry 2024-05-10
    1110 300000 / 4010 300000 "売上"
  entry 2024-06-10
    8010 120000 / 1110 120000 "材料"
)");
    // May: +300000 of sales; June: -120000 of material.
    Check(Walk(), {{30200000, 3, 0, {{3, 120000}}, {{3, 120000}}, {{2, 300000}}, {{2, 300000}}}});
}

// The sides may be read on a second connection; inside a transaction of the
// core's own connection they must still show what it has not committed.
TEST_F(AccountSums, AnOpenTransactionsChangesCountOnBothSides)
{
    // Copies one 15-amount block out of the packed row at the given offset.
    auto exclusive = [](const StKAMOKUSUMINFO& row, size_t offset) {
        std::array<int64_t, 15> amounts;
        std::memcpy(amounts.data(), reinterpret_cast<const char*>(&row) + offset, sizeof amounts);
        return amounts;
    };
    auto find = [](const std::vector<StKAMOKUSUMINFO>& rows, int32_t code) {
        for (const auto& row : rows)
            if (row.code == code) return row;
        // When the code is missing, the failure is recorded and a zero row is returned, so the
        // comparisons still run.
        ADD_FAILURE() << code;
        return StKAMOKUSUMINFO{};
    };
    const auto before = Walk();
    auto store = ledgerheart::detail::DataSetStore(fixture::DataId());
    // The transaction is opened on the core's own data-set connection and never committed. The
    // Walk inside it must therefore see the doubled amounts.
    layer::store::Transaction transaction(*store);
    store->Execute("UPDATE journal_line SET dr_amount = dr_amount * 2, cr_amount = cr_amount * 2");
    const auto during = Walk();
    // 5000 消耗品費 (debit) and 4000 (credit): every month's movement doubled, the opening kept.
    for (auto [code, offset] : {std::pair{50000000, offsetof(StKAMOKUSUMINFO, debitExcl)},
                                std::pair{40000000, offsetof(StKAMOKUSUMINFO, creditExcl)}}) {
        SCOPED_TRACE(code);
        const auto was = exclusive(find(before, code), offset);
        const auto now = exclusive(find(during, code), offset);
        // Guards against a pass where both the old and the new block are all zero.
        EXPECT_NE(was, (std::array<int64_t, 15>{}));
        // Column 0 holds the opening balance, which the update of journal_line does not touch.
        EXPECT_EQ(now[0], was[0]);
        for (int c = 1; c < 15; ++c) EXPECT_EQ(now[c], 2 * was[c]) << "column " << c;
    }
}

}  // namespace account_sums_test
