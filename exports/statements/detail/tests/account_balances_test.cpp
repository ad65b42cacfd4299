// The balance collection on small books worked out by hand: which sum
// columns form the balance for the chosen months (year-end, mid-year,
// tax-included), and a collection that cannot search the account set. The
// record layout is pinned here too.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <linkframework/fiscal_months.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/records.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>

#include "control_krug13u.h"
#include "list_of_items.h"

namespace {

using statements::detail::BalanceList;
using statements::detail::ClaListofItems;
using statements::detail::ClControlKRUG13U;
using statements::detail::StKMKZANDAKA;
using testsupport::Yen;

TEST(BalanceRecord, FieldsAtTheirOffsets)
{
    StKMKZANDAKA record{};
    record.code = 0x01020304;
    std::strcpy(record.name, "ABCDEFGHIJKLMNOP");
    record.hasSub = 0x7E;
    record.balance = -0x0102030405060708;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    EXPECT_EQ(testsupport::ValueAt<int32_t>(bytes, 0), 0x01020304);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4)), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(bytes[21], 0x7E);
    EXPECT_EQ(testsupport::ValueAt<int64_t>(bytes, 22), -0x0102030405060708);
}

class Collection : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto* record : balances) delete record;
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    void Build(std::u8string_view dataSet)
    {
        testsupport::BuildBooks(env,
                                u8"user ann\nsession ann\nselect ann dataset=1\n" + std::u8string(dataSet));
    }
    // Collects the months from the fiscal start to `endMonth`; the balance
    // of each code, in yen x 10000.
    int32_t Collect(int16_t endMonth, int32_t taxIncluded)
    {
        for (auto* record : balances) delete record;
        balances.clear();
        StDATAINFO dataSet = *core::DataSetList()->GetSelectedInfo();
        int16_t fiscalStart = 0;
        FiscalPeriodMonths(dataSet.fiscalFirstDay, dataSet.fiscalLastDay, &fiscalStart, nullptr);
        StFINDINFO condition[4];
        ClControlKRUG13U::MakeFindInfo(condition, dataSet, fiscalStart, endMonth);
        ClaListofItems collector;
        collector.balances = &balances;
        return collector.Collect(taxIncluded, condition, &dataSet);
    }
    int64_t BalanceOf(int32_t code) const
    {
        for (const auto* record : balances)
            if (record->code == code) return record->balance;
        ADD_FAILURE() << "no record of " << code;
        return 0;
    }

    testsupport::LedgoraEnv env;
    BalanceList balances;
};

TEST_F(Collection, TheChosenMonthsTakeTheirColumns)
{
    // Each period of the cash account posts a power of ten: the balance shows
    // which were taken. April = month index 1, September = 6.
    Build(
        u8R"(
dataset 1 "月別法人"
  fiscal-year 2024-04-01 2025-03-31
  mid-year 1
  account 1110 "現金" nature=0x80881010 side=debit
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2110 "未払金" nature=0x80481010 side=credit
  account 3010 "正味財産" nature=0x80202010 side=credit
  account 4010 "会費収入" nature=0x40888010 side=credit
  account 5010 "消耗品費" nature=0x40882010 side=debit
  opening 1110 debit=1
  opening 3010 credit=1
  entry 2024-04-10
    1110 10 / 4010 10 "4月"
  entry 2024-05-10
    5010 1000 tax=100 cat=21 rate=10 / 2110 1100 "5月 税込1100"
  entry 2024-09-10
    1110 100 / 4010 100 "9月"
  entry 2024-09-30 period=15
    1110 10000 / 4010 10000 "中間"
  entry 2024-10-10
    1110 1000 / 4010 1000 "10月"
  entry 2025-03-31 period=18
    1110 100000 / 4010 100000 "決算"
)");
    const struct {
        const char* label;
        int16_t endMonth;
        int32_t taxIncluded;
        int64_t cash, fees, supplies;  // yen
    } cases[] = {
        // 1 + 10 + 100 + 1,000 + 100,000: the year-end column, not the mid-year one.
        {"whole year", 3, 0, 101111, 101110, 1000},
        // 1 + 10 + 100 + 10,000: the sixth month takes the mid-year column.
        {"to September", 9, 0, 10111, 10110, 1000},
        // 1 + 10 + 100 + 1,000: the mid-year column only with the sixth month.
        {"to October", 10, 0, 1111, 1110, 1000},
        // The purchase of 1,000 with 100 tax.
        {"whole year with tax", 3, 1, 101111, 101110, 1100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(Collect(c.endMonth, c.taxIncluded), 1);
        EXPECT_EQ(BalanceOf(11100000), Yen(c.cash));
        EXPECT_EQ(BalanceOf(40100000), Yen(c.fees));
        EXPECT_EQ(BalanceOf(50100000), Yen(c.supplies));
    }
}

TEST_F(Collection, AYearClosingWithItsSixthMonthTakesBothAdjustments)
{
    // The condition holds the mid-year block third and the year-end block
    // fourth: both columns count. 1 + 10 + 100 + 1,000.
    Build(
        u8R"(
dataset 1 "半期法人"
  fiscal-year 2024-10-01 2025-03-31
  mid-year 1
  account 1110 "現金" nature=0x80881010 side=debit
  account 3010 "正味財産" nature=0x80202010 side=credit
  account 4010 "会費収入" nature=0x40888010 side=credit
  opening 1110 debit=1
  opening 3010 credit=1
  entry 2024-10-10
    1110 10 / 4010 10 "10月"
  entry 2025-03-31 period=15
    1110 100 / 4010 100 "中間"
  entry 2025-03-31 period=18
    1110 1000 / 4010 1000 "決算"
)");
    ASSERT_EQ(Collect(3, 0), 1);
    EXPECT_EQ(BalanceOf(11100000), Yen(1111));
}

TEST_F(Collection, AnAccountSetThatCannotBeSearchedFailsTheCollection)
{
    Build(
        u8R"(
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  opening 1110 debit=1
)");
    layer::FailNextSetObject(1);
    EXPECT_EQ(Collect(3, 0), 0) << "no balance may go missing without a word";
    EXPECT_TRUE(balances.empty());
}

}  // namespace
