// The collection over small books: the line codes given by row number, the
// income of the other kinds fetched by business form, and the failures
// that end the run.
#include <gtest/gtest.h>

#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/records.h>
#include <testsupport/temp_env.h>
#include <testsupport/yen.h>

#include <string>

#include "list_of_items.h"
#include "saved_layouts.h"

using namespace incometax::statement;
using testsupport::Yen;

namespace {

// Sales of each kind: general 1,000, real estate 300, farm 200 yen; the
// income rows before the deduction sum them up (rows 43, 21 and 46). Rows
// 1 and 24 carry codes of their own so that the new codes show.
std::u8string Books(int kind, int form, const char8_t* more = u8"")
{
    // Builds the script that BuildBooks reads. The first argument only chooses the kind line: 4
    // writes 4 and any other value writes 3; callers pass the return type there. The form becomes
    // a single digit character, so it must be 0 to 9.
    std::u8string text =
        u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "山田 太郎"
  fiscal-year 2024-01-01 2024-12-31
  kind )" +
        std::u8string(kind == 4 ? u8"4" : u8"3") + u8"\n  business-form " +
        std::u8string(1, static_cast<char8_t>(u8'0' + form)) +
        u8R"(
  account 1110 "現金" nature=0x80881010 side=debit
  account 4010 "売上高" nature=0x40888010 side=credit
  account 4110 "賃貸料" nature=0x40888010 side=credit
  account 4210 "販売金額" nature=0x40888010 side=credit
  entry 2024-03-01
    1110 1,000 / 4010 1,000
  entry 2024-03-02
    1110 300 / 4110 300
  entry 2024-03-03
    1110 200 / 4210 200
  statement-lines default
  statement-line blue general pl 1 "売上" code=1 accounts=4010 monthly=sales
  statement-line blue real-estate pl 1 "賃貸料" code=7 accounts=4110
  statement-line blue farm pl 1 "販売金額" code=1 accounts=4210
  statement-line blue general liabilities 24 "所得" code=5 formula=+p43
  statement-line blue real-estate liabilities 24 "所得" code=5 formula=+p21
  statement-line blue farm liabilities 24 "所得" code=5 formula=+p46
  statement-line white general pl 37 "専従者控除" code=37
  statement-line white real-estate pl 19 "専従者控除" code=19
  statement-accounts white general pl 1 accounts=4010
  saved ippan 1 size=542 cur@534=77
)";
    // `more` is appended after the closing blank line; by default nothing is added.
    return text + more;
}

// LinkStores wires the collector to this fixture's public stores, so a run writes its results
// here. Because cases loop over Collect, every call starts from Reset.
class Collection : public ::testing::Test {
protected:
    // Resetting at teardown frees the saved buffers and closes the stores even when an assertion
    // has ended the test midway.
    void TearDown() override { Reset(); }
    void Reset()
    {
        // The saved buffers are freed, the lines cleared and both records zeroed before the stores
        // close. This way nothing from an earlier case leaks into the next BuildBooks.
        FreeSavedData(general, realEstate, farm);
        statementLines.Clear();
        monthly = {};
        incomeBeforeDeduction = {};
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    // Returns the collector's result, which the tests expect as 1 on success and 0 on failure, or
    // -1 when the books leave no data set selected.
    int Collect(const std::u8string& books, int16_t kind)
    {
        Reset();
        testsupport::BuildBooks(env, books);
        const StDATAINFO* selected = core::DataSetList()->GetSelectedInfo();
        EXPECT_NE(selected, nullptr);
        if (selected == nullptr) return -1;
        // The selected info is copied into the fixture, so the pointer handed to CollectStatements
        // stays valid for the whole run.
        dataSet = *selected;
        ClaListofItems collector;
        LinkStores(collector, *this);
        return collector.CollectStatements(&dataSet, kind);
    }
    // Linear search for the first line of the given statement with that row number; returns
    // nullptr when there is none.
    const StAOSUMINFO* Line(StatementKind statement, int32_t row) const
    {
        for (size_t i = 0; i < statementLines.Size(); ++i)
            if (statementLines.KindAt(i) == statement && statementLines.At(i).rowNo == row)
                return &statementLines.At(i);
        return nullptr;
    }
    // Reads the 8-byte figure at offset 534 of the general saved buffer 0. The script's `saved
    // ippan 1 size=542 cur@534=77` plants 77 there, and 534 + 8 = 542, so it fills the last eight
    // bytes.
    int64_t RealEstateFigure() const { return testsupport::ValueAt<int64_t>(general.buffers[0], 534); }

    testsupport::LedgoraEnv env;
    StDATAINFO dataSet{};

public:
    // The stores of a run, as the application object keeps them.
    StatementLineList statementLines;
    StAOSUMINFO_TSUKIBETSU monthly{};
    StAOSIROSAVEINFO_IPPAN general{};
    StAOSIROSAVEINFO_FUDOUSAN realEstate{};
    StAOSIROSAVEINFO_NOUGYOU farm{};
    StKOUJOMAEINFO incomeBeforeDeduction{};
};

}  // namespace

