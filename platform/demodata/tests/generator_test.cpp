// Generated books are the same for the same seed, and the plain-text journal
// written beside them balances each account to the core's own sums; the
// generator's options give books with the stated shares that balance.
#include <demodata/builder.h>
#include <demodata/generator.h>
#include <gtest/gtest.h>
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/save_classes.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/statement_rules.h>
#include <ledgerheart/store_access.h>
#include <ledgerheart/tax_rule.h>
#include <win32/memory.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include <testsupport/books.h>
#include <testsupport/records.h>
#include <testsupport/temp_env.h>

namespace {

using testsupport::Attach;
using testsupport::Find;
using testsupport::ValueAt;

// Balance (debit positive) per account number from the journal text.
std::map<int64_t, int64_t> JournalBalances(const std::string& text)
{
    std::map<int64_t, int64_t> balances;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(":A");
        if (line.rfind("    ", 0) != 0 || colon == std::string::npos) continue;
        std::istringstream fields(line.substr(colon + 2));
        int64_t account = 0, yen = 0;
        fields >> account >> yen;
        balances[account] += yen;
    }
    return balances;
}

}  // namespace

TEST(Generator, SameSeedSameBooksAndTheJournalAgreesWithTheSums)
{
    testsupport::LedgoraEnv env;
    auto first = env.root() / "first.ledger";
    auto second = env.root() / "second.ledger";
    demodata::Generate({500, 12, 42, env.data(), first});
    demodata::Generate({500, 12, 42, env.root() / "again", second});
    std::string journal = testsupport::ReadFileBytes(first);
    EXPECT_EQ(journal, testsupport::ReadFileBytes(second));
    EXPECT_EQ(journal.rfind("2024/04/", 0), 0u);

    auto expected = JournalBalances(journal);
    layer::CloseLedgerStores();
    ClRuleKamoku rule;
    std::string id = demodata::DefaultDataId(1);
    rule.SetCurDataID(id.data());
    ASSERT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), 0);
    StKAMOKUSUMINFO row;
    int checked = 0;
    bool netIncome = false;
    while (std::memset(&row, 0, sizeof row), rule.MoveNext(&row) == 0) {
        if (row.nature == 0x40200040u) netIncome = true;
        if (row.summaryRow || row.rowKind != 0) continue;
        int64_t debit[15], credit[15];
        std::memcpy(debit, reinterpret_cast<const char*>(&row) + offsetof(StKAMOKUSUMINFO, debitExcl),
                    sizeof debit);
        std::memcpy(credit, reinterpret_cast<const char*>(&row) + offsetof(StKAMOKUSUMINFO, creditExcl),
                    sizeof credit);
        int64_t balance = 0;
        for (int c = 0; c < 15; ++c) balance += debit[c] - credit[c];
        SCOPED_TRACE(row.code / 10000);
        EXPECT_EQ(balance, expected[row.code / 10000] * 10000);
        ++checked;
    }
    EXPECT_EQ(checked, 14);  // 12 accounts and the two tax suspense accounts
    EXPECT_TRUE(netIncome) << "the statements' net income";
}

TEST(Generator, RefusesCountsOutOfRange)
{
    testsupport::LedgoraEnv env;
    EXPECT_THROW(demodata::Generate({0, 10, 1, env.data(), std::nullopt}), std::invalid_argument);
    EXPECT_THROW(demodata::Generate({10, 2, 1, env.data(), std::nullopt}), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(env.data() / "mgmt.sqlite"));
}

namespace {

// Debit minus credit over every counted account row and every column, with
// and without tax: zero when the books balance.
std::pair<int64_t, int64_t> TrialBalance()
{
    ClRuleKamoku rule;
    Attach(rule);
    EXPECT_EQ(rule.MoveReady(1, 0, 0, nullptr, nullptr, 0), 0);
    StKAMOKUSUMINFO row;
    int64_t excluded = 0, included = 0;
    while (std::memset(&row, 0, sizeof row), rule.MoveNext(&row) == 0) {
        if (row.summaryRow || row.rowKind != 0) continue;
        for (int c = 0; c < 15; ++c) {
            excluded += row.debitExcl[c] - row.creditExcl[c];
            included += row.debitIncl[c] - row.creditIncl[c];
        }
    }
    return {excluded, included};
}

uint32_t LinesWith(std::vector<StFINDINFO> condition)
{
    ClRuleShiwake rule;
    Attach(rule);
    uint32_t count = 0;
    EXPECT_EQ(rule.GetSwkCount(condition.data(), nullptr, &count), 0);
    return count;
}

}  // namespace

