// The aggregation on small books worked out by hand: which columns reach
// main and monthly items for the chosen months, accounts on the other side
// of their item, twice-assigned accounts, the remainder keys in list order,
// and the category buckets' bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <linkframework/fiscal_months.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>

#include "account_lookup.h"
#include "cal_general_condition.h"
#include "control_krug13g.h"
#include "item_files.h"

namespace {

using namespace statements::overview;
using testsupport::Yen;

// Checks the category buckets, the code text and the aggregation against small books whose totals
// are worked out by hand. The Aggregation fixture builds books in a temporary environment, fills
// the items and assignments with the Item, Assign and AssignKey helpers, and runs
// ClCalGeneralCondition through Calculate. Amount then reads an item's total or one month.
// TearDown frees both lists and releases the stores and the data manager, so no test sees
// another's books.
TEST(CategoryIndex, BoundsOfEveryRangeAndTheGaps)
{
    const struct {
        uint32_t nature;
        int bucket;
    } cases[] = {
        {0x80888000, 0},  {0x80888999, 0},  {0x80889000, -1}, {0x80880800, 4},  {0x80880899, 4},
        {0x80880900, -1}, {0x80844000, 5},  {0x80848999, 5},  {0x80820000, 7},  {0x80829999, 7},
        {0x80200000, 10}, {0x80299999, 10}, {0x40848000, 14}, {0x40844999, 14}, {0x40845000, -1},
        {0x20200000, 20}, {0x20049999, 20}, {0x20050000, -1}, {0x40880000, -1}, {0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetKmkCategoryIndex(c.nature), c.bucket) << std::hex << c.nature;
}

// Only the first 16 key bytes are written, as "0x" and 32 lowercase hex digits, so the 0xEE bytes
// never show. The 'x' fill proves MakeCodeText itself writes the terminator at index 34.
TEST(CodeText, SixteenKeyBytesInLowercaseHex)
{
    uint8_t key[20] = {0x00, 0x01, 0xAB, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60,
                       0x70, 0x80, 0x90, 0xA0, 0xB0, 0xCD, 0xEE, 0xEE, 0xEE, 0xEE};
    char text[35];
    std::memset(text, 'x', sizeof text);
    MakeCodeText(key, text);
    EXPECT_EQ(std::string(text), "0x0001abff102030405060708090a0b0cd");
    EXPECT_EQ(text[34], '\0');
}

// Each test starts with empty lists, and TearDown frees whatever the test added.
class Aggregation : public ::testing::Test {
protected:
    void TearDown() override
    {
        FreeItems(items);
        FreeAssignments(assignments);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    void Build(const std::u8string& dataSet)
    {
        testsupport::BuildBooks(env, u8"user ann\nsession ann\nselect ann dataset=1\n" + dataSet);
    }
    // Every item gets the key "K".
    void Item(int16_t number, int16_t side)
    {
        auto* item = new StGAIKMKITEM{};
        item->number = number;
        item->side = side;
        std::strcpy(item->key, "K");
        items.push_back(item);
    }
    // The test fails at once when the account is not in the books. The code text comes from the
    // record that was found.
    void Assign(int16_t number, int32_t account)
    {
        StKAMOKUINFO record{};
        ASSERT_TRUE(FindAccount(account, &record)) << account;
        assignments.push_back(NewAssignment(number, CodeTextOf(&record).c_str()));
    }
    void AssignKey(int16_t number, const char* key) { assignments.push_back(NewAssignment(number, key)); }
    // The search conditions come from the selected data set's fiscal start and the given end
    // month, and Calculate's return value is passed back unchanged.
    int32_t Calculate(int16_t endMonth, int32_t newFormat = 1)
    {
        StDATAINFO dataSet = *core::DataSetList()->GetSelectedInfo();
        int16_t fiscalStart = 0;
        FiscalPeriodMonths(dataSet.fiscalFirstDay, dataSet.fiscalLastDay, &fiscalStart, nullptr);
        StFINDINFO condition[4];
        ClControlKRUG13G::MakeFindInfo(condition, dataSet, fiscalStart, endMonth);
        ClCalGeneralCondition calculation;
        calculation.items = &items;
        calculation.assignments = &assignments;
        calculation.newFormat = newFormat;
        return calculation.Calculate(0, condition, &dataSet);
    }
    // Returns -1 for an item not in the list, so an absent item is not mistaken for a zero amount.
    int64_t Amount(int16_t number, int month = 0) const
    {
        for (const StGAIKMKITEM* item : items)
            if (item->number == number) {
                const int64_t value = item->amounts[month];
                return value;
            }
        return -1;
    }

    testsupport::LedgoraEnv env;
    ItemList items;
    AssignList assignments;
};

// April to March; sales in May and October, a year-end and a mid-year entry.
constexpr char8_t kBooks[] =
    u8R"(dataset 1 "T"
  fiscal-year 2024-04-01 2025-03-31
  mid-year 1
  intro-month INTRO
  account 1110 "現金" nature=0x80881010 side=debit
  account 4010 "売上" nature=0x40888010 side=credit
  account 4090 "売上値引" nature=0x40888020 side=debit
  opening 1110 debit=1,000
  opening 4010 credit=70
  entry 2024-05-10
    1110 100 / 4010 100 "May"
  entry 2024-09-30 period=15
    1110 20 / 4010 20 "mid-year"
  entry 2024-10-10
    1110 300 / 4010 300 "October"
  entry 2024-11-10
    4090 5 / 1110 5 "allowance"
  entry 2025-03-31 period=18
    1110 4,000 / 4010 4,000 "year-end"
)";

// Replaces the INTRO mark with one digit, so only values from 0 to 9 give valid books.
std::u8string Books(int intro)
{
    std::u8string books = kBooks;
    const std::u8string mark = u8"INTRO";
    books.replace(books.find(mark), mark.size(), std::u8string(1, static_cast<char8_t>(u8'0' + intro)));
    return books;
}

// The short number 4010 finds code 40100000. A full code is found as it stands, and negative or
// unknown numbers find nothing.
TEST_F(Aggregation, FindAccountTakesANumberOrACodeAndNothingOutsideThirtyTwoBits)
{
    Build(Books(1));
    StKAMOKUINFO record{};
    ASSERT_TRUE(FindAccount(4010, &record));
    EXPECT_EQ(record.code, 40100000);
    ASSERT_TRUE(FindAccount(11100000, &record));
    EXPECT_EQ(record.code, 11100000);
    for (int32_t absent : {-300000, INT32_MIN, 99999}) EXPECT_FALSE(FindAccount(absent, &record)) << absent;
}

// With March as the end month, item 2 is 2 × (1000 + 100 + 300 − 5 + 4000) = 10790 yen. Item 1 is
// 70 + 100 + 300 + 4000 − 5 = 4465, since the 5 of the debit allowance account is subtracted from
// the credit item.
TEST_F(Aggregation, ColumnsOfTheChosenMonthsReachMainAndMonthlyItems)
{
    Build(Books(0));
    Item(1, 2);   // sales, credit
    Item(2, 1);   // cash, debit
    Item(37, 2);  // monthly sales
    Assign(1, 4010);
    Assign(1, 4090);  // a debit account on a credit item is subtracted
    Assign(2, 1110);
    Assign(2, 1110);  // twice: counted twice
    Assign(37, 4010);

    // The whole year: opening, months and the year-end column; the mid-year
    // column only with end index 6.
    ASSERT_EQ(Calculate(3), 1);
    EXPECT_EQ(Amount(1), Yen(70 + 100 + 300 + 4000 - 5));
    EXPECT_EQ(Amount(2), 2 * Yen(1000 + 100 + 300 - 5 + 4000));
    EXPECT_EQ(Amount(37, 1), Yen(70)) << "the opening column goes to month 1";
    EXPECT_EQ(Amount(37, 2), Yen(100));
    EXPECT_EQ(Amount(37, 7), Yen(300));
    EXPECT_EQ(Amount(37, 12), Yen(4000)) << "the year-end column goes to the end month";
    EXPECT_EQ(Amount(37, 6), 0) << "no mid-year column unless the period ends with 6";
}

// September gives end index 6, so only the opening, May and the mid-year column count: 70 + 100 +
// 20 = 190.
TEST_F(Aggregation, PeriodEndingWithTheSixthMonthTakesTheMidYearColumnOnly)
{
    Build(Books(0));
    Item(1, 2);
    Item(37, 2);
    Assign(1, 4010);
    Assign(37, 4010);
    ASSERT_EQ(Calculate(9), 1);
    EXPECT_EQ(Amount(1), Yen(70 + 100 + 20));
    EXPECT_EQ(Amount(37, 6), Yen(20));
    EXPECT_EQ(Amount(37, 7), 0) << "October is never read";
    EXPECT_EQ(Amount(37, 12), 0);
}

// With introduction index 4 and June at end index 3, the opening 70 is left out and only May's 100
// counts.
TEST_F(Aggregation, IntroductionAfterTheEndLeavesTheOpeningOut)
{
    Build(Books(4));
    Item(1, 2);
    Item(37, 2);
    Assign(1, 4010);
    Assign(37, 4010);
    ASSERT_EQ(Calculate(6), 1);  // June: index 3
    EXPECT_EQ(Amount(1), Yen(100)) << "introduction index 4 after the end index 3";
    EXPECT_EQ(Amount(37, 4), 0);
    EXPECT_EQ(Amount(37, 1), 0);
}

// November's index 8 is past introduction index 4, so the opening 70 lands in month 4 while May
// stays in month 2.
TEST_F(Aggregation, IntroductionMonthTakesTheOpeningColumn)
{
    Build(Books(4));
    Item(37, 2);
    Assign(37, 4010);
    ASSERT_EQ(Calculate(8), 1);  // November: index 8
    EXPECT_EQ(Amount(37, 4), Yen(70));
    EXPECT_EQ(Amount(37, 2), Yen(100));
}

// The remainder is the summary total of 1300 less items 18 and 24 (1000 and 300), which is 0 for
// both remainder items.
TEST_F(Aggregation, RemainderKeysSubtractTheItemsBeforeThemInListOrder)
{
    Build(
        u8R"(dataset 1 "T"
  fiscal-year 2024-04-01 2025-03-31
  summary 10 "資産の部" nature=0x80800000 side=debit members=1110,1130
  account 1110 "現金" nature=0x80881010 side=debit
  account 1130 "未収金" nature=0x80882010 side=debit
  opening 1110 debit=1,000
  opening 1130 debit=300
)");
    for (int16_t number : {18, 19, 24, 25, 26}) Item(number, 1);
    Assign(18, 1110);
    Assign(24, 1130);
    AssignKey(25, "SOREIGAI");
    AssignKey(26, "SOREIGAI");
    ASSERT_EQ(Calculate(3), 1);
    EXPECT_EQ(Amount(25), Yen(1300 - 1000 - 300));
    EXPECT_EQ(Amount(26), Yen(1300 - 1000 - 300)) << "items 25 and 26 lie outside 18..24";

    // A remainder item that comes before the items it subtracts keeps the
    // whole total.
    FreeItems(items);
    FreeAssignments(assignments);
    for (int16_t number : {17, 18, 24}) Item(number, 1);
    AssignKey(17, "SOREIGAI");
    Assign(18, 1110);
    ASSERT_EQ(Calculate(3), 1);
    EXPECT_EQ(Amount(17), Yen(1300));
}

}  // namespace
