// The totals of road A on small books worked by hand: the presets and the
// securities x 20, what the export decides where the core leaves it open
// (local tax on imports, the sides of the old-rate check, a reduced flag
// beside 10 %, a side without business category), the checks on the
// journal, and the refund-statement totals of a corporation and of an
// individual (lines by nature, department and business form).
#include <gtest/gtest.h>

#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <linkframework/month_condition.h>
#include <mfc/afx.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>

#include "add_tax.h"
#include "resource.h"

namespace add_tax_test {

namespace {

using consumptiontax::ClAddTax;

constexpr int64_t Yen(int64_t yen)
{
    return yen * 10000;
}

class AddTax : public ::testing::Test {
protected:
    // Books of one data set (April 2024 to March 2025 unless the text says
    // otherwise), the whole year chosen.
    void Build(std::u8string_view dataSet, int16_t startMonth = 4, int16_t endMonth = 3)
    {
        std::u8string description = u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"テスト\"\n";
        testsupport::BuildBooks(env, description.append(dataSet));
        ClSetData* dataSets = core::DataSetList();
        ASSERT_NE(dataSets, nullptr);
        data = *dataSets->GetSelectedInfo();
        MakeFindInfo(progress.condition, data, startMonth, endMonth);
    }
    void SetUp() override { ASSERT_TRUE(progress.CreateModeless()); }
    void TearDown() override
    {
        progress.Close();
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    void Aggregate(int32_t substitute = 1000) { ASSERT_EQ(progress.Aggregate(rates, types, substitute), 1); }
    // Books of a corporation whose store is lost once the run has begun.
    void BuildThenLoseTheStore();

    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{consumptiontax::StringTable(), consumptiontax::DialogTable()};
    testsupport::ScriptHost host;
    ClAddTax progress;
    StDATAINFO data{};
    StTAXREPORTRATEINFO rates[15] = {};
    StTAXREPORTBUSINESSTYPEINFO types[30] = {};
};

constexpr const char8_t* kTaxAccounts =
    u8R"b(
  account 1110 "現金" nature=0x80881001 side=debit
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2130 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 4010 "売上高" nature=0x40888010 side=credit
  account 4020 "有価証券売却" nature=0x40848020 side=credit
  account 5010 "仕入高" nature=0x40884010 side=debit
)b";

void AddTax::BuildThenLoseTheStore()
{
    std::u8string books = u8"fiscal-year 2024-04-01 2025-03-31\nkind 1\ntax filing=2\n";
    books += kTaxAccounts;
    Build(books);
    std::filesystem::remove(layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1)));
    layer::CloseLedgerStores();
}

TEST_F(AddTax, PresetsSecuritiesAndTheOpenPointsOfTheTotals)
{
    std::u8string books = u8"fiscal-year 2024-04-01 2025-03-31\ntax filing=2\n";
    books += kTaxAccounts;
    books +=
        u8R"b(
  entry 2024-04-10
    1110 1,000 / 4020 1,000 cat=4
  entry 2024-05-10
    1150 2,000 tax=200 cat=44 rate=10 / 1110 2,200
  entry 2024-05-11
    1110 300 / 1150 250 tax=50 cat=48 rate=10
  entry 2024-06-10
    1110 1,100 / 4010 1,000 tax=100 cat=1 rate=10 reduced business=2
  entry 2024-07-10
    1110 1,080 / 4010 1,000 tax=80 cat=1 business=2
  entry 2024-08-10
    5010 500 rate=5 / 1110 500
)b";
    Build(books);
    Aggregate(800);
    const int32_t rate[5] = {1000, 800, 800, 500, 300};
    for (int block = 0; block < 3; ++block)
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(+rates[block * 5 + k].TaxRate, rate[k]);
            EXPECT_EQ(+rates[block * 5 + k].KeigenFlag, k == 1 ? 1 : 0);
        }
    EXPECT_EQ(+types[6 * 3 + 4].JigyoBunrui, 5);
    EXPECT_EQ(+types[6 * 3 + 4].TaxRate, 500);
    // Securities of 1,000 yen without a rate: at the substitute rate 8 %
    // (position 2), x 20.
    EXPECT_EQ(+rates[2].HikazeiUriageYuuka, Yen(20000));
    // Local tax on imports is the amount with its tax (2,000 + 200), its
    // return likewise (250 + 50).
    EXPECT_EQ(+rates[0].YunyuShiireTiho, Yen(2200));
    EXPECT_EQ(+rates[0].YunyuHenkanTiho, Yen(300));
    // A reduced flag beside 10 % is 10 %; a line without a rate is at the
    // substitute rate (8 %), with its business category.
    EXPECT_EQ(+rates[0].KazeiUriageZeinuki, Yen(1000));
    EXPECT_EQ(+rates[1].KazeiUriageZeinuki, 0);
    EXPECT_EQ(+rates[2].KazeiUriageZeinuki, Yen(1000));
    EXPECT_EQ(+types[6 * 2 + 1].UriageZeikomi, Yen(1080));

    // The old-rate check reads only the sides inside the tax: the 5 % side
    // of the purchase without a category does not count, the 8 % line
    // without a rate is not one of a stated old rate either.
    int oldRates = -1;
    progress.HasOldRates(&oldRates);
    EXPECT_EQ(oldRates, 0);
}

