// The ledgers of all accounts read in code order come from one pass over the
// journal through a temporary file: every field of every line, and the order
// of the lines, must be what each account's own search gives.
#include <demodata/generator.h>
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/account_tables.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace ledger_pass_test {

namespace {

std::vector<StMOTOCHOINFO> Records(int32_t code, int32_t first, int32_t last)
{
    ClRuleMotocho rule;
    fixture::Attach(rule);
    StMOTOCHOHYOJIINFO display{};
    display.code = code;
    display.firstDate = first;
    display.lastDate = last;
    EXPECT_EQ(rule.MoveReady(nullptr, nullptr, &display, 0), 0);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetCount(nullptr, &display, &count, 0), 0);
    std::vector<StMOTOCHOINFO> records;
    StMOTOCHOINFO record{};
    for (int32_t result = rule.MoveFirst(&record); result == 0; result = rule.MoveNext(&record)) {
        records.push_back(record);
        record = StMOTOCHOINFO{};
    }
    EXPECT_EQ(records.size(), count);
    rule.MoveFinish();
    return records;
}

// Books of one data set over the year from April 2024, with taxes filed:
// `rest` adds its departments, accounts and entries.
std::u8string Books(const char8_t* rest)
{
    return std::u8string(
               u8R"(
user ann "Ann"
session ann
select ann dataset=1
company 1 "テスト法人"
dataset 1 "テスト法人"
  fiscal-year 2024-04-01 2025-03-31
  kind 1
  tax filing=2 main-business=0)") +
           rest;
}

// Generates books, changes them with `change` (SQL), and answers their main
// accounts in code order.
std::vector<layer::store::AccountRow> GeneratedMainAccounts(const testsupport::LedgoraEnv& env,
                                                            const demodata::GenerateOptions& options,
                                                            const char* change)
{
    using namespace layer::store;
    demodata::Generate(options);
    layer::CloseLedgerStores();
    auto store =
        OpenStore(DataSetFile(env.data(), fixture::DataId()), StoreKind::DataSet, OpenMode::Existing);
    store->Execute(change);
    return Select(*store, AccountTable(), "WHERE code % 10000 = 0 ORDER BY code");
}

bool SameRecords(const std::vector<StMOTOCHOINFO>& a, const std::vector<StMOTOCHOINFO>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(StMOTOCHOINFO)) == 0);
}

// Reads the accounts' ledgers alone (in falling code order, which never
// makes a pass), then in code order (from the second on out of the pass),
// and compares them record by record. Returns the longest ledger's length.
size_t ExpectPassGivesTheOwnSearch(const std::vector<int32_t>& codes, int32_t first, int32_t last)
{
    std::vector<std::vector<StMOTOCHOINFO>> alone(codes.size());
    layer::CloseLedgerStores();
    for (size_t i = codes.size(); i-- > 0;) alone[i] = Records(codes[i], first, last);
    layer::CloseLedgerStores();
    // A pass that failed would leave the accounts to their own searches,
    // noting why on stderr.
    testing::internal::CaptureStderr();
    size_t longest = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        std::vector<StMOTOCHOINFO> passed = Records(codes[i], first, last);
        EXPECT_TRUE(SameRecords(passed, alone[i]))
            << passed.size() << " lines from the pass, " << alone[i].size() << " alone";
        longest = std::max(longest, alone[i].size());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    return longest;
}

}  // namespace

