// General-ledger and journal walks over the fixture, and the condition
// chains they take.
#include <gtest/gtest.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store_access.h>
#include <win32/memory.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "fixture.h"

namespace ledger_lines_test {

using fixture::Yen;

namespace {

using fixture::Attach;

StFINDINFO Entry(int32_t item, int16_t comparison, int32_t value, int16_t link, int16_t side = 0,
                 int16_t width = 3)
{
    StFINDINFO entry = fixture::Find(item, comparison, width, value, link);
    entry.side = side;
    return entry;
}

struct LedgerLine {
    int32_t entry, line, date;
    uint8_t side, shape;
    bool operator==(const LedgerLine&) const = default;
};

StMOTOCHOHYOJIINFO Display(int32_t code, int32_t first = 20240701, int32_t last = 20250630)
{
    StMOTOCHOHYOJIINFO display{};
    display.code = code;
    display.firstDate = first;
    display.lastDate = last;
    return display;
}

std::vector<LedgerLine> Ledger(int32_t code, const StFINDINFO* condition, int32_t first = 20240701,
                               int32_t last = 20250630)
{
    ClRuleMotocho rule;
    Attach(rule);
    StMOTOCHOHYOJIINFO display = Display(code, first, last);
    StORDERINFO order{};
    EXPECT_EQ(rule.MoveReady(condition, &order, &display, 0), 0);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetCount(condition, &display, &count, 0), 0);
    EXPECT_EQ(rule.SetMovePos(0), 0);
    std::vector<LedgerLine> lines;
    StMOTOCHOINFO line{};
    for (int32_t result = rule.MoveFirst(&line); result == 0; result = rule.MoveNext(&line))
        lines.push_back(
            {line.line.entryNo, line.line.lineNo, line.line.date, line.ledgerSide, line.line.shape});
    EXPECT_EQ(lines.size(), count);
    EXPECT_EQ(rule.MoveNext(&line), ledgerheart::kEndOfData);
    EXPECT_EQ(rule.MoveNext(&line), ledgerheart::kEndOfData);  // a finished walk stays finished
    rule.MoveFinish();
    return lines;
}

uint32_t Count(const StFINDINFO* condition)
{
    ClRuleShiwake rule;
    Attach(rule);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSwkCount(condition, nullptr, &count), 0);
    return count;
}

}  // namespace

class LedgerLines : public fixture::BooksTest {};

TEST_F(LedgerLines, MainCodeTakesTheSubAccountsInDateOrder)
{
    StFINDINFO notMidYear = Entry(17, 2, 15, 0);
    // July: Ａ銀行 debit; year-end transfer Ｂ銀行 debit / Ａ銀行 credit: both sides.
    EXPECT_EQ(Ledger(11000000, &notMidYear),
              (std::vector<LedgerLine>{{1, 1, 20240710, 2, 0x11}, {4, 1, 20250630, 3, 0x11}}));
    EXPECT_EQ(Ledger(11000001, &notMidYear),
              (std::vector<LedgerLine>{{1, 1, 20240710, 2, 0x11}, {4, 1, 20250630, 1, 0x11}}));
    // 現金: August credit, January compound entry with both sides several (0x22).
    EXPECT_EQ(Ledger(10000000, &notMidYear), (std::vector<LedgerLine>{{2, 1, 20240805, 1, 0x11},
                                                                      {5, 1, 20250115, 2, 0x22},
                                                                      {5, 2, 20250115, 1, 0x22},
                                                                      {6, 1, 20250301, 1, 0x11}}));
}

TEST_F(LedgerLines, AccountsInCodeOrderGetTheLinesTheyGetAlone)
{
    // Every main account with lines, the suspense ones among them; from the
    // second one on they are read from one pass over the journal.
    const int32_t codes[] = {10000000, 11000000, 12000000, 20000000, 21000000, 40000000, 50000000, 51000000};
    StFINDINFO notMidYear = Entry(17, 2, 15, 0);
    const StFINDINFO* conditions[] = {&notMidYear, nullptr};
    for (const StFINDINFO* condition : conditions) {
        SCOPED_TRACE(condition != nullptr ? "without month 15" : "every line");
        std::vector<std::vector<LedgerLine>> alone;
        for (int32_t code : codes) {
            layer::CloseLedgerStores();
            alone.push_back(Ledger(code, condition));
        }
        layer::CloseLedgerStores();
        for (size_t i = 0; i < std::size(codes); ++i) {
            SCOPED_TRACE(codes[i]);
            EXPECT_EQ(Ledger(codes[i], condition), alone[i]);
        }
    }
}

