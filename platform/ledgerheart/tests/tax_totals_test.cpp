// Consumption-tax totals worked out by hand: categories on their natural
// and their other side, rates and the reduced rate, the substitute rate,
// invoice-measure blocks, business categories, month conditions, books kept
// with and without tax; and the account sums of plain departments.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/tax_rule.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace tax_totals_test {

using namespace ledgerheart;
using fixture::Yen;

namespace {

// April-to-March year; entries in months 1-11 and the year-end adjustment.
constexpr const char8_t* kJournal =
    u8R"(
  kind 3
  department 1 "甲"
  department 2 "乙"
  account 1000 "現金" nature=0x80881010 side=debit
  account 1500 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2500 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 4000 "売上高" nature=0x40888010 side=credit
  account 4100 "受取利息" nature=0x40848010 side=credit
  account 5000 "仕入高" nature=0x40884010 side=debit
  account 5100 "消耗品費" nature=0x40882010 side=debit
  entry 2024-04-10
    1000 110,000 / 4000 100,000 tax=10,000 cat=1 rate=10 business=2 dept=1
  entry 2024-05-10
    1000 10,800 / 4000 10,000 tax=800 cat=1 rate=8 reduced dept=2
  entry 2024-05-20
    4000 5,000 tax=500 cat=6 rate=10 business=2 / 1000 5,500
  entry 2024-06-01
    5000 30,000 tax=3,000 cat=21 rate=10 / 1000 33,000
  entry 2024-06-02
    5000 20,000 tax=1,600 cat=21 rate=10 invoice=80 / 1000 21,600
  entry 2024-06-03
    5100 4,000 cat=22 invoice=50 / 1000 4,000
  entry 2024-07-01
    1000 2,200 / 5000 2,000 tax=200 cat=25 rate=10
  entry 2024-07-02
    5000 1,000 tax=100 cat=25 rate=10 / 1000 1,100
  entry 2024-08-01
    1000 50,000 / 4100 50,000 cat=4
  entry 2024-08-02
    1000 8,000 / 4000 8,000 cat=2 rate=10
  entry 2024-09-01
    5000 6,000 tax=180 cat=21 rate=3 / 1000 6,180
  entry 2024-09-02
    5000 7,000 tax=350 cat=21 rate=5 / 1000 7,350
  entry 2024-10-01
    5000 9,000 tax=720 cat=21 rate=8 / 1000 9,720
  entry 2024-11-01
    5000 100,000 tax=7,800 cat=41 rate=10 / 1000 107,800
  entry 2024-11-02
    1500 2,200 cat=44 rate=10 / 1000 2,200
  entry 2024-12-01
    5100 20,000 tax=2,000 cat=9 rate=10 / 1000 22,000
  entry 2025-01-10
    5000 1,000 tax=100 cat=33 rate=10 / 1000 1,100
  entry 2025-02-01
    1000 1,040 / 4000 1,000 tax=40 cat=1 rate=4
  entry 2025-03-31 period=18
    1000 1,100 / 4000 1,000 tax=100 cat=1 rate=10 business=3
)";

// Data set 1 keeps its books without tax and has main business category 5;
// data set 2 holds the same journal, kept with tax, without a main category.
std::u8string Description()
{
    std::u8string text =
        u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "税抜"
  fiscal-year 2024-04-01 2025-03-31
  tax filing=1 main-business=5
)";
    text += kJournal;
    text +=
        u8R"(
dataset 2 "税込"
  fiscal-year 2024-04-01 2025-03-31
  tax filing=2 included=1
)";
    return text + kJournal;
}

struct Records {
    StTAXREPORTRATEINFO rates[15];
    StTAXREPORTBUSINESSTYPEINFO types[30];
};