TEST_F(AddTax, ChecksOnTheJournal)
{
    std::u8string books = u8"fiscal-year 2024-04-01 2025-03-31\ntax filing=1 main-business=6\n";
    books += kTaxAccounts;
    books +=
        u8R"b(
  entry 2024-04-10
    1110 1,100 / 4010 1,000 tax=100 cat=1 rate=10
  entry 2024-09-10
    5010 1,000 tax=100 cat=33 / 1110 1,100
  entry 2024-10-10
    5010 1,000 tax=80 cat=21 rate=8 / 1110 1,080
)b";
    // April to August: the sale without a business category stands for the
    // main category 6; no import, no old rate.
    Build(books, 4, 8);
    int32_t sixth = 0;
    EXPECT_EQ(progress.CountBusinessCategory(6, &sixth), 0);
    EXPECT_EQ(sixth, 1);
    EXPECT_EQ(progress.CountUndeterminedImport(), 0);
    int oldRates = -1;
    progress.HasOldRates(&oldRates);
    EXPECT_EQ(oldRates, 0);
    // The whole year: the undetermined import of September, the 8 % of October.
    MakeFindInfo(progress.condition, data, 4, 3);
    EXPECT_EQ(progress.CountUndeterminedImport(), 1);
    progress.HasOldRates(&oldRates);
    EXPECT_EQ(oldRates, 1);
}