TEST_F(LedgerLines, WithoutRoomForThePassEachAccountIsSearchedForAlone)
{
    StFINDINFO notMidYear = Entry(17, 2, 15, 0);
    std::vector<LedgerLine> cash = Ledger(10000000, &notMidYear);
    std::vector<LedgerLine> bank = Ledger(11000000, &notMidYear);
    layer::CloseLedgerStores();
    std::string tmp = std::getenv("TMPDIR");
    ::setenv("TMPDIR", (env_.root() / "missing").c_str(), 1);
    EXPECT_EQ(Ledger(10000000, &notMidYear), cash);
    EXPECT_EQ(Ledger(11000000, &notMidYear), bank) << "the pass had no temporary file";
    ::setenv("TMPDIR", tmp.c_str(), 1);
}

TEST_F(LedgerLines, AWalkOvertakenByALaterAccountGoesOnByItself)
{
    StFINDINFO notMidYear = Entry(17, 2, 15, 0);
    Ledger(10000000, &notMidYear);
    ClRuleMotocho bank;
    Attach(bank);
    StMOTOCHOHYOJIINFO display = Display(11000000);
    ASSERT_EQ(bank.MoveReady(&notMidYear, nullptr, &display, 0), 0);
    StMOTOCHOINFO line{};
    ASSERT_EQ(bank.MoveFirst(&line), 0);
    EXPECT_EQ(+line.line.entryNo, 1);
    // A later account takes the pass while the bank's ledger is half read.
    EXPECT_EQ(Ledger(12000000, &notMidYear).size(), 3u);
    ASSERT_EQ(bank.MoveNext(&line), 0);
    EXPECT_EQ(+line.line.entryNo, 4);
    EXPECT_EQ(+line.ledgerSide, 3);
    EXPECT_EQ(bank.MoveNext(&line), ledgerheart::kEndOfData);
    // Back to an earlier account, and to the start of a walk.
    EXPECT_EQ(Ledger(11000000, &notMidYear),
              (std::vector<LedgerLine>{{1, 1, 20240710, 2, 0x11}, {4, 1, 20250630, 3, 0x11}}));
    ASSERT_EQ(bank.MoveFirst(&line), 0);
    EXPECT_EQ(+line.line.entryNo, 1);
}

TEST_F(LedgerLines, SuspenseLedgersReceiveTheLinesWhoseTaxTheyHold)
{
    EXPECT_EQ(Ledger(21000000, nullptr),
              (std::vector<LedgerLine>{{1, 1, 20240710, 1, 0x11}, {5, 1, 20250115, 1, 0x22}}));
    EXPECT_EQ(Ledger(12000000, nullptr),
              (std::vector<LedgerLine>{
                  {2, 1, 20240805, 2, 0x11}, {5, 2, 20250115, 2, 0x22}, {6, 1, 20250301, 2, 0x11}}));
}

// The implicit tax is summed on the first main posting account of each
// suspense nature; its sub-accounts and a second account of the nature hold
// only the lines that name them, searched for alone or read from the pass.
TEST(SuspenseLedgers, OnlyTheSummedSuspenseAccountReceivesTaxLines)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "仮払"
  fiscal-year 2024-07-01 2025-06-30
  account 1000 "現金" nature=0x80881010 side=debit
  account 1200 "仮払消費税" nature=0x80880810 side=debit kind=core
  account 1200.1 "輸入分"
  account 1300 "仮払消費税旧" nature=0x80880810 side=debit
  account 5000 "消耗品費" nature=0x40882010 side=debit
  entry 2024-08-05
    5000 20000 tax=2000 cat=21 rate=10 / 1000 22000 "消耗品"
  entry 2024-09-10
    1200.1 500 / 1000 500 "輸入消費税"
)");
    const std::vector<LedgerLine> main = {{1, 1, 20240805, 2, 0x11}, {2, 1, 20240910, 2, 0x11}};
    const std::vector<LedgerLine> sub = {{2, 1, 20240910, 2, 0x11}};
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "in code order");
        if (alone) layer::CloseLedgerStores();
        EXPECT_EQ(Ledger(12000000, nullptr), main);
        if (alone) layer::CloseLedgerStores();
        EXPECT_EQ(Ledger(12000001, nullptr), sub);
        if (alone) layer::CloseLedgerStores();
        EXPECT_EQ(Ledger(13000000, nullptr), std::vector<LedgerLine>{});
        layer::CloseLedgerStores();
    }
}