// Extremes of every field: the largest amounts, large and falling entry
// numbers, serials and vouchers (an entry entered later with an earlier
// date), several entries on one date with their lines interleaving the
// same accounts, sub-accounts on both sides, departments, tax categories,
// descriptions empty, of 60 bytes and longer.
TEST(LedgerPass, EveryFieldOfEveryLineAsTheAccountsOwnSearchGivesIt)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env, Books(u8R"(
  department 1 "本部" class=2
  department 2 "事業部" class=1 income-kind=1
  account 1000 "現金" nature=0x80881010 side=debit
  account 1100 "普通預金" nature=0x80881020 side=debit
  account 1100.1 "Ａ銀行"
  account 1100.9999 "Ｚ銀行"
  account 1200 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2100 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 4000 "事業収益" nature=0x40888010 side=credit
  account 5000 "消耗品費" nature=0x40882010 side=debit
  entry 2024-09-30 no=2000000 voucher=2147483647 serial=2147483000 full-voucher kind=9
    1100.9999 99999999999999.9999 / 4000 99999999999999.9999 "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
  entry 2024-05-01 no=7 serial=5
    5000 1000.0001 tax=100 cat=21 rate=10 dept=2 business=3 / 1100.1 1100.0001 dept=1 "012345678901234567890123456789012345678901234567890123456789"
    1000 5 / 1100.9999 5
  entry 2024-05-01 no=3 voucher=0 serial=9
    1100.1 7 / 1100.9999 7 "振替"
    1100.9999 3 / 1100.1 3 "戻し"
    - / 1000 0.0001 "端数"
    1000 0.0001 / - "端数"
  entry 2024-05-01 no=4 serial=1
    4000 550 tax=55 cat=6 rate=10 reduced / 1000 605 "返品"
  entry 2025-03-31 no=1 period=18
    5000 1 / 1000 1 "決算"
)")
                            .c_str());
    ExpectPassGivesTheOwnSearch({10000000, 11000000, 12000000, 21000000, 40000000, 50000000}, 20240401,
                                20250331);
}

// Values the store may hold that no entry screen writes: the largest and
// smallest amounts, serials, vouchers and departments next to each other in
// one ledger (differences that wrap), one-byte items past a byte, and
// descriptions that end or hold zero bytes or are cut on a double-byte
// character. A code or tax category past its record field's width is
// compared whole, as each account's own search compares it: the line lands
// in no ledger its low bits name.
TEST(LedgerPass, ExtremeAndCorruptValuesAsTheAccountsOwnSearchGivesThem)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env, Books(u8R"(
  account 1000 "現金" nature=0x80881010 side=debit
  account 1200 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 4000 "事業収益" nature=0x40888010 side=credit
  account 5000 "消耗品費" nature=0x40882010 side=debit
  entry 2024-05-01 no=1
    5000 1 / 1000 1 "a"
  entry 2024-05-01 no=2
    5000 1 / 1000 1 "b"
  entry 2024-05-02 no=3
    5000 1 / 1000 1 "c"
  entry 2024-05-02 no=4
    5000 1 / 1000 1 "d"
  entry 2024-05-03 no=5
    5000 100 tax=10 cat=21 rate=10 / 1000 110 "e"
  entry 2024-05-03 no=6
    5000 100 tax=10 cat=21 rate=10 / 1000 110 "f"
  entry 2024-05-04 no=7
    1000 5 / 4000 5 "g"
)")
                            .c_str());
    {
        using namespace layer::store;
        auto store =
            OpenStore(DataSetFile(env.data(), fixture::DataId()), StoreKind::DataSet, OpenMode::Existing);
        store->Execute(
            "UPDATE journal_line SET serial = 2147483647, dr_amount = 9223372036854775807, "
            "dr_tax = 9223372036854775807, cr_amount = -9223372036854775808, cr_tax = -9223372036854775808, "
            "dr_dept = -2147483648, cr_dept = 2147483647, description = X'41420000' WHERE serial = 1;"
            "UPDATE journal_line SET serial = -2147483648, dr_amount = -9223372036854775808, dr_tax = -1, "
            "cr_amount = 9223372036854775807, dr_dept = 2147483647, cr_dept = -2147483648, "
            "description = X'410042' WHERE serial = 2;"
            "UPDATE journal_line SET description = X'0000' WHERE serial = 3;"
            "UPDATE journal_line SET description = CAST(printf('%.59c', 'x') AS BLOB) || X'82A0' "
            "WHERE serial = 4;"
            "UPDATE journal_line SET description = CAST(printf('%.61c', 'y') AS BLOB), dr_cat = 277 "
            "WHERE serial = 5;"
            "UPDATE journal_line SET dr_code = 4294967296 + 50000000, cr_code = -4294967296 + 10000000 "
            "WHERE serial = 6;"
            "UPDATE journal_entry SET voucher_no = 2147483647, full_voucher = 255, shape = 273, "
            "entry_kind = 511 WHERE entry_no = 1;"
            "UPDATE journal_entry SET voucher_no = -2147483648, entry_kind = 0 WHERE entry_no = 2;"
            "UPDATE journal_entry SET voucher_no = 4294967296 + 3, full_voucher = -1 WHERE entry_no = 3;");
    }
    ExpectPassGivesTheOwnSearch({10000000, 12000000, 40000000, 50000000}, 20240401, 20250331);
    // The corrupt codes and category keep their lines out of the accounts
    // their low bits name: 5000 has its five other debits, the suspense
    // account only the line of category 21 whose codes are corrupt.
    layer::CloseLedgerStores();
    EXPECT_EQ(Records(50000000, 20240401, 20250331).size(), 5u);
    std::vector<StMOTOCHOINFO> suspense = Records(12000000, 20240401, 20250331);
    ASSERT_EQ(suspense.size(), 1u);
    EXPECT_EQ(suspense[0].line.serial, 6);
}