// 80 lines are two runs of the 40-line tax mix. Per run: on the credit side
// category 1 on 13 lines (10 %: 5 services, 1 each wholesale, manufacturing,
// other business and real estate; reduced 8 %: 3 retail, 1 wholesale),
// category 2, 3 and 25 on one line each; on the debit side category 6 on 1,
// 21 on 10 (6 + 2 reduced + 2 under the 80 % measure), 23, 24, 41 and 44 on
// one each and 30 on two; 7 lines carry no category (an out-of-scope receipt
// and 6 transfers). Business categories of sales-type sides, where a side
// without one stands for the main category 5: 1 on 2, 2 on 3, 3 on 1, 4 on 1,
// 5 on 8 (5 sales, the return, the export and the non-taxable sale), 6 on 1.
TEST(Generator, TaxMixHoldsTheStatedSharesWithExactTaxesAndBalances)
{
    testsupport::LedgoraEnv env;
    demodata::GenerateOptions options{80, 20, 7, env.data(), std::nullopt};
    options.taxMix = true;
    demodata::Generate(options);
    layer::CloseLedgerStores();

    auto [excluded, included] = TrialBalance();
    EXPECT_EQ(excluded, 0);
    EXPECT_EQ(included, 0);

    struct Share {
        int16_t side;
        int32_t category;
        uint32_t lines;
    };
    const Share shares[] = {{2, 1, 26}, {2, 2, 2},  {2, 3, 2},  {2, 25, 2}, {1, 6, 2}, {1, 21, 20},
                            {1, 23, 2}, {1, 24, 2}, {1, 30, 4}, {1, 41, 2}, {1, 44, 2}};
    for (const auto& share : shares) {
        SCOPED_TRACE(share.category);
        EXPECT_EQ(LinesWith({Find(3, 1, 3, share.category, 0, share.side)}), share.lines);
    }
    EXPECT_EQ(LinesWith({Find(3, 1, 3, 0, 1, 1), Find(3, 1, 3, 0, 0, 2)}), 14u);

    const int32_t byBusiness[] = {4, 6, 2, 2, 16, 2};
    for (int32_t business = 1; business <= 6; ++business) {
        ClRuleShiwake rule;
        Attach(rule);
        int32_t lines = -1;
        EXPECT_EQ(rule.CheckExistSwkByJigyoBunrui(nullptr, business, &lines), 0);
        EXPECT_EQ(lines, byBusiness[business - 1]) << "business " << business;
    }
    {
        ClRuleShiwake rule;
        Attach(rule);
        int32_t mask = -1;
        EXPECT_EQ(rule.CheckExistSwkByZeiRate(nullptr, &mask, 3), 0);
        EXPECT_EQ(mask, 8 | 16) << "the reduced 8 % and 10 % only";
    }
    {
        ClSetShohizei settings;
        std::string id = demodata::DefaultDataId(1);
        settings.SetCurDataID(id.data());
        StSHOHIZEIINFO tax{};
        ASSERT_EQ(settings.Get(&tax), 0);
        EXPECT_EQ(tax.KazeiKubun, 2);
        EXPECT_EQ(tax.ShuJigyoBunrui, 5);
        EXPECT_EQ(tax.ZeikomiKeiri, 0);
    }

    // Amounts are whole thousands of yen, so each rate's tax is exact.
    std::vector<StTAXREPORTRATEINFO> rates(15);
    std::vector<StTAXREPORTBUSINESSTYPEINFO> types(30);
    ClRuleShohizeiShinkoku rule;
    Attach(rule);
    rule.SetSubstTaxRate(1000);
    ASSERT_EQ(rule.SumTax(2, nullptr, rates.data(), types.data(), 0, 0, 0), 0);
    const StTAXREPORTRATEINFO &ten = rates[0], &reduced = rates[1], &measure80 = rates[5];
    EXPECT_GT(int64_t{ten.KazeiUriageZeinuki}, 0);
    EXPECT_EQ(ten.KazeiUriageZeigaku * 10, int64_t{ten.KazeiUriageZeinuki});
    EXPECT_EQ(ten.KazeiUriageHenkanZeigaku * 10, int64_t{ten.KazeiUriageHenkanZeinuki});
    EXPECT_GT(int64_t{reduced.KazeiUriageZeinuki}, 0);
    EXPECT_EQ(reduced.KazeiUriageZeigaku * 100, reduced.KazeiUriageZeinuki * 8);
    EXPECT_EQ(reduced.ShiireKazeiZeigaku * 100, reduced.ShiireKazeiZeinuki * 8);
    EXPECT_EQ(ten.YunyuShiireKazeiZeigaku * 1000, ten.YunyuShiireKazeiZeinuki * 78);
    EXPECT_GT(int64_t{ten.YunyuShiireTiho}, 0);
    EXPECT_GT(int64_t{ten.MenzeiUriage}, 0);
    EXPECT_GT(int64_t{ten.HikazeiUriageYuukaIgai}, 0);
    EXPECT_GT(int64_t{ten.ShiireKyotuuZeinuki}, 0);
    EXPECT_EQ(ten.ShiireHenkanKazeiZeigaku * 10, int64_t{ten.ShiireHenkanKazeiZeinuki});
    // The purchases under the 80 % measure are a part of all purchases at 10 %.
    EXPECT_GT(int64_t{measure80.ShiireKazeiZeinuki}, 0);
    EXPECT_LT(int64_t{measure80.ShiireKazeiZeinuki}, int64_t{ten.ShiireKazeiZeinuki});
    EXPECT_EQ(measure80.ShiireKazeiZeigaku * 10, int64_t{measure80.ShiireKazeiZeinuki});
    for (int k = 10; k < 15; ++k)
        EXPECT_EQ(int64_t{rates[k].ShiireKazeiZeinuki}, 0) << "no 50 % measure in 2024";
    EXPECT_GT(int64_t{types[6 * 0 + 6 - 1].UriageZeikomi}, 0) << "real-estate sales at 10 %";
}