TEST_F(LedgerLines, MidYearMonthIsLeftOutAndDatesBoundTheLedger)
{
    StFINDINFO notMidYear = Entry(17, 2, 15, 0);
    EXPECT_EQ(Ledger(51000000, &notMidYear).size(), 0u);
    EXPECT_EQ(Ledger(51000000, nullptr).size(), 1u);
    EXPECT_EQ(Ledger(10000000, nullptr, 20250101, 20250131).size(), 2u);
}

TEST_F(LedgerLines, LineRecordCarriesAmountsCodesAndTexts)
{
    ClRuleMotocho rule;
    Attach(rule);
    StMOTOCHOHYOJIINFO display = Display(40000000, 20240701, 20240731);
    ASSERT_EQ(rule.MoveReady(nullptr, nullptr, &display, 0), 0);
    StMOTOCHOINFO line{};
    ASSERT_EQ(rule.MoveFirst(&line), 0);
    EXPECT_EQ(+line.line.serial, 1);
    EXPECT_EQ(+line.line.voucherNo, 1);
    EXPECT_EQ(+line.line.debitCode, 11000001);
    EXPECT_EQ(+line.line.debitAmount, Yen(110000));
    EXPECT_EQ(+line.line.creditCode, 40000000);
    EXPECT_EQ(+line.line.creditDept, 2);
    EXPECT_EQ(+line.line.creditAmount, Yen(100000));
    EXPECT_EQ(+line.line.creditTax, Yen(10000));
    EXPECT_EQ(+line.line.creditCategory, 1);
    EXPECT_EQ(std::string(line.line.description), "7月分事業収益");
    EXPECT_EQ(+line.ledgerSide, 1);
    // Ready again without finishing: the walk restarts.
    ASSERT_EQ(rule.MoveReady(nullptr, nullptr, &display, 0), 0);
    ASSERT_EQ(rule.MoveNext(&line), 0);
    EXPECT_EQ(+line.line.entryNo, 1);
    EXPECT_EQ(rule.MoveReady(nullptr, nullptr, nullptr, 0), ledgerheart::kBadArgument);
    EXPECT_EQ(rule.MoveNext(&line), ledgerheart::kNotReady);
}

TEST_F(LedgerLines, JournalWalkOfOneEntry)
{
    ClRuleShiwake rule;
    Attach(rule);
    StFINDINFO entry = Entry(6, 1, 5, 0);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSwkCount(&entry, nullptr, &count), 0);  // before MoveReady
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(rule.MoveReady(&entry, nullptr, nullptr, 2), 0);
    StSWKTINFO line{};
    ASSERT_EQ(rule.MoveFirst(&line), 0);
    EXPECT_EQ(+line.lineNo, 1);
    EXPECT_EQ(+line.debitCode, 10000000);
    ASSERT_EQ(rule.MoveNext(&line), 0);
    EXPECT_EQ(+line.lineNo, 2);
    EXPECT_EQ(+line.debitTax, Yen(1000));
    EXPECT_EQ(rule.MoveNext(&line), ledgerheart::kEndOfData);
    EXPECT_EQ(rule.MoveFinish(), 0);
    EXPECT_EQ(rule.MoveNext(&line), ledgerheart::kNotReady);
}

TEST_F(LedgerLines, ConditionChainsBindAndBeforeOr)
{
    EXPECT_EQ(Count(nullptr), 7u);
    // debit category 21, or (credit category 1 and month index 7): and binds
    // first, so August, both January lines and March count (4); left to
    // right it would be the two January lines only.
    StFINDINFO chain[3] = {Entry(3, 1, 21, 2, 1), Entry(3, 1, 1, 1, 2), Entry(17, 1, 7, 0, 0, 2)};
    EXPECT_EQ(Count(chain), 4u);
    // A link other than 1 or 2 (11 here) ends the chain.
    StFINDINFO ended[2] = {Entry(17, 1, 1, 11, 0, 2), Entry(17, 1, 2, 0, 0, 2)};
    EXPECT_EQ(Count(ended), 1u);
    // Month range 2-9 with the year-end adjustment or'ed in, as the month condition is built.
    StFINDINFO months[3] = {Entry(17, 4, 2, 1, 0, 2), Entry(17, 6, 9, 2, 0, 2), Entry(17, 1, 18, 0, 0, 2)};
    EXPECT_EQ(Count(months), 5u);
    // An item a journal line does not carry (nature) is false.
    StFINDINFO nature = Entry(16, 1, 0, 0, 0, 19);
    EXPECT_EQ(Count(&nature), 0u);
}