TEST_F(AddTax, RefundTotalsOfACorporation)
{
    Build(
        u8R"b(
  fiscal-year 2024-04-01 2025-03-31
  kind 1
  tax filing=2
  account 1110 "現金" nature=0x80881001 side=debit
  account 1150 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 2130 "仮受消費税" nature=0x80484010 side=credit kind=core
  account 1300 "商品" nature=0x80881010 side=debit
  summary 50 "仕入高計" nature=0x40884400 side=debit members=5010
  summary 60 "販売費" nature=0x40882000 side=debit members=5110
  summary 61 "一般管理費" nature=0x40882000 side=debit members=5120
  summary 70 "営業外費用" nature=0x40844000 side=debit members=6120
  summary 80 "特別損失" nature=0x40440000 side=debit members=7110
  account 5010 "仕入高" nature=0x40884010 side=debit
  account 5110 "消耗品費" nature=0x40882010 side=debit
  account 5120 "旅費交通費" nature=0x40882020 side=debit
  account 6120 "雑損失" nature=0x40844000 side=debit
  account 7110 "固定資産除却損" nature=0x40440040 side=debit
  entry 2024-04-10
    1300 100,000 tax=10,000 cat=21 rate=10 / 1110 110,000
  entry 2024-05-10
    5010 50,000 tax=5,000 cat=21 rate=10 / 1110 55,000
  entry 2024-06-10
    5110 20,000 cat=24 / 1110 20,000
  entry 2024-07-10
    5120 30,000 tax=3,000 cat=21 rate=10 / 1110 33,000
  entry 2024-08-10
    6120 4,000 tax=400 cat=33 / 1110 4,400
  entry 2024-09-10
    7110 6,000 cat=30 / 1300 6,000
  entry 2024-10-10
    1110 2,200 / 5110 2,000 tax=200 cat=25 rate=10
  entry 2025-03-31 period=18
    5110 1,000 cat=30 / 1110 1,000
  asset A1 2024-06-01 i32@48=1 cur@368=300,000
  asset D1 2024-07-01 i32@48=9 cur@368=50,000
  asset OLD 2023-05-01 i32@48=1 cur@368=999
)b");
    consumptiontax::KanpuHojin totals;
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(progress.SumRefundCorporate(totals, data, settings), 1);
    // Balances: 商品 100,000 - 6,000 (its nature is a purchase nature) and
    // the purchases' summary 50,000; the later summary of selling and
    // general expenses (旅費 30,000) replaces the earlier (消耗品費 19,000).
    EXPECT_EQ(totals.ShohinShiire.Kessan, Yen(144000));
    EXPECT_EQ(totals.HanbaiIppan.Kessan, Yen(30000));
    EXPECT_EQ(totals.EigyogaiHiyou.Kessan, Yen(4000));
    EXPECT_EQ(totals.SonotaSoneki.Kessan, Yen(6000));
    // Journal: 商品 credited outside the tax (-6,000) in the entry whose
    // debit is a listed loss (+6,000); 24 and 30 count, 21 and 25 do not;
    // 33 counts towards both.
    EXPECT_EQ(totals.ShohinShiire.HikazeiBun, Yen(-6000));
    EXPECT_EQ(totals.HanbaiIppan.HikazeiBun, Yen(21000));
    EXPECT_EQ(totals.EigyogaiHiyou.HikazeiBun, Yen(4000));
    EXPECT_EQ(totals.EigyogaiHiyou.MikakuteiYunyu, Yen(4000));
    EXPECT_EQ(totals.SonotaSoneki.HikazeiBun, Yen(6000));
    // Assets of the year: the deferred asset apart.
    EXPECT_EQ(totals.KoteiShisan, Yen(300000));
    EXPECT_EQ(totals.KurinobeShisan, Yen(50000));
    // The working list: 商品, 消耗品費, 旅費交通費, 雑損失, 固定資産除却損 (no
    // summary account).
    EXPECT_EQ(progress.Accounts().size(), 5u);

    consumptiontax::KanpuKojin untouched;
    EXPECT_EQ(progress.SumRefundIndividual(untouched, data, settings), 1);
    EXPECT_EQ(untouched.JigyoShiire.Kessan, 0);
}

TEST_F(AddTax, YearEndAmountsOfAShortYear)
{
    // A year of six months: the year-end adjustment has its own column,
    // not the one after the sixth month.
    Build(
        u8R"b(
  fiscal-year 2024-04-01 2024-09-30
  kind 1
  mid-year 1
  tax filing=2
  account 1110 "現金" nature=0x80881001 side=debit
  summary 60 "販売費" nature=0x40882000 side=debit members=5110
  account 5110 "消耗品費" nature=0x40882010 side=debit
  entry 2024-05-10
    5110 2,000 / 1110 2,000
  entry 2024-09-30 period=18
    5110 1,000 / 1110 1,000
)b",
        4, 9);
    consumptiontax::KanpuHojin totals;
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(progress.SumRefundCorporate(totals, data, settings), 1);
    EXPECT_EQ(totals.HanbaiIppan.Kessan, Yen(3000));
}