// The caller's presets: rates by position, business categories 1-6.
void Preset(Records& records)
{
    static const int32_t rate[5] = {1000, 800, 800, 500, 300};
    std::memset(&records, 0, sizeof records);
    for (int b = 0; b < 3; ++b)
        for (int k = 0; k < 5; ++k) {
            records.rates[b * 5 + k].TaxRate = rate[k];
            records.rates[b * 5 + k].KeigenFlag = k == 1 ? 1 : 0;
        }
    for (int k = 0; k < 5; ++k)
        for (int c = 1; c <= 6; ++c) {
            records.types[6 * k + c - 1].TaxRate = rate[k];
            records.types[6 * k + c - 1].KeigenFlag = k == 1 ? 1 : 0;
            records.types[6 * k + c - 1].JigyoBunrui = static_cast<uint8_t>(c);
        }
}

struct Amount {
    int element;
    size_t offset;
    int64_t yen;
};

void Put(void* records, size_t recordSize, const Amount& amount)
{
    int64_t value = Yen(amount.yen);
    std::memcpy(static_cast<char*>(records) + amount.element * recordSize + amount.offset, &value,
                sizeof value);
}

// Expected records: the presets plus the listed amounts, everything else 0.
Records Expect(const std::vector<Amount>& rates, const std::vector<Amount>& types)
{
    Records expected;
    Preset(expected);
    for (const auto& amount : rates) Put(expected.rates, sizeof(StTAXREPORTRATEINFO), amount);
    for (const auto& amount : types) Put(expected.types, sizeof(StTAXREPORTBUSINESSTYPEINFO), amount);
    return expected;
}

void ExpectSameBytes(const void* actual, const void* expected, size_t recordSize, size_t count,
                     const char* what)
{
    auto a = static_cast<const uint8_t*>(actual), e = static_cast<const uint8_t*>(expected);
    for (size_t i = 0; i < recordSize * count; ++i)
        if (a[i] != e[i]) {
            ADD_FAILURE() << what << " element " << i / recordSize << " differs at offset " << i % recordSize;
            return;
        }
}

void ExpectRecords(const Records& actual, const Records& expected)
{
    ExpectSameBytes(actual.rates, expected.rates, sizeof(StTAXREPORTRATEINFO), 15, "rate record");
    ExpectSameBytes(actual.types, expected.types, sizeof(StTAXREPORTBUSINESSTYPEINFO), 30, "business record");
}

StFINDINFO MonthEntry(int16_t comparison, int32_t index, int16_t link)
{
    return fixture::Find(17, comparison, 2, index, link);
}

class Rule {
public:
    explicit Rule(int64_t dataNo) { fixture::Attach(rule_, dataNo); }
    ClRuleShohizeiShinkoku& operator*() { return rule_; }
    ClRuleShohizeiShinkoku* operator->() { return &rule_; }

private:
    ClRuleShohizeiShinkoku rule_;
};

// Twelve months and the year-end adjustment, as the export builds it.
const StFINDINFO kWholeYear[3] = {MonthEntry(4, 1, 1), MonthEntry(6, 12, 2), MonthEntry(1, 18, 0)};

// The whole journal of data set 1 at substitute rate 10 %. Sides on their
// natural side add, on the other subtract (the two purchase returns net to
// 1,000); category 33 and the 4 % sale are not totalled; category 44 takes
// amount plus tax.
const std::vector<Amount> kYearRates = {
    {0, 13, 101000},  {0, 21, 10100},  {0, 29, 111100},   // taxable sales, with the year-end one
    {0, 37, 50000},   {0, 45, 8000},                      // securities at the substitute rate, exports
    {0, 69, 5000},    {0, 77, 500},    {0, 85, 5500},     // returns of sales
    {0, 109, 50000},  {0, 117, 4600},  {0, 125, 54600},   // purchases for taxable sales
    {0, 133, 4000},   {0, 149, 4000},                     // for non-taxable sales, no tax
    {0, 181, 100000}, {0, 189, 7800},  {0, 197, 107800},  // import national tax
    {0, 261, 1000},   {0, 269, 100},   {0, 277, 1100},    // purchase returns
    {0, 405, 20000},  {0, 413, 2000},  {0, 421, 22000},   // bad debts
    {0, 481, 2200},                                       // import local tax
    {1, 13, 10000},   {1, 21, 800},    {1, 29, 10800},    // 8 % reduced
    {2, 109, 9000},   {2, 117, 720},   {2, 125, 9720},    // 8 %
    {3, 109, 7000},   {3, 117, 350},   {3, 125, 7350},    // 5 %
    {4, 109, 6000},   {4, 117, 180},   {4, 125, 6180},    // 3 %
    {5, 109, 20000},  {5, 117, 1600},  {5, 125, 21600},   // block 1: the 80 % purchase
    {10, 133, 4000},  {10, 149, 4000},                    // block 2: the 50 % purchase
};