TEST_F(LedgerLines, NestedChainsAndBadChains)
{
    StFINDINFO inner[2] = {Entry(3, 4, 21, 1, 1), Entry(3, 6, 21, 0, 1)};
    layer::ScopedPtr32 handle(inner);
    StFINDINFO month = Entry(17, 6, 7, 0, 0, 2);
    layer::ScopedPtr32 monthHandle(&month);
    StFINDINFO outer[2] = {Entry(999, 1, 0, 1), Entry(999, 1, 0, 0)};
    outer[0].nested = handle.value();
    outer[1].nested = monthHandle.value();
    StFINDINFO copy[2];
    std::memcpy(copy, outer, sizeof copy);
    EXPECT_EQ(Count(outer), 2u);                          // August and January's second line
    EXPECT_EQ(std::memcmp(copy, outer, sizeof copy), 0);  // the caller's record is not written

    ClRuleShiwake rule;
    Attach(rule);
    uint32_t count = 0;
    StFINDINFO badComparison = Entry(17, 3, 1, 0);
    EXPECT_EQ(rule.GetSwkCount(&badComparison, nullptr, &count), ledgerheart::kBadArgument);
    StFINDINFO badWidth = Entry(17, 1, 1, 0, 0, 7);
    EXPECT_EQ(rule.MoveReady(&badWidth, nullptr, nullptr, 2), ledgerheart::kBadArgument);
    StFINDINFO dangling = Entry(999, 1, 0, 0);
    dangling.nested = 0xFFFFFF;
    EXPECT_EQ(rule.GetSwkCount(&dangling, nullptr, &count), ledgerheart::kBadArgument);
}

TEST_F(LedgerLines, TaxRateAndBusinessCategoryChecks)
{
    ClRuleShiwake rule;
    Attach(rule);
    int32_t mask = -1;
    EXPECT_EQ(rule.CheckExistSwkByZeiRate(nullptr, &mask, 3), 0);
    EXPECT_EQ(mask, 16 | 8);  // 10 % and the reduced 8 %
    StFINDINFO july = Entry(17, 1, 1, 0, 0, 2);
    EXPECT_EQ(rule.CheckExistSwkByZeiRate(&july, &mask, 3), 0);
    EXPECT_EQ(mask, 16);
    int32_t lines = -1;
    EXPECT_EQ(rule.CheckExistSwkByJigyoBunrui(nullptr, 2, &lines), 0);
    EXPECT_EQ(lines, 1);  // only July's sales side names category 2
    EXPECT_EQ(rule.CheckExistSwkByJigyoBunrui(nullptr, 1, &lines), 0);
    EXPECT_EQ(lines, 0);  // January's sales side has none and the data set no main category
}

// The business-category check counts lines: one whose two sides both name
// sales-type categories of the business counts once, a side without a
// business of its own stands for the main category 5, and the month
// condition holds on either side.
TEST(JournalChecks, ALineCountsOnceWhenBothSidesNameTheBusiness)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "事業区分"
  fiscal-year 2024-04-01 2025-03-31
  tax filing=1 main-business=5
  account 1000 "現金" nature=0x80881010 side=debit
  account 4000 "売上高" nature=0x40888010 side=credit
  account 4100 "受取利息" nature=0x40848010 side=credit
  entry 2024-04-10
    4000 1,000 tax=100 cat=6 rate=10 business=3 / 4000 1,000 tax=100 cat=1 rate=10 business=3
  entry 2024-05-10
    1000 1,100 / 4000 1,000 tax=100 cat=1 rate=10 business=3
  entry 2024-05-20
    1000 1,000 / 4100 1,000 cat=3
  entry 2024-06-10
    1000 2,200 / 4000 2,000 tax=200 cat=1 rate=10 business=3
)");
    struct Case {
        const char* what;
        std::vector<StFINDINFO> months;
        int32_t business, lines;
    };
    const std::vector<Case> cases = {
        {"both sides of April's line, May's credit side", {Entry(17, 6, 2, 0)}, 3, 2},
        {"June as well", {}, 3, 3},
        {"the interest without a business of its own", {Entry(17, 6, 2, 0)}, 5, 1},
        {"no line of business 6", {}, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClRuleShiwake rule;
        Attach(rule);
        int32_t lines = -1;
        EXPECT_EQ(
            rule.CheckExistSwkByJigyoBunrui(c.months.empty() ? nullptr : c.months.data(), c.business, &lines),
            0);
        EXPECT_EQ(lines, c.lines);
    }
}

