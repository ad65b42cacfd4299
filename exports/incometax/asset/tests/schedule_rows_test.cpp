// The rows of the schedule built from assets over real books (eras and the
// fiscal year come from them): the computed figures under each rounding
// setting, the texts cut to their fields, the fields a text does not fit,
// the generated remarks and the small-amount row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>

#include "list_of_items.h"

namespace schedule_rows_test {

namespace {

using incometax::asset::AssetList;
using incometax::asset::ClaListofItems;
using incometax::asset::ClearAssetList;
using incometax::asset::ClearRowList;
using incometax::asset::RowList;
using incometax::asset::StSISANDATA;
using incometax::asset::StSISANROW;

// Amounts in the asset records are fixed-point in ten-thousandths of a yen, the scale the
// guarantee helper divides back out; 1,234,567 yen is stored as 12,345,670,000 units.
constexpr int64_t kYen = 10000;

// Writes a 64-bit amount into the record's year byte array at one of the kYear offsets; memcpy
// writes the bytes without needing that offset to be aligned for int64_t.
void SetYear(StSISANDATA& record, size_t offset, int64_t units)
{
    std::memcpy(record.year + offset, &units, sizeof units);
}

// Each test builds its own books in a temporary environment, so the era table and fiscal period
// the row code reads start fresh each time; the asset list, row list and collector are shared by
// the helpers below.
class ScheduleRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fiscal year 2024-01-01 to 2024-12-31 is what the remark cases measure "this year"
        // against: an in-service date of 20240101 falls inside it, 20231231 does not. The
        // selection of data set 1 is what the unreadable-books test later withdraws.
        testsupport::BuildBooks(env,
                                u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"山田\"\n"
                                u8"kind 3\nbusiness-form 1\nfiscal-year 2024-01-01 2024-12-31\n");
    }
    void TearDown() override
    {
        // Both lists are emptied before the stores close and the data manager is released, so no
        // asset or row of one test reaches the next.
        ClearAssetList(assets);
        ClearRowList(rows);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // A straight-line asset of 2024-04-10 with its share at 100 %, changed by `change`.
    void Add(const std::function<void(StSISANDATA&)>& change = {})
    {
        // Defaults: method 6, acquired 2024-04-10, business share 10000, which is in hundredths of
        // a percent: 10000 prints as "100.0" and 25 as "0.3" in the field-width test.
        StSISANDATA& record = assets.emplace_back();
        record.asset.method = 6;
        record.asset.acquisitionDate = 20240410;
        record.asset.businessShare = 10000;
        // The change runs after the defaults, so a case can override any of them, the method
        // included.
        if (change) change(record);
    }
    const StSISANROW& Build(uint8_t rounding = 0)
    {
        // Only the rounding setting is given; every other member of the data set is
        // value-initialized.
        StDATAINFO dataSet{};
        dataSet.depreciationRounding = rounding;
        // A return of 1 is success; the books-failure test shows that 0 leaves the row list empty.
        // Returning rows.front() gives the first row even when several are built, so tests that
        // build more check rows.size() themselves.
        EXPECT_EQ(collector.BuildAssetRows(assets, rows, dataSet), 1);
        return rows.front();
    }
    // The row of one asset.
    const StSISANROW& RowOf(const std::function<void(StSISANDATA&)>& change, uint8_t rounding = 0)
    {
        // Clearing first makes the row come from this one asset, so cases run in a loop do not
        // pile up.
        ClearAssetList(assets);
        Add(change);
        return Build(rounding);
    }

    // env is declared before the lists and the collector, so it is constructed before them and
    // destroyed after them.
    testsupport::LedgoraEnv env;
    AssetList assets;
    RowList rows;
    ClaListofItems collector;
};

// Method 8, life 10, cost 1,234,567 yen: G = 1,234,567 x 655.2 / 10000 =
// 80,888.8298. Rate 0.100 on the opening book value 808,883 yen: R = 80,888.3.
TEST_F(ScheduleRows, GuaranteeAndRateAmountFollowTheRoundingSetting)
{
    // With G = 80,888.8298 and R = 80,888.3: setting 0 rounds to nearest (G 80889, R 80888),
    // setting 1 rounds both up (80889, 80889), setting 2 cuts both (80888, 80888). Only setting 0
    // leaves R below G, so only it prints the revised cost of 500,000, takes it as the base and
    // writes the remark; when R equals G the base stays the depreciation base of 1,000,000.
    const struct {
        uint8_t rounding;
        const char *guarantee, *rateAmount, *revisedCost, *base, *remark;
    } cases[] = {
        {0, "80889", "80888", "500000", "500000", "改定償却"},  // R < G
        {1, "80889", "80889", "", "1000000", ""},
        {2, "80888", "80888", "", "1000000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rounding));
        const StSISANROW& row = RowOf(
            [](StSISANDATA& r) {
                r.asset.method = 8;
                r.asset.usefulLife = 10;
                r.asset.rate = 100;
                r.asset.acquisitionCost = 1'234'567 * kYen;
                r.asset.openingBookValue = 808'883 * kYen;
                r.asset.revisedCost = 500'000 * kYen;
                r.asset.depreciationBase = 1'000'000 * kYen;
                SetYear(r, incometax::asset::kYearCalculated, 70'000 * kYen);
            },
            c.rounding);
        EXPECT_STREQ(row.SYOUKYAKUHOSYOUGAKU, c.guarantee);
        EXPECT_STREQ(row.CHOUSEIMAESYOUKYAKUGAKU, c.rateAmount);
        EXPECT_STREQ(row.KAITEISYUTOKUKAGAKU, c.revisedCost);
        EXPECT_STREQ(row.SYOUKYAKUKISOKINGAKU, c.base);
        EXPECT_STREQ(row.TEKIYOU_JYOUDAN, c.remark);
        // The method field holds an output code, not the method number: method 8 prints "1". The
        // rate is in thousandths, so 100 prints "0.100".
        EXPECT_STREQ(row.SYOUKYAKUHOUHOU, "1");
        EXPECT_STREQ(row.SYOUKYAKURITU, "0.100");
        EXPECT_STREQ(row.TAIYOUNENSU, "10");
    }
}

TEST_F(ScheduleRows, ARateAmountBeyondTheDecimalTypeLeavesItsFieldsEmpty)
{
    // 900,000,000,000,000 yen x 100,000 thousandths overflows the product.
    const StSISANROW& row = RowOf([](StSISANDATA& r) {
        r.asset.method = 5;
        r.asset.usefulLife = 10;
        r.asset.rate = 100'000;
        r.asset.acquisitionCost = 1'000'000 * kYen;
        // 900 trillion yen is 9 x 10^18 units, just under the int64_t maximum of about 9.22 x
        // 10^18, so the value itself is stored and only its product with the rate overflows.
        r.asset.openingBookValue = 900'000'000'000'000 * kYen;
        r.asset.revisedCost = 500'000 * kYen;
        r.asset.depreciationBase = 1'000'000 * kYen;
        SetYear(r, incometax::asset::kYearCalculated, 70'000 * kYen);
    });
    // The guarantee comes from the cost alone, 1,000,000 x 444.8 / 10000 = 44,480 for method 5 at
    // life 10, so the overflow in the book-value product does not reach it.
    EXPECT_STREQ(row.SYOUKYAKUHOSYOUGAKU, "44480");
    EXPECT_STREQ(row.CHOUSEIMAESYOUKYAKUGAKU, "");
    EXPECT_STREQ(row.KAITEISYUTOKUKAGAKU, "") << "R < G is false when R is unknown";
    EXPECT_STREQ(row.SYOUKYAKUKISOKINGAKU, "1000000");
    EXPECT_STREQ(row.KISYUTYOUBOKAKAKU, "") << "900 trillion yen does not fit the field";
    EXPECT_STREQ(row.SYUTOKUKINGAKU, "1000000") << "the rest of the row is written";

    // Products whose units pass 64 bits (1.8 x 10^15 yen) would wrap in the
    // division after them, into amounts that fit the field: the guarantee
    // of 5,000,000,000,000 yen x 1249.9 (6.2 x 10^15) and the rate amount of
    // 1,000,000,000,000 yen x 2000 thousandths (2 x 10^15) are unknown, not
    // wrong.
    const StSISANROW& large = RowOf([](StSISANDATA& r) {
        r.asset.method = 8;
        r.asset.usefulLife = 4;
        r.asset.rate = 2000;
        r.asset.acquisitionCost = 5'000'000'000'000 * kYen;
        r.asset.openingBookValue = 1'000'000'000'000 * kYen;
        r.asset.revisedCost = 500'000 * kYen;
        r.asset.depreciationBase = 1'000'000 * kYen;
    });
    EXPECT_STREQ(large.SYOUKYAKUHOSYOUGAKU, "");
    EXPECT_STREQ(large.CHOUSEIMAESYOUKYAKUGAKU, "");
    EXPECT_STREQ(large.SYOUKYAKUKISOKINGAKU, "1000000");
}

// Products of 10^14 yen and more whose units still fit 64 bits are exact.
// Method 8, life 4 (1249.9), cost and opening book value 300,000,000,000
// yen: G = 3 x 10^11 x 1249.9 / 10000 = 37,497,000,000 (product 3.7 x 10^14);
// rate 0.500: R = 3 x 10^11 x 500 / 1000 = 150,000,000,000 (product
// 1.5 x 10^14); R < G is false. A small-amount asset of 20,000,000,000 yen
// at 100 %: 2 x 10^10 x 10000 / 10000 (product 2 x 10^14).
TEST_F(ScheduleRows, ProductsPastTenToTheFourteenYenAreExact)
{
    Add([](StSISANDATA& r) {
        r.asset.method = 8;
        r.asset.usefulLife = 4;
        r.asset.rate = 500;
        r.asset.acquisitionCost = 300'000'000'000 * kYen;
        r.asset.openingBookValue = 300'000'000'000 * kYen;
        r.asset.revisedCost = 500'000 * kYen;
        r.asset.depreciationBase = 1'000'000 * kYen;
    });
    // Method 7 marks a small-amount asset; it is merged into the last row, so rows.back() is its
    // row and rows.front() the declining one.
    Add([](StSISANDATA& r) {
        r.asset.method = 7;
        r.asset.acquisitionCost = 20'000'000'000 * kYen;
    });
    Build();
    ASSERT_EQ(rows.size(), 2u);
    const StSISANROW& declining = rows.front();
    EXPECT_STREQ(declining.SYOUKYAKUHOSYOUGAKU, "37497000000");
    EXPECT_STREQ(declining.CHOUSEIMAESYOUKYAKUGAKU, "150000000000");
    // R = 150,000,000,000 is not below G = 37,497,000,000, so no revised cost is printed and the
    // base stays the depreciation base.
    EXPECT_STREQ(declining.KAITEISYUTOKUKAGAKU, "");
    EXPECT_STREQ(declining.SYOUKYAKUKISOKINGAKU, "1000000");
    EXPECT_STREQ(rows.back().SYUTOKUKINGAKU, "20000000000");
    EXPECT_STREQ(rows.back().HITUYOUKEIHISANNYUUGAKU, "20000000000");
}

// Worked bases: 5 % of 1,000,001 is 50,000.05, cut to 50,000; 10 % of 900,000 is 90,000; 10 % of
// 1,500,000 (150,000) and the amount form of 150,000 both stop at 100,000; kind 10 with method 1
// falls back to 5 %, 45,000.
TEST_F(ScheduleRows, EqualDepreciationBaseAndItsCap)
{
    const struct {
        const char* label;
        int32_t kindCode;
        int16_t method;
        uint8_t limitIsAmount;
        int64_t limit, cost;
        const char* base;
    } cases[] = {
        {"5 % of 1,000,001 yen, cut", 1, 6, 0, 0, 1'000'001, "50000"},
        {"kind 10 at 10 % of 900,000", 10, 2, 0, 10, 900'000, "90000"},
        {"kind 10 at 10 % of 1,500,000, capped", 10, 2, 0, 10, 1'500'000, "100000"},
        {"kind 10, an amount of 150,000, capped", 10, 6, 1, 150'000, 1'500'000, "100000"},
        {"kind 10 with method 1 takes 5 %", 10, 1, 0, 10, 900'000, "45000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const StSISANROW& row = RowOf([&](StSISANDATA& r) {
            r.asset.kindCode = c.kindCode;
            r.asset.method = c.method;
            r.asset.equalDepreciation = 1;
            r.asset.limitIsAmount = c.limitIsAmount;
            // The limit is scaled by kYen in both forms, so a percentage of 10 is stored as
            // 100,000 units, just as an amount of 10 yen would be.
            r.asset.depreciationLimit = c.limit * kYen;
            r.asset.acquisitionCost = c.cost * kYen;
            r.asset.usefulLife = 5;
            r.asset.rate = 200;
        });
        EXPECT_STREQ(row.SYOUKYAKUKISOKINGAKU, c.base);
        // Equal depreciation leaves life and rate empty even though the asset sets life 5 and rate
        // 200.
        EXPECT_STREQ(row.TAIYOUNENSU, "");
        EXPECT_STREQ(row.SYOUKYAKURITU, "");
    }
    const StSISANROW& lumpSum = RowOf([](StSISANDATA& r) {
        r.asset.method = 4;
        r.asset.equalDepreciation = 1;
    });
    // The lump-sum method 4 prints its rate as the fraction "1/3" and its method code as "3".
    EXPECT_STREQ(lumpSum.SYOUKYAKURITU, "1/3");
    EXPECT_STREQ(lumpSum.SYOUKYAKUHOUHOU, "3");
}

// Numbers whose text does not fit their field leave it empty (formatted in
// full they would run into the next field).
TEST_F(ScheduleRows, NumberTextsThatDoNotFitLeaveTheirFieldEmpty)
{
    // The pass and fail pairs pin the field widths: era year 2, life 3, months 2, rate 5, share 5
    // and cost 12 characters; a sign counts, so -100 (four characters) misses the life field and
    // -10 (three) the months field.
    const struct {
        const char* label;
        // With 2019 as year 1 of the era (the small-amount test prints 20190501 as 令和 01), 2117 is
        // year 99 and 2118 year 100; the month is not checked against 12, only whether its text
        // fits.
        std::function<void(StSISANDATA&)> change;
        size_t offset;
        // Share -10000 would print as "-100.0", six characters; cost -999,999,999,995,000 units is
        // -99,999,999,999.5 yen, and rounding the magnitude up gives -100,000,000,000, thirteen
        // characters with its sign.
        const char* expected;
    } cases[] = {
        {"era year 99", [](StSISANDATA& r) { r.asset.acquisitionDate = 21170110; },
         offsetof(StSISANROW, SYUTOKUNENGETU_NEN), "99"},
        {"era year 100", [](StSISANDATA& r) { r.asset.acquisitionDate = 21180110; },
         offsetof(StSISANROW, SYUTOKUNENGETU_NEN), ""},
        {"month 13", [](StSISANDATA& r) { r.asset.acquisitionDate = 20241310; },
         offsetof(StSISANROW, SYUTOKUNENGETU_TUKI), "13"},
        {"life 999", [](StSISANDATA& r) { r.asset.usefulLife = 999; }, offsetof(StSISANROW, TAIYOUNENSU),
         "999"},
        {"life 1000", [](StSISANDATA& r) { r.asset.usefulLife = 1000; }, offsetof(StSISANROW, TAIYOUNENSU),
         ""},
        {"life -100", [](StSISANDATA& r) { r.asset.usefulLife = -100; }, offsetof(StSISANROW, TAIYOUNENSU),
         ""},
        {"months 99", [](StSISANDATA& r) { r.asset.depreciationMonths = 99; },
         offsetof(StSISANROW, SYOUKYAKUKIKAN), "99"},
        {"months 100", [](StSISANDATA& r) { r.asset.depreciationMonths = 100; },
         offsetof(StSISANROW, SYOUKYAKUKIKAN), ""},
        {"months -10", [](StSISANDATA& r) { r.asset.depreciationMonths = -10; },
         offsetof(StSISANROW, SYOUKYAKUKIKAN), ""},
        {"rate 9.999", [](StSISANDATA& r) { r.asset.rate = 9999; }, offsetof(StSISANROW, SYOUKYAKURITU),
         "9.999"},
        {"rate 10.000", [](StSISANDATA& r) { r.asset.rate = 10000; }, offsetof(StSISANROW, SYOUKYAKURITU),
         ""},
        {"rate 0", [](StSISANDATA& r) { r.asset.rate = 0; }, offsetof(StSISANROW, SYOUKYAKURITU), "0.000"},
        {"share 100 %", [](StSISANDATA& r) { r.asset.businessShare = 10000; },
         offsetof(StSISANROW, JIGYOUSENYUWARIAI), "100.0"},
        {"share 0.25 %, a binary tie, half away from zero",
         [](StSISANDATA& r) { r.asset.businessShare = 25; }, offsetof(StSISANROW, JIGYOUSENYUWARIAI), "0.3"},
        {"share -100 %", [](StSISANDATA& r) { r.asset.businessShare = -10000; },
         offsetof(StSISANROW, JIGYOUSENYUWARIAI), ""},
        {"cost of 12 digits", [](StSISANDATA& r) { r.asset.acquisitionCost = 999'999'999'999 * kYen; },
         offsetof(StSISANROW, SYUTOKUKINGAKU), "999999999999"},
        {"cost of 13 digits", [](StSISANDATA& r) { r.asset.acquisitionCost = 1'000'000'000'000 * kYen; },
         offsetof(StSISANROW, SYUTOKUKINGAKU), ""},
        {"cost -99,999,999,999.5, half up on the magnitude",
         [](StSISANDATA& r) { r.asset.acquisitionCost = -999'999'999'995'000; },
         offsetof(StSISANROW, SYUTOKUKINGAKU), ""},
        {"extra and special depreciation summed",
         [](StSISANDATA& r) {
             SetYear(r, incometax::asset::kYearIncreased, 3 * kYen);
             SetYear(r, incometax::asset::kYearSpecial, 4 * kYen);
         },
         offsetof(StSISANROW, WARIMASISYOUKYAKUHI), "7"},
        {"extra and special depreciation of 10^14 yen",
         [](StSISANDATA& r) {
             // Each half is 5 x 10^17 units and their sum 10^18 still fits int64_t; the sum of
             // 10^14 yen fails only because its fifteen digits pass the field.
             SetYear(r, incometax::asset::kYearIncreased, 50'000'000'000'000 * kYen);
             SetYear(r, incometax::asset::kYearSpecial, 50'000'000'000'000 * kYen);
         },
         offsetof(StSISANROW, WARIMASISYOUKYAKUHI), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const StSISANROW& row = RowOf(c.change);
        // Each field is a char array inside the row, so the base address plus the field's offset
        // gives a C string to compare; other fields of the row are not checked here.
        EXPECT_STREQ(reinterpret_cast<const char*>(&row) + c.offset, c.expected);
    }
}

// The number is read with its comma dropped and printed with two decimals; the unit is taken from
// the end of the text, at most 4 bytes, and never starting inside a double-byte character.
TEST_F(ScheduleRows, QuantityNumberAndUnit)
{
    const struct {
        const char* text;
        const char* number;
        const char* unit;
    } cases[] = {
        {"1,234.5台", "1234.50", "台"},  // all nine bytes, no terminator
        {"12", "12.00", ""},
        {"個", "0.00", "個"},
        {"", "0.00", ""},
        {"12kg", "12.00", "kg"},
        {"3セット", "3.00", "ット"},  // a unit of more than 4 bytes
        {"5台個ｱ", "5.00", "個ｱ"},    // four bytes back would start inside 台
        {"2.005", "2.01", ""},
        {"1e14", "", ""},       // beyond the decimal type
        {"999999999", "", ""},  // 999999999.00 does not fit
        {"nan1", "0.00", ""},   // not a number: nothing is read
    };
    // In "5台個ｱ", 台 and 個 take two bytes each and ｱ one, so four bytes back would begin on 台's
    // second byte and the unit shrinks to the three bytes 個ｱ; セット is six bytes, of which the last
    // four, ット, are kept; 999999999 would print as 999999999.00, too long for the field.
    for (const auto& c : cases) {
        std::string text = c.text;
        // The case's index in the table labels the trace, worked out from the element's address.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const StSISANROW& row = RowOf([&](StSISANDATA& r) {
            // Only the text's bytes are copied, with no terminator, so a nine-byte text fills the
            // field completely.
            std::memcpy(r.asset.quantity, text.data(), text.size());
            std::strcpy(r.asset.memo, "remark");
        });
        EXPECT_STREQ(row.SUURYO, c.number);
        EXPECT_STREQ(row.SUURYOTANI, c.unit);
    }
}

// Names are cut at 32 bytes and remarks split into lines of 20 and then 21 bytes, never inside a
// double-byte character: 31 single bytes leave 漢 on bytes 32 and 33, so the name stops at 31; "a"
// and nine kanji fill 19 bytes, and the tenth would need bytes 20 and 21, so it starts the lower
// line.
TEST_F(ScheduleRows, NameAndRemarkAreCutOnCharacters)
{
    const struct {
        const char* label;
        const char* name;
        const char* remark;
        const char* nameField;
        const char* first;
        const char* second;
    } cases[] = {
        {"a double-byte character at byte 32", "abcdefghijklmnopqrstuvwxyz12345漢字字字", "短い摘要",
         "abcdefghijklmnopqrstuvwxyz12345", "短い摘要", ""},
        {"a single byte at byte 32", "abcdefghijklmnopqrstuvwxyz123456漢字字字", "12345678901234567890",
         "abcdefghijklmnopqrstuvwxyz123456", "12345678901234567890", ""},
        {"split at 20", "資産", "一二三四五六七八九十あいうえお", "資産", "一二三四五六七八九十",
         "あいうえお"},
        {"split at 19", "資産", "a一二三四五六七八九十あいう", "資産", "a一二三四五六七八九", "十あいう"},
        {"second line cut at 21 bytes", "資産", "一二三四五六七八九十abcdefghijklmnopqrstuvwxyz", "資産",
         "一二三四五六七八九十", "abcdefghijklmnopqrstu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const StSISANROW& row = RowOf([&](StSISANDATA& r) {
            std::strcpy(r.asset.name, c.name);
            std::strcpy(r.asset.memo, c.remark);
        });
        EXPECT_STREQ(row.SISANMEI, c.nameField);
        EXPECT_STREQ(row.TEKIYOU_JYOUDAN, c.first);
        EXPECT_STREQ(row.TEKIYOU_GEDAN, c.second);
    }
}

// The cases show 均等償却 dropped when the book value it is judged on is 1 yen: an asset inherited
// within the fiscal year is judged on its inherited book value (2 yen, remark written), one
// inherited earlier on its opening book value (1 yen, so the inheritance remark stands), and one
// not inherited on its own opening book value (1 yen, no remark).
TEST_F(ScheduleRows, RemarksGeneratedWhenNoneWasEntered)
{
    const struct {
        const char* label;
        std::function<void(StSISANDATA&)> change;
        const char* remark;
    } cases[] = {
        {"inherited", [](StSISANDATA& r) { r.asset.inheritance = 1; }, "相続により取得"},
        {"inherited this year, book value taken over: equal depreciation",
         [](StSISANDATA& r) {
             r.asset.inheritance = 1;
             r.asset.inServiceDate = 20240101;
             r.asset.inheritedBookValue = 2 * kYen;
             r.asset.equalDepreciation = 1;
         },
         "均等償却"},
        {"inherited last year: its opening book value of 1 yen",
         [](StSISANDATA& r) {
             r.asset.inheritance = 1;
             r.asset.inServiceDate = 20231231;
             r.asset.openingBookValue = 1 * kYen;
             r.asset.inheritedBookValue = 2 * kYen;
             r.asset.equalDepreciation = 1;
         },
         "相続により取得"},
        {"not inherited, in service this year: its own book value of 1 yen",
         [](StSISANDATA& r) {
             r.asset.inServiceDate = 20240301;
             r.asset.openingBookValue = 1 * kYen;
             r.asset.inheritedBookValue = 2 * kYen;
             r.asset.equalDepreciation = 1;
         },
         ""},
        {"equal depreciation",
         [](StSISANDATA& r) {
             r.asset.equalDepreciation = 1;
             r.asset.openingBookValue = 2 * kYen;
         },
         "均等償却"},
        {"nothing to say", [](StSISANDATA&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const StSISANROW& row = RowOf(c.change);
        EXPECT_STREQ(row.TEKIYOU_JYOUDAN, c.remark);
        // A generated remark fills only the upper line.
        EXPECT_STREQ(row.TEKIYOU_GEDAN, "");
    }
}

// The rows read the books for the era of every acquisition and, for the
// declining methods and the inherited, the fiscal period: a read that fails
// fails the rows. A date before every era only leaves the era empty.
TEST_F(ScheduleRows, BooksThatCannotBeReadFailTheRows)
{
    // A failed read returns 0 and leaves no rows. The pre-era case follows a failed era read, so
    // it also shows that restoring the management database lets the era table be read again.
    const struct {
        const char* label;
        int16_t method;
        int32_t acquired;
        bool periodGone, eraTableGone;
        int expected;
    } cases[] = {
        {"a regular row, the era table unreadable", 6, 20240410, false, true, 0},
        {"the small-amount row, the era table unreadable", 7, 20240410, false, true, 0},
        {"a date before every era after a failed read", 6, 18000101, false, false, 1},
        {"a declining row, no fiscal period", 8, 20240410, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ClearAssetList(assets);
        Add([&](StSISANDATA& r) {
            r.asset.method = c.method;
            r.asset.usefulLife = 10;
            r.asset.acquisitionDate = c.acquired;
        });
        // The selection gone leaves the data set without its period; the
        // management store gone leaves no era table.
        layer::SelectDataSet("ann", 1, c.periodGone ? -1 : 1);
        // Points the management store at gone.sqlite under the data directory, so the era table is
        // not read from the books built in SetUp.
        if (c.eraTableGone) layer::UseManagementDatabase(env.data() / "gone.sqlite");
        StDATAINFO dataSet{};
        EXPECT_EQ(collector.BuildAssetRows(assets, rows, dataSet), c.expected);
        // An empty path removes the override before the checks, so the next case reads the era
        // table again.
        layer::UseManagementDatabase({});
        if (c.expected == 0) {
            EXPECT_TRUE(rows.empty());
        } else {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_STREQ(rows.front().SYUTOKUNENGETU_GENGO, "");
            // Before every era the era name is empty, while the year field still prints "00".
            EXPECT_STREQ(rows.front().SYUTOKUNENGETU_NEN, "00");
        }
    }
}

TEST_F(ScheduleRows, SmallAmountAssetsMergeIntoOneLastRow)
{
    Add([](StSISANDATA& r) {
        r.asset.method = 7;
        r.asset.acquisitionCost = 100'000 * kYen;
    });
    Add([](StSISANDATA& r) { std::strcpy(r.asset.name, "regular"); });
    Add([](StSISANDATA& r) {
        r.asset.method = 7;
        r.asset.acquisitionCost = 50'001 * kYen;
        r.asset.businessShare = 5000;  // 25,000.5 rounded up
        r.asset.acquisitionDate = 20190501;
    });
    Build();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows.front().SISANMEI, "regular");
    const StSISANROW& small = rows.back();
    EXPECT_STREQ(small.SISANMEI, "少額減価償却資産");
    // 100,000 + 25,001 = 125,001; both the cost and the expense columns carry the share-weighted
    // sum.
    EXPECT_STREQ(small.SYUTOKUKINGAKU, "125001");
    EXPECT_STREQ(small.HITUYOUKEIHISANNYUUGAKU, "125001");
    EXPECT_STREQ(small.SYUTOKUNENGETU_GENGO, "令和") << "the last one's era";
    EXPECT_STREQ(small.SYUTOKUNENGETU_NEN, "01");
    // The merged row shows the era and year of the last small-amount asset but no month, quantity
    // or share.
    EXPECT_STREQ(small.SYUTOKUNENGETU_TUKI, "");
    EXPECT_STREQ(small.SYOUKYAKUHOUHOU, "6");
    EXPECT_STREQ(small.SYOUKYAKUMEI, "少額");
    EXPECT_STREQ(small.TEKIYOU_JYOUDAN, "措法28の2");
    EXPECT_STREQ(small.TEKIYOU_GEDAN, "(明細は別途保管)");
    EXPECT_STREQ(small.SUURYO, "");
    EXPECT_STREQ(small.JIGYOUSENYUWARIAI, "");
}

TEST_F(ScheduleRows, ASmallAmountSumTooLongForItsFieldIsStillCarried)
{
    // 101 assets of 9,999,999,999 yen make 1,009,999,999,899 (13 digits, no
    // room in the field); one of -9,999,999,999 brings it back to 12.
    for (int i = 0; i < 102; ++i)
        Add([i](StSISANDATA& r) {
            r.asset.method = 7;
            r.asset.acquisitionCost = (i < 101 ? 9'999'999'999LL : -9'999'999'999LL) * kYen;
        });
    Build();
    ASSERT_EQ(rows.size(), 1u);
    // 101 x 9,999,999,999 - 9,999,999,999 = 100 x 9,999,999,999 = 999,999,999,900, twelve digits,
    // so only the final sum's width decides whether the field is filled.
    EXPECT_STREQ(rows.back().SYUTOKUKINGAKU, "999999999900");
    EXPECT_STREQ(rows.back().HITUYOUKEIHISANNYUUGAKU, "999999999900");
}

TEST_F(ScheduleRows, AShareBeyondTheDecimalTypeLeavesTheSmallAmountSumsEmpty)
{
    // 1,000,000,000,000 yen x 10000 (10^16 yen) passes the 64-bit units: its
    // share is unknown, so is the total.
    for (int64_t cost : {100'000LL, 1'000'000'000'000LL})
        Add([cost](StSISANDATA& r) {
            r.asset.method = 7;
            r.asset.acquisitionCost = cost * kYen;
        });
    Build();
    ASSERT_EQ(rows.size(), 1u);
    // One unknown share empties both sums, though the 100,000-yen asset alone would have fit.
    EXPECT_STREQ(rows.back().SYUTOKUKINGAKU, "");
    EXPECT_STREQ(rows.back().HITUYOUKEIHISANNYUUGAKU, "");
    EXPECT_STREQ(rows.back().TEKIYOU_JYOUDAN, "措法28の2") << "the row is written";
}

}  // namespace

}  // namespace schedule_rows_test