namespace {

struct PlannedAsset {
    int16_t method;
    int32_t kind;
    int16_t decrease;
    uint8_t inherited;
};

}  // namespace

// 40 assets are two runs of the 20-asset plan: methods 6 (straight line) on
// 7 (slots 0, 4, 5, 6, 12 land, 15, 19), 8 (200 %) on 5 (1, 2, 3, 14, 16),
// 1 (old declining) on 2 (10, 17), 4 (lump sum, kind 10) on 2 (8, 18), and
// 2, 3, 5, 7 on one each (11, 13, 9, 7); slot 6 sold and slot 16 retired in
// the year, slot 14 inherited in the year. The journal is the same with the
// register or without.
TEST(Generator, AssetsFollowThePlanWithConsistentYearFigures)
{
    testsupport::LedgoraEnv env;
    demodata::GenerateOptions options{10, 10, 3, env.root() / "plain", env.root() / "plain.ledger"};
    demodata::Generate(options);
    options.dataFolder = env.data();
    options.ledgerJournal = env.root() / "assets.ledger";
    options.assets = 40;
    demodata::Generate(options);
    EXPECT_EQ(testsupport::ReadFileBytes(env.root() / "plain.ledger"),
              testsupport::ReadFileBytes(env.root() / "assets.ledger"));
    layer::CloseLedgerStores();

    const PlannedAsset plan[20] = {{6, 1, 0, 0}, {8, 5, 0, 0}, {8, 4, 0, 0},  {8, 3, 0, 0},  {6, 5, 0, 0},
                                   {6, 2, 0, 0}, {6, 1, 4, 0}, {7, 5, 0, 0},  {4, 10, 0, 0}, {5, 5, 0, 0},
                                   {1, 4, 0, 0}, {2, 1, 0, 0}, {6, 11, 0, 0}, {3, 9, 0, 0},  {8, 5, 0, 1},
                                   {6, 6, 0, 0}, {8, 3, 5, 0}, {1, 4, 0, 0},  {4, 10, 0, 0}, {6, 1, 0, 0}};
    ClRuleGenkashokyaku rule;
    Attach(rule);
    ASSERT_EQ(rule.MoveReady(nullptr, 0, 0), 0);
    int32_t count = 0;
    ASSERT_EQ(rule.GetCount(&count), 0);
    ASSERT_EQ(count, 40);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        StKOTEISHISANINFO asset;
        StKOTEINENINFO year;
        StKOTEITSUKIINFO month;
        ASSERT_EQ(rule.Move(i, &asset, &year, &month), 0);
        char code[16];
        std::snprintf(code, sizeof code, "%06d", i + 1);
        EXPECT_STREQ(asset.assetCode, code) << "six digits, as the fixed-asset export takes them";
        const PlannedAsset& planned = plan[i % 20];
        EXPECT_EQ(asset.method, planned.method);
        EXPECT_EQ(asset.kindCode, planned.kind);
        EXPECT_EQ(asset.decreaseKind, planned.decrease);
        EXPECT_EQ(asset.inheritance, planned.inherited);
        // The year's figures agree: the book value at the start of the
        // asset's year here less the year's depreciation is its closing book
        // value (nothing for an asset disposed of), and the expenses take the
        // business share of the depreciation in whole yen.
        bool inYear = asset.acquisitionDate >= 20240401;
        int64_t start = asset.inheritance ? asset.inheritedBookValue
                        : inYear          ? asset.acquisitionCost
                                          : asset.openingBookValue;
        int64_t left = start - year.calculated - year.special;
        EXPECT_GE(left, 0);
        EXPECT_EQ(asset.closingBookValue, asset.decreaseKind != 0 ? 0 : left);
        EXPECT_EQ(asset.accumulatedDepreciation, asset.acquisitionCost - left);
        EXPECT_EQ(year.expensed,
                  (year.calculated + year.special) / 10000 * asset.businessShare / 10000 * 10000);
        if (asset.decreaseKind != 0) {
            EXPECT_TRUE(asset.disposalDate >= 20240401 && asset.disposalDate <= 20250331);
        }
        if (asset.method != 4) continue;
        int32_t breakdowns = 0;
        ASSERT_EQ(rule.MoveReadyIkkatsu(asset.assetId), 0);
        ASSERT_EQ(rule.GetIkkatsuCount(&breakdowns), 0);
        EXPECT_TRUE(breakdowns == 2 || breakdowns == 3);
        int64_t total = 0;
        for (int32_t b = 0; b < breakdowns; ++b) {
            StIKKATSUINFO breakdown;
            ASSERT_EQ(rule.MoveIkkatsu(b, &breakdown), 0);
            total += breakdown.cost;
        }
        EXPECT_EQ(total, asset.acquisitionCost);
        rule.MoveFinishIkkatsu();
    }
    rule.MoveFinish();
    StSHISANKUBUNINFO* kinds = nullptr;
    int32_t kindCount = 0;
    ASSERT_EQ(rule.LoadShisanKubunInfo(&kinds, &kindCount), 0);
    ASSERT_EQ(kindCount, 9);
    const int32_t kindCodes[] = {1, 2, 3, 4, 5, 6, 9, 10, 11};
    for (int32_t k = 0; k < kindCount; ++k) EXPECT_EQ(kinds[k].kindCode, kindCodes[k]);
    CoTaskMemFree(kinds);
}