TEST_F(AddTax, RefundTotalsOfAnIndividualByDepartment)
{
    Build(
        u8R"b(
  fiscal-year 2024-01-01 2024-12-31
  kind 3
  business-form 3
  tax filing=2
  department 0 "事業(本部)" class=1 income-kind=3
  department 1 "事業" class=1 income-kind=1
  department 2 "不動産" class=1 income-kind=3
  department 3 "共通" class=2
  account 1110 "現金" nature=0x80881001 side=debit
  account 5010 "仕入高" nature=0x20200000 side=debit
  account 5110 "消耗品費" nature=0x40882010 side=debit
  entry 2024-04-10
    5010 10,000 tax=1,000 cat=21 rate=10 dept=1 / 1110 11,000 dept=1
  entry 2024-05-10
    5010 20,000 cat=24 dept=2 / 1110 20,000 dept=2
  entry 2024-06-10
    5110 3,000 cat=30 dept=2 / 1110 3,000 dept=2
  entry 2024-07-10
    5110 4,000 cat=24 dept=3 / 1110 4,000 dept=3
  entry 2024-08-10
    5110 5,000 tax=500 cat=21 rate=10 / 1110 5,500
  entry 2024-09-10
    5110 1,000 cat=33 dept=1 / 1110 1,000 dept=1
  asset G1 2024-06-01 i32@48=1 cur@368=200,000 i16@528=1
  asset R1 2024-06-02 i32@48=1 cur@368=80,000 i16@528=2
  asset F1 2024-06-03 i32@48=1 cur@368=10,000 i16@528=3
)b",
        1, 12);
    consumptiontax::KanpuKojin totals;
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(progress.SumRefundIndividual(totals, data, settings), 1);
    // Department 0 (income kind, code 0, real estate) and department 1
    // (business) both belong to the business lines: the first rule that
    // holds chooses, never two lines.
    EXPECT_EQ(totals.JigyoShiire.Kessan, Yen(10000));
    EXPECT_EQ(totals.JigyoHitsuyou.Kessan, Yen(6000));
    EXPECT_EQ(totals.JigyoHitsuyou.HikazeiBun, Yen(1000));
    EXPECT_EQ(totals.JigyoHitsuyou.MikakuteiYunyu, Yen(1000));
    // Department 2 (real estate): expenses to real estate, purchases to the
    // other line; department 3 (common) to the other lines.
    EXPECT_EQ(totals.FudousanHitsuyou.Kessan, Yen(3000));
    EXPECT_EQ(totals.FudousanHitsuyou.HikazeiBun, Yen(3000));
    EXPECT_EQ(totals.SonotaShiire.Kessan, Yen(20000));
    EXPECT_EQ(totals.SonotaShiire.HikazeiBun, Yen(20000));
    EXPECT_EQ(totals.SonotaHitsuyou.Kessan, Yen(4000));
    EXPECT_EQ(totals.SonotaHitsuyou.HikazeiBun, Yen(4000));
    // Assets by income kind: general and farm to business.
    EXPECT_EQ(totals.JigyoKoteiShisan.Kessan, Yen(210000));
    EXPECT_EQ(totals.FudousanKoteiShisan.Kessan, Yen(80000));
    EXPECT_EQ(totals.SonotaKoteiShisan.Kessan, 0);
}

TEST_F(AddTax, EachPlainDepartmentAddsOnlyItsOwnAmounts)
{
    // Two plain departments, an expense booked to each: the balances of
    // each department add its own expense once, as the journal does
    // (1,000 + 300 in both columns).
    Build(
        u8R"b(
  fiscal-year 2024-01-01 2024-12-31
  kind 4
  business-form 3
  tax filing=2
  department 1 "甲"
  department 2 "乙"
  account 1110 "現金" nature=0x80881001 side=debit
  account 5110 "消耗品費" nature=0x40882010 side=debit
  entry 2024-04-10
    5110 1,000 cat=24 dept=1 / 1110 1,000 dept=1
  entry 2024-05-10
    5110 300 cat=24 dept=2 / 1110 300 dept=2
)b",
        1, 12);
    consumptiontax::KanpuKojin totals;
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(progress.SumRefundIndividual(totals, data, settings), 1);
    EXPECT_EQ(totals.SonotaHitsuyou.Kessan, Yen(1300));
    EXPECT_EQ(totals.SonotaHitsuyou.HikazeiBun, Yen(1300));
    EXPECT_EQ(totals.JigyoHitsuyou.Kessan, 0);
}