// Blue row 1 of the profit and loss becomes 101 for general, other income and farm, but real
// estate keeps its own code 7. Liabilities row 24 becomes 999 for every blue kind. White deduction
// rows 37 (general) and 19 (real estate) become 998. The other rows keep the code they were given.
TEST_F(Collection, LineCodesGivenByRowNumber)
{
    using K = StatementKind;
    const struct {
        const char* label;
        int returnType;
        int16_t kind;
        K statement;
        int32_t row, code;
    } cases[] = {
        {"blue general sales", 3, 1, K::ProfitAndLoss, 1, 101},
        {"blue other income sales", 3, 2, K::ProfitAndLoss, 1, 101},
        {"blue farm sales", 3, 4, K::ProfitAndLoss, 1, 101},
        {"blue real estate keeps its first code", 3, 3, K::ProfitAndLoss, 1, 7},
        {"blue general income line", 3, 1, K::LiabilitiesAndCapital, 24, 999},
        {"blue real-estate income line", 3, 3, K::LiabilitiesAndCapital, 24, 999},
        {"blue farm income line", 3, 4, K::LiabilitiesAndCapital, 24, 999},
        {"assets row 24 keeps its code", 3, 1, K::Assets, 24, 224},
        {"white general deduction", 4, 1, K::ProfitAndLoss, 37, 998},
        {"white general first line keeps its code", 4, 1, K::ProfitAndLoss, 1, 1},
        {"white real-estate deduction", 4, 3, K::ProfitAndLoss, 19, 998},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // ASSERT inside the loop ends the whole test at the first failing case, not only that
        // case; every case uses business form 6.
        ASSERT_EQ(Collect(Books(c.returnType, 6), c.kind), 1);
        const StAOSUMINFO* line = Line(c.statement, c.row);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->lineCode, c.code);
    }
}

// A blue general run walks 43 + 24 + 24 + 26 = 117 lines, ending with manufacturing cost. Real
// estate drops the cost (69 lines), and a white return keeps its 38 profit-and-loss lines only.
TEST_F(Collection, StatementsOfEachKindInWalkOrder)
{
    ASSERT_EQ(Collect(Books(3, 6), 1), 1);
    // Profit and loss 43, assets 24, liabilities 24, cost 26.
    EXPECT_EQ(statementLines.Size(), 43u + 24 + 24 + 26);
    EXPECT_EQ(statementLines.KindAt(0), StatementKind::ProfitAndLoss);
    EXPECT_EQ(statementLines.KindAt(statementLines.Size() - 1), StatementKind::ManufacturingCost);
    // Row 43 sums the 1,000 of sales posted on 2024-03-01, and the monthly record places them at
    // index 2, which is March in a year starting in January.
    EXPECT_EQ(statementLines.FindProfitAndLossRow(43)->closing, Yen(1000));
    EXPECT_EQ(monthly.sales[2], Yen(1000)) << "March";
    ASSERT_EQ(Collect(Books(3, 6), 3), 1);
    EXPECT_EQ(statementLines.Size(), 21u + 24 + 24) << "no manufacturing cost for real estate";
    ASSERT_EQ(Collect(Books(4, 6), 1), 1);
    EXPECT_EQ(statementLines.Size(), 38u) << "a white return: its profit and loss only";
}