namespace {

// The amounts (at 144) of a statement's lines by row number.
std::map<int32_t, int64_t> ProfitAndLoss(ClRuleAo& rule, int16_t sumType)
{
    std::map<int32_t, int64_t> rows;
    int32_t count = 0;
    EXPECT_EQ(rule.GetCount_PL(sumType, &count), 0);
    StAOSUMINFO line{};
    for (int32_t result = rule.MoveFirst_PL(&line); result == 0; result = rule.MoveNext_PL(&line))
        rows[line.rowNo] = line.closing;
    EXPECT_EQ(rows.size(), static_cast<size_t>(count));
    return rows;
}

// The blue statements of the generated books, the whole year.
void ReadyWholeYear(ClRuleAo& rule)
{
    Attach(rule);
    StAOSUMCONDITION condition{};
    condition.scope = 0xFF;
    ASSERT_EQ(rule.Ready(&condition, 0), 0);
}

}  // namespace

// With 40 accounts, revenues 18 and 38 and expenses 19 and 39 belong to the
// real-estate income (every fourth of each). The saved breakdowns repeat the
// journal: the five sales slots hold 30, 20, 10, 5 and 35 % of the general
// sales, each cut to whole yen (so at most 4 yen short), and the rental rows
// share the rents equally, each cut to whole yen.
TEST(Generator, SoleProprietorsBlueBooksAgreeWithTheirBreakdowns)
{
    testsupport::LedgoraEnv env;
    demodata::GenerateOptions options{200, 40, 5, env.data(), std::nullopt};
    options.taxMix = true;
    options.soleProprietor = true;
    demodata::Generate(options);
    layer::CloseLedgerStores();

    {
        ClSetData data;
        const StDATAINFO* info = data.GetSelectedInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->kind, 3);
        EXPECT_EQ(info->businessForm, 3);
        EXPECT_EQ(info->fiscalFirstDay, 20240101);
        EXPECT_EQ(info->fiscalLastDay, 20241231);
    }
    auto [excluded, included] = TrialBalance();
    EXPECT_EQ(excluded, 0);
    EXPECT_EQ(included, 0);

    ClRuleAo rule;
    ASSERT_NO_FATAL_FAILURE(ReadyWholeYear(rule));
    auto general = ProfitAndLoss(rule, 0);
    auto realEstate = ProfitAndLoss(rule, 1);
    EXPECT_EQ(general.size(), 43u);
    EXPECT_EQ(realEstate.size(), 21u);

    ClSaveAoSiro save;
    Attach(save);
    StAOSIROSAVEINFO_IPPAN ippan{};
    StAOSIROSAVEINFO_FUDOUSAN fudousan{};
    ASSERT_EQ(save.GetDataIppan(&ippan), 0);
    ASSERT_EQ(save.GetDataFudousan(&fudousan), 0);

    int64_t sales = general[1] / 10000;
    ASSERT_GT(sales, 0);
    int64_t slots = ValueAt<int64_t>(ippan.buffers[6], 352);
    for (size_t slot = 0; slot < 4; ++slot) slots += ValueAt<int64_t>(ippan.buffers[6], slot * 72 + 64);
    EXPECT_GE(sales * 10000 - slots, 0);
    EXPECT_LE(sales * 10000 - slots, 4 * 10000);
    EXPECT_STREQ(reinterpret_cast<const char*>(ippan.buffers[0] + 349), "中央青色申告会");

    int64_t rents = (realEstate[1] + realEstate[2]) / 10000;
    ASSERT_GT(rents, 0);
    int64_t tenants = 0, yearly = 0;
    int32_t marker = 0;
    for (; std::memcpy(&marker, fudousan.buffers[1] + tenants * 236 + 4, 4), marker != -1; ++tenants)
        yearly += ValueAt<int64_t>(fudousan.buffers[1], static_cast<size_t>(tenants) * 236 + 188) / 10000;
    EXPECT_TRUE(tenants >= 3 && tenants <= 7) << tenants;
    EXPECT_GE(rents - yearly, 0);
    EXPECT_LT(rents - yearly, tenants);

    for (auto* buffer : ippan.buffers) CoTaskMemFree(buffer);
    for (auto* buffer : fudousan.buffers) CoTaskMemFree(buffer);
}