TEST_F(AddTax, AmountsOfNoDepartmentCountOnceBesideTheDepartments)
{
    // A department of business income, a common one, and lines booked under
    // code 0, which names no department: those lines' balances go where the
    // journal takes them, the line of a plain department, and every amount
    // is in one settlement amount and in its non-taxable part alike. The
    // business form is read from the record handed in, so one set of books
    // shows all three ways of taking such a line.
    Build(
        u8R"b(
  fiscal-year 2024-01-01 2024-12-31
  kind 3
  business-form 3
  tax filing=2
  department 1 "事業" class=1 income-kind=1
  department 2 "共通" class=2
  account 1110 "現金" nature=0x80881001 side=debit
  account 5010 "仕入高" nature=0x20200000 side=debit
  account 5110 "消耗品費" nature=0x40882010 side=debit
  entry 2024-04-10
    5110 1,000 cat=24 dept=1 / 1110 1,000 dept=1
  entry 2024-05-10
    5110 400 cat=24 dept=2 / 1110 400 dept=2
  entry 2024-06-10
    5010 2,000 cat=24 / 1110 2,000
  entry 2024-07-10
    5110 700 cat=24 / 1110 700
)b",
        1, 12);
    struct Case {
        const char* what;
        uint8_t businessForm;
        int64_t jigyoShiire, jigyoHitsuyou, fudousanHitsuyou, sonotaShiire, sonotaHitsuyou;
    };
    const Case cases[] = {
        // Everything to the business lines: 1,000 + 400 + 700 expenses.
        {"business only", 1, 2000, 2100, 0, 0, 0},
        // Expenses to real estate; a purchase has no line there.
        {"real estate only", 2, 0, 0, 2100, 0, 0},
        // Department 1 to business, the common one and code 0 to the other
        // lines: 400 + 700 expenses.
        {"mixed", 3, 0, 1000, 0, 2000, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StDATAINFO form = data;
        form.businessForm = c.businessForm;
        consumptiontax::KanpuKojin totals;
        StSHOHIZEIINFO settings{};
        ASSERT_EQ(progress.SumRefundIndividual(totals, form, settings), 1);
        const std::pair<const consumptiontax::KanpuAmounts*, int64_t> lines[] = {
            {&totals.JigyoShiire, c.jigyoShiire},           {&totals.JigyoHitsuyou, c.jigyoHitsuyou},
            {&totals.FudousanHitsuyou, c.fudousanHitsuyou}, {&totals.SonotaShiire, c.sonotaShiire},
            {&totals.SonotaHitsuyou, c.sonotaHitsuyou},
        };
        for (const auto& [line, yen] : lines) {
            EXPECT_EQ(line->Kessan, Yen(yen));
            EXPECT_EQ(line->HikazeiBun, Yen(yen));
        }
    }
}

TEST_F(AddTax, RealEstateOnlyHasNoPurchaseLines)
{
    Build(
        u8R"b(
  fiscal-year 2024-01-01 2024-12-31
  kind 3
  business-form 2
  tax filing=2
  account 1110 "現金" nature=0x80881001 side=debit
  account 5010 "仕入高" nature=0x20200000 side=debit
  account 5110 "修繕費" nature=0x40882010 side=debit
  entry 2024-04-10
    5010 7,000 cat=24 / 1110 7,000
  entry 2024-05-10
    5110 3,000 cat=24 / 1110 3,000
)b",
        1, 12);
    consumptiontax::KanpuKojin totals;
    StSHOHIZEIINFO settings{};
    ASSERT_EQ(progress.SumRefundIndividual(totals, data, settings), 1);
    EXPECT_EQ(totals.JigyoShiire.Kessan, 0);
    EXPECT_EQ(totals.SonotaShiire.Kessan, 0);
    EXPECT_EQ(totals.SonotaShiire.HikazeiBun, 0);
    EXPECT_EQ(totals.FudousanHitsuyou.Kessan, Yen(3000));
    EXPECT_EQ(totals.FudousanHitsuyou.HikazeiBun, Yen(3000));
}

}  // namespace

namespace {

// Totals that cannot be made answer 0, so that the run writes no file of
// zeros: a store lost after the run began.
TEST_F(AddTax, TotalsThatCannotBeMadeAnswerZero)
{
    BuildThenLoseTheStore();
    EXPECT_EQ(progress.Aggregate(rates, types, 1000), 0);
    consumptiontax::KanpuHojin corporate;
    StSHOHIZEIINFO settings{};
    EXPECT_EQ(progress.SumRefundCorporate(corporate, data, settings), 0);
    data.kind = 3;
    consumptiontax::KanpuKojin individual;
    EXPECT_EQ(progress.SumRefundIndividual(individual, data, settings), 0);
}

// Checks that cannot be made answer the core's code, never "none found",
// and leave what they would have told alone.
TEST_F(AddTax, ChecksThatCannotBeMadeAnswerTheCoresCode)
{
    BuildThenLoseTheStore();
    EXPECT_EQ(progress.CountUndeterminedImport(), -1000);
    int oldRates = -1;
    EXPECT_EQ(progress.HasOldRates(&oldRates), -1000);
    EXPECT_EQ(oldRates, -1);
}

}  // namespace

}  // namespace add_tax_test