// Business-type records: element 6 x position + category - 1; sales with
// tax / tax / without at 8, returns at 32.
const std::vector<Amount> kYearTypesOfCategories = {
    {1, 8, 110000}, {1, 16, 10000}, {1, 24, 100000}, {1, 32, 5500}, {1, 40, 500},
    {1, 48, 5000},  {2, 8, 1100},   {2, 16, 100},    {2, 24, 1000},
};
const Amount kMainCategorySale[3] = {{10, 8, 10800}, {10, 16, 800}, {10, 24, 10000}};

}  // namespace

class TaxTotals : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto text = Description();
        fixture::Build(env_, text.c_str());
    }
    testsupport::LedgoraEnv env_;
};

TEST_F(TaxTotals, WholeYearByCategoryRateBlockAndBusiness)
{
    Rule rule(1);
    ASSERT_EQ(rule->SetSubstTaxRate(1000), kOk);
    Records records;
    Preset(records);
    ASSERT_EQ(rule->SumTax(1, kWholeYear, records.rates, records.types, 0, 0, 0), kOk);
    auto types = kYearTypesOfCategories;
    types.insert(types.end(), std::begin(kMainCategorySale), std::end(kMainCategorySale));
    ExpectRecords(records, Expect(kYearRates, types));
}

TEST_F(TaxTotals, BooksKeptWithTaxGiveTheSameTotals)
{
    // Lines keep amount and tax apart whichever way the books are kept; the
    // reduced-rate sale has no business category here, as there is no main one.
    Rule rule(2);
    rule->SetSubstTaxRate(1000);
    Records records;
    Preset(records);
    ASSERT_EQ(rule->SumTax(2, kWholeYear, records.rates, records.types, 0, 1, 7), kOk);
    ExpectRecords(records, Expect(kYearRates, kYearTypesOfCategories));
}

TEST_F(TaxTotals, MonthConditionSelectsTheLinesAndTotalsAdd)
{
    const StFINDINFO firstQuarter[2] = {MonthEntry(4, 1, 1), MonthEntry(6, 3, 0)};
    Rule rule(1);
    rule->SetSubstTaxRate(1000);
    Records records;
    Preset(records);
    ASSERT_EQ(rule->SumTax(1, firstQuarter, records.rates, records.types, 0, 0, 0), kOk);
    const std::vector<Amount> rates = {{0, 13, 100000}, {0, 21, 10000},  {0, 29, 110000}, {0, 69, 5000},
                                       {0, 77, 500},    {0, 85, 5500},   {0, 109, 50000}, {0, 117, 4600},
                                       {0, 125, 54600}, {0, 133, 4000},  {0, 149, 4000},  {1, 13, 10000},
                                       {1, 21, 800},    {1, 29, 10800},  {5, 109, 20000}, {5, 117, 1600},
                                       {5, 125, 21600}, {10, 133, 4000}, {10, 149, 4000}};
    const std::vector<Amount> types = {{1, 8, 110000}, {1, 16, 10000}, {1, 24, 100000},
                                       {1, 32, 5500},  {1, 40, 500},   {1, 48, 5000},
                                       {10, 8, 10800}, {10, 16, 800},  {10, 24, 10000}};
    ExpectRecords(records, Expect(rates, types));

    // A second call adds to what the records hold.
    ASSERT_EQ(rule->SumTax(1, firstQuarter, records.rates, records.types, 0, 0, 0), kOk);
    int64_t sales;
    std::memcpy(&sales, reinterpret_cast<const char*>(&records.rates[0]) + 13, sizeof sales);
    EXPECT_EQ(sales, Yen(200000));
}