// Business form 6 moves every fourth revenue and expense account (13 and 33,
// 14 and 34 of 40) from the general statement to the farm's: the same
// journal gives the same sales in all, and the general breakdowns repeat
// the general sales alone.
TEST(Generator, SoleProprietorWithFarmIncome)
{
    auto sales = [](int64_t businessForm, int64_t* general, int64_t* farm, int64_t* slots) {
        testsupport::LedgoraEnv env;
        demodata::GenerateOptions options{200, 40, 5, env.data(), std::nullopt};
        // Books kept with tax, as the breakdowns repeat the sales.
        options.taxMix = true;
        options.soleProprietor = true;
        options.businessForm = businessForm;
        demodata::Generate(options);
        layer::CloseLedgerStores();
        ClSetData data;
        ASSERT_NE(data.GetSelectedInfo(), nullptr);
        EXPECT_EQ(data.GetSelectedInfo()->businessForm, businessForm);
        ClRuleAo rule;
        ASSERT_NO_FATAL_FAILURE(ReadyWholeYear(rule));
        auto farmStatement = ProfitAndLoss(rule, 2);
        EXPECT_EQ(farmStatement.size(), 46u);
        *general = ProfitAndLoss(rule, 0)[1];
        *farm = farmStatement[1];
        ClSaveAoSiro save;
        Attach(save);
        StAOSIROSAVEINFO_IPPAN ippan{};
        ASSERT_EQ(save.GetDataIppan(&ippan), 0);
        *slots = ValueAt<int64_t>(ippan.buffers[6], 352);
        for (size_t slot = 0; slot < 4; ++slot) *slots += ValueAt<int64_t>(ippan.buffers[6], slot * 72 + 64);
        for (auto* buffer : ippan.buffers) CoTaskMemFree(buffer);
        layer::CloseLedgerStores();
    };
    int64_t general3 = 0, farm3 = 0, slots3 = 0, general6 = 0, farm6 = 0, slots6 = 0;
    ASSERT_NO_FATAL_FAILURE(sales(3, &general3, &farm3, &slots3));
    ASSERT_NO_FATAL_FAILURE(sales(6, &general6, &farm6, &slots6));
    EXPECT_EQ(farm3, 0);
    EXPECT_GT(farm6, 0);
    EXPECT_EQ(general6 + farm6, general3);
    EXPECT_GE(general6 - slots6, 0);
    EXPECT_LE(general6 - slots6, 4 * 10000) << "the breakdowns hold the general sales alone";

    testsupport::LedgoraEnv env;
    demodata::GenerateOptions refused{10, 40, 5, env.data(), std::nullopt};
    refused.businessForm = 6;
    EXPECT_THROW(demodata::Generate(refused), std::invalid_argument) << "only a sole proprietor has a form";
    refused.soleProprietor = true;
    refused.businessForm = 7;
    EXPECT_THROW(demodata::Generate(refused), std::invalid_argument);
}