// A ledger of a few months whose entries are numbered out of date order:
// the lines of entries outside the months lie between theirs, one entry's,
// then more than a few entries' at once, and the months' first entry is
// numbered after the others.
TEST(LedgerPass, EntriesNumberedOutOfDateOrderAsTheAccountsOwnSearchGivesThem)
{
    testsupport::LedgoraEnv env;
    std::u8string books = Books(
        u8R"(
  account 1000 "現金" nature=0x80881010 side=debit
  account 4000 "事業収益" nature=0x40888010 side=credit
  account 5000 "消耗品費" nature=0x40882010 side=debit
  entry 2024-05-01 no=1
    5000 1 / 1000 1 "in"
    1000 2 / 4000 2 "in"
  entry 2024-12-01 no=2
    5000 3 / 1000 3 "out"
    1000 4 / 4000 4 "out"
  entry 2024-05-02 no=3
    5000 5 / 1000 5 "in")");
    for (int entry = 4; entry < 14; ++entry) {
        std::string text = "\n  entry 2024-12-02 no=" + std::to_string(entry) + "\n    5000 6 / 1000 6";
        books.append(text.begin(), text.end());
    }
    books +=
        u8R"(
  entry 2024-05-03 no=14
    1000 7 / 4000 7 "in"
  entry 2024-04-20 no=15
    5000 8 / 1000 8 "in"
)";
    fixture::Build(env, books.c_str());
    EXPECT_EQ(ExpectPassGivesTheOwnSearch({10000000, 40000000, 50000000}, 20240401, 20240630), 5u);
}

// Generated books whose entries were all redated out of their numbers'
// order: the lines are searched for so often that from some entry on they
// come from the join of entries and lines.
TEST(LedgerPass, BooksEnteredOutOfDateOrderAsTheAccountsOwnSearchGivesThem)
{
    testsupport::LedgoraEnv env;
    std::vector<int32_t> codes;
    for (const auto& account : GeneratedMainAccounts(
             env, {3000, 12, 3, env.data(), std::nullopt},
             "UPDATE journal_entry SET date = 20240401 + entry_no * 37 % 9 * 100 + entry_no * 11 % 28"))
        codes.push_back(static_cast<int32_t>(account.code));
    EXPECT_GT(ExpectPassGivesTheOwnSearch(codes, 20240401, 20250331), 500u);
}

// Generated books with more accounts than the memory shares out generously:
// the busiest ledgers (the tax-suspense ones) span many blocks of the file.
// They and a sample of the others are compared; every account's lines go
// through the file.
TEST(LedgerPass, LongLedgersSpanManyBlocks)
{
    testsupport::LedgoraEnv env;
    auto accounts = GeneratedMainAccounts(env, {6000, 2100, 7, env.data(), std::nullopt}, "");
    ASSERT_GT(accounts.size(), 2048u);  // the smallest blocks, of 4 KB
    std::vector<int32_t> codes;
    for (size_t i = 0; i < accounts.size(); ++i)
        if (i % 50 == 0 || accounts[i].nature == 0x80484010 || accounts[i].nature == 0x80880810)
            codes.push_back(static_cast<int32_t>(accounts[i].code));
    EXPECT_GT(ExpectPassGivesTheOwnSearch(codes, 20240401, 20250331), 500u);
}

}  // namespace ledger_pass_test