TEST_F(TaxTotals, SidesWithoutARateTakeTheSubstituteRate)
{
    const StFINDINFO summer[2] = {MonthEntry(4, 3, 1), MonthEntry(6, 5, 0)};
    // June to August: the sides with their own rate (10 %).
    const std::vector<Amount> ownRate = {{0, 109, 50000}, {0, 117, 4600}, {0, 125, 54600}, {0, 261, 1000},
                                         {0, 269, 100},   {0, 277, 1100}, {0, 45, 8000},   {5, 109, 20000},
                                         {5, 117, 1600},  {5, 125, 21600}};
    Records records;
    Preset(records);
    Rule rule(1);
    ASSERT_EQ(rule->SetSubstTaxRate(800), kOk);
    ASSERT_EQ(rule->SumTax(1, summer, records.rates, records.types, 0, 0, 0), kOk);
    // The 50 % purchase and the securities carry no rate and land at 8 %.
    auto withSubstitute = ownRate;
    withSubstitute.insert(withSubstitute.end(),
                          {{2, 133, 4000}, {2, 149, 4000}, {2, 37, 50000}, {12, 133, 4000}, {12, 149, 4000}});
    ExpectRecords(records, Expect(withSubstitute, {}));

    // Without a substitute rate those sides have no rate position at all.
    Rule plain(1);
    Preset(records);
    ASSERT_EQ(plain->SumTax(1, summer, records.rates, records.types, 0, 0, 0), kOk);
    ExpectRecords(records, Expect(ownRate, {}));
}

TEST_F(TaxTotals, ErrorsLeaveTheRecordsAsTheyWere)
{
    Records records;
    Preset(records);
    Records untouched = records;
    StFINDINFO badComparison = MonthEntry(3, 1, 0);
    Rule rule(1);
    EXPECT_EQ(rule->SumTax(1, kWholeYear, nullptr, records.types, 0, 0, 0), kBadArgument);
    EXPECT_EQ(rule->SumTax(1, kWholeYear, records.rates, nullptr, 0, 0, 0), kBadArgument);
    EXPECT_EQ(rule->SumTax(1, &badComparison, records.rates, records.types, 0, 0, 0), kBadArgument);
    ClRuleShohizeiShinkoku unattached;
    EXPECT_EQ(unattached.SumTax(1, kWholeYear, records.rates, records.types, 0, 0, 0), kNotReady);
    std::filesystem::remove(layer::store::DataSetFile(env_.data(), fixture::DataId(1)));
    layer::CloseLedgerStores();
    EXPECT_EQ(rule->SumTax(1, kWholeYear, records.rates, records.types, 0, 0, 0), kFailure);
    ExpectRecords(records, untouched);
}

// Individuals' totals walk the departments and ask for the sums of each; a
// plain department (class 0) asks with department type 0 and its record,
// and gets its own lines only, so no line is counted once per department.
TEST_F(TaxTotals, PlainDepartmentsEachGetTheirOwnLines)
{
    std::string id = fixture::DataId(1);
    ClSetBumon departments;
    departments.SetCurDataID(id.data());
    uint32_t cursor = 0;
    ASSERT_EQ(departments.GetCursor(&cursor), kOk);
    ASSERT_EQ(departments.ReadyCursor(cursor), kOk);
    StBUMONINFO department{};
    std::vector<int64_t> salesOfAprilAndMay;
    while (departments.Walk(&department, cursor) == kOk) {
        ASSERT_EQ(department.departmentClass, 0);
        ClRuleKamoku sums;
        sums.SetCurDataID(id.data());
        ASSERT_EQ(sums.MoveReady(1, 0, 0, kWholeYear, &department, 0), kOk);
        StKAMOKUSUMINFO row{};
        while (sums.MoveNext(&row) == kOk)
            if (row.code == 40000000) salesOfAprilAndMay.push_back(row.creditExcl[1] + row.creditExcl[2]);
        sums.MoveFinish();
    }
    departments.ReleaseCursor(cursor);
    // April's sale was booked to department 1 and May's to department 2.
    EXPECT_EQ(salesOfAprilAndMay, (std::vector<int64_t>{Yen(100000), Yen(10000)}));
}

}  // namespace tax_totals_test