// The consumption-tax export's two nested queries, built as it builds them:
// the outer entries carry only the item 999, the inner chain and the link,
// no comparison and no width.
TEST(NestedConditions, OuterEntriesNeedNoComparisonOrWidth)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "輸入"
  fiscal-year 2024-04-01 2025-03-31
  tax filing=2
  account 1000 "現金" nature=0x80881010 side=debit
  account 4000 "売上高" nature=0x40888010 side=credit
  account 5000 "仕入高" nature=0x40884010 side=debit
  account 5100 "消耗品費" nature=0x40882010 side=debit
  entry 2024-04-10
    5000 1,000 tax=100 cat=33 / 1000 1,100
  entry 2024-05-10
    1000 2,200 / 5000 2,000 tax=200 cat=35
  entry 2024-05-20
    5000 3,000 tax=300 cat=21 rate=10 / 5100 3,000 tax=300 cat=22 rate=10
  entry 2024-06-10
    5000 4,000 cat=24 / 1000 4,000
  entry 2024-07-10
    1000 5,500 / 4000 5,000 tax=500 cat=1 rate=10
  entry 2024-08-10
    5000 6,000 cat=30 / 1000 6,000
  entry 2025-03-31 period=18
    5000 1,000 tax=100 cat=37 / 1000 1,100
)");
    auto category = [](int16_t side, int16_t comparison, int32_t value, int16_t link) {
        return Entry(3, comparison, value, link, side);
    };
    // Undetermined imports: a side's category from 31 to 37.
    StFINDINFO imports[4] = {category(1, 4, 31, 1), category(1, 6, 37, 2), category(2, 4, 31, 1),
                             category(2, 6, 37, 0)};
    // The refund walk: a side below 21, at 24, or from 30 (the third entry
    // has purchase categories on both sides and is left out).
    StFINDINFO refund[6] = {category(1, 5, 21, 2), category(1, 1, 24, 2), category(1, 4, 30, 2),
                            category(2, 5, 21, 2), category(2, 1, 24, 2), category(2, 4, 30, 0)};
    StFINDINFO wholeYear[3] = {Entry(17, 4, 1, 1, 0, 2), Entry(17, 6, 12, 2, 0, 2),
                               Entry(17, 1, 18, 0, 0, 2)};
    StFINDINFO twoMonths[2] = {Entry(17, 4, 1, 1, 0, 2), Entry(17, 6, 2, 0, 0, 2)};
    layer::ScopedPtr32 importsHandle(imports), refundHandle(refund);
    layer::ScopedPtr32 wholeYearHandle(wholeYear), twoMonthsHandle(twoMonths);
    auto nested = [](const layer::ScopedPtr32& inner, const layer::ScopedPtr32& months) {
        std::array<StFINDINFO, 2> outer{};
        outer[0].item = 999;
        outer[0].nested = inner.value();
        outer[0].link = 1;
        outer[1].item = 999;
        outer[1].nested = months.value();
        return outer;
    };
    EXPECT_EQ(Count(nested(importsHandle, wholeYearHandle).data()), 3u);
    EXPECT_EQ(Count(nested(importsHandle, twoMonthsHandle).data()), 2u);
    EXPECT_EQ(Count(nested(refundHandle, twoMonthsHandle).data()), 2u);
    auto refundYear = nested(refundHandle, wholeYearHandle);
    EXPECT_EQ(Count(refundYear.data()), 6u);

    ClRuleShiwake rule;
    Attach(rule);
    ASSERT_EQ(rule.MoveReady(refundYear.data(), nullptr, nullptr, 4), 0);
    std::vector<int32_t> entries;
    StSWKTINFO line{};
    while (rule.MoveNext(&line) == 0) entries.push_back(line.entryNo);
    EXPECT_EQ(entries, (std::vector<int32_t>{1, 2, 4, 5, 6, 7}));

    // An entry always true (item 0) needs neither; a comparing entry still does.
    StFINDINFO always[2] = {StFINDINFO{}, Entry(17, 6, 2, 0, 0, 2)};
    always[0].link = 1;
    EXPECT_EQ(Count(always), 3u);
    StFINDINFO unset{};
    unset.item = 17;
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSwkCount(&unset, nullptr, &count), ledgerheart::kBadArgument);
}

}  // namespace ledger_lines_test