// The business form decides which other kinds' incomes are fetched, and the collecting kind's own
// income is never filled in. For example, form 6 with kind 1 replaces the saved 77 by real-estate
// income 300 and sets farm to 200. Kind 3 leaves 77 under every form.
TEST_F(Collection, IncomeOfOtherKindsByBusinessForm)
{
    // Real-estate income 300 replaces the saved figure 77; farm 200 and
    // general 1,000 fill the record of incomes before the deduction.
    const struct {
        int form;
        int16_t kind;
        int64_t realEstate, general, farm;
    } cases[] = {
        {1, 1, 77, 0, 0}, {3, 1, 300, 0, 0},   {4, 1, 77, 0, 200},  {6, 1, 300, 0, 200},
        {2, 1, 77, 0, 0}, {5, 1, 77, 0, 0},    {6, 2, 300, 0, 200}, {3, 3, 77, 0, 0},
        {6, 3, 77, 0, 0}, {4, 4, 77, 1000, 0}, {5, 4, 300, 0, 0},   {6, 4, 300, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + " kind " + std::to_string(c.kind));
        // Every case uses a blue return; only the form and the collecting kind change.
        ASSERT_EQ(Collect(Books(3, c.form), c.kind), 1);
        EXPECT_EQ(RealEstateFigure(), Yen(c.realEstate));
        EXPECT_EQ(incomeBeforeDeduction.general, Yen(c.general));
        EXPECT_EQ(incomeBeforeDeduction.farm, Yen(c.farm));
    }
}

TEST_F(Collection, EmptyStatementsAreNoFailure)
{
    // Books without statement lines: every walk is empty.
    std::u8string books =
        u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1\n"
        u8"fiscal-year 2024-01-01 2024-12-31\nkind 3\nbusiness-form 6\n";
    EXPECT_EQ(Collect(books, 1), 1);
    EXPECT_EQ(statementLines.Size(), 0u);
    // Buffer 6 being set shows that the saved data were loaded even though no line was collected.
    EXPECT_NE(general.buffers[6], nullptr) << "the saved data are read all the same";
}

// Expected to return 0: a corporation's books, a white return collected as farm, and an income
// kind of 5.
TEST_F(Collection, NoSoleProprietorsBooksOrNoStoreFail)
{
    const struct {
        const char* label;
        const char8_t* kindLine;
        int16_t incomeKind;
    } cases[] = {
        {"a corporation", u8"kind 1\n", 1},
        {"white farm", u8"kind 4\n", 4},
        {"kind outside 1-4", u8"kind 3\n", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::u8string books =
            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1\n"
            u8"fiscal-year 2024-01-01 2024-12-31\nbusiness-form 6\n";
        EXPECT_EQ(Collect(books + c.kindLine, c.incomeKind), 0);
    }
    // The data set's store is gone: the saved read fails.
    Reset();
    testsupport::BuildBooks(env, Books(3, 1));
    dataSet = *core::DataSetList()->GetSelectedInfo();
    // The stores are closed first so that the data set's files can be removed.
    layer::CloseLedgerStores();
    // Removing every file in the data folder whose name starts with "ds-" takes away the data
    // set's store, so the saved read inside CollectStatements fails.
    for (const auto& entry : std::filesystem::directory_iterator(env.data()))
        if (entry.path().filename().string().starts_with("ds-")) std::filesystem::remove(entry.path());
    ClaListofItems collector;
    LinkStores(collector, *this);
    EXPECT_EQ(collector.CollectStatements(&dataSet, 1), 0);
}
