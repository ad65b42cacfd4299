// The voucher rule: the lines filed under one voucher number, over books
// where one voucher spans two entries and another number has none.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/rule_denpyo.h>
#include <win32/memory.h>

#include "fixture.h"

namespace voucher_rule_test {

namespace {

using namespace ledgerheart;

// Voucher 30 spans entries 1 and 3, with two lines in entry 1 and one in entry 3, three lines in
// all; voucher 31 has a single line, and no entry uses number 99. Entry 1 is kind 3, while entry 3
// is kind 7 and marked full-voucher.
constexpr const char8_t* kVoucherBooks =
    u8R"(
user ann "Ann"
session ann
select ann dataset=1
company 1 "伝票法人"
dataset 1 "伝票法人"
  fiscal-year 2024-04-01 2025-03-31
  account 1000 "現金" nature=0x80881010 side=debit
  account 4000 "事業収益" nature=0x40888010 side=credit
  account 5000 "消耗品費" nature=0x40882010 side=debit
  entry 2024-05-01 no=1 voucher=30 kind=3
    5000 1000 / 1000 1000 "一"
    5000 2000 / 1000 2000 "二"
  entry 2024-05-02 no=2 voucher=31
    1000 500 / 4000 500 "別"
  entry 2024-05-03 no=3 voucher=30 kind=7 full-voucher
    1000 700 / 4000 700 "三"
)";

class VoucherRule : public fixture::BooksTest {
protected:
    VoucherRule() : BooksTest(kVoucherBooks) {}
};

TEST_F(VoucherRule, CountsAndReadsTheLinesOfAVoucherAcrossItsEntries)
{
    ClRuleDenpyo rule;
    fixture::Attach(rule);
    // Count starts at 99, so reading 3 afterwards shows that the call wrote it.
    uint32_t count = 99;
    ASSERT_EQ(rule.GetSwkCountInDen(30, &count), kOk);
    EXPECT_EQ(count, 3u);
    StSWKTINFO* lines = nullptr;
    ASSERT_EQ(rule.GetSwkInDen(30, &lines), kOk);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines[0].entryNo, 1);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[0].debitCode, 50000000) << "the full code: account and sub-account 0000";
    EXPECT_EQ(int64_t{lines[0].creditAmount}, fixture::Yen(1000));
    EXPECT_EQ(lines[0].entryKind, 3);
    EXPECT_EQ(lines[1].lineNo, 2);
    EXPECT_EQ(int64_t{lines[1].debitAmount}, fixture::Yen(2000));
    EXPECT_EQ(lines[2].entryNo, 3);
    EXPECT_EQ(lines[2].entryKind, 7);
    EXPECT_EQ(lines[2].fullVoucher, 1);
    EXPECT_EQ(lines[2].voucherNo, 30);
    // The caller owns the returned array and releases it with CoTaskMemFree.
    CoTaskMemFree(lines);
}

TEST_F(VoucherRule, AVoucherWithoutLinesAndARuleWithoutDataSetGiveNothing)
{
    ClRuleDenpyo rule;
    // Count starts at 5, so the check below shows that the count is set to 0 even when the call
    // returns kNotReady.
    uint32_t count = 5;
    StSWKTINFO* lines = nullptr;
    EXPECT_EQ(rule.GetSwkCountInDen(30, &count), kNotReady);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(rule.GetSwkInDen(30, &lines), kNotReady);
    // Once attached, number 99 counts zero lines with kOk, while reading it gives kEndOfData and
    // leaves the pointer null.
    fixture::Attach(rule);
    EXPECT_EQ(rule.GetSwkCountInDen(99, &count), kOk);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(rule.GetSwkInDen(99, &lines), kEndOfData);
    EXPECT_EQ(lines, nullptr);
    // A null count pointer is refused with kBadArgument.
    EXPECT_EQ(rule.GetSwkCountInDen(30, nullptr), kBadArgument);
}

}  // namespace

}  // namespace voucher_rule_test
