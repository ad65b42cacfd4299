// The fixed-asset walk as the three exports drive it: order, the year record
// of the current year, conditions on acquisition date and register type,
// lump-sum breakdowns and asset kinds while the walk is open, and the call
// orders they rely on.
#include <demodata/generator.h>
#include <gtest/gtest.h>
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/asset_tables.h>
#include <ledgerheart/store/schema.h>
#include <win32/memory.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace asset_walk_test {

using namespace ledgerheart;
using fixture::Yen;

namespace {

// Data set 1, a corporation: five assets entered out of order, two of them
// under one code (ordered by id), a lump-sum asset with three breakdowns,
// year records of this year and of the year before. Data set 2, an
// individual with one asset. Data set 3 has no assets.
constexpr const char8_t* kAssets =
    u8R"(
user ann
session ann
select ann dataset=1
dataset 1 "法人"
  fiscal-year 2024-04-01 2025-03-31
  kind 1
  asset-kind 10 txt@20/82="一括償却資産" i16@102=4
  asset-kind 1 txt@20/82="建物" i16@102=2 i32@104=10
  asset-kind 3 txt@20/82="器具備品" i16@102=1
  asset-option u8@16=1
  asset L-001 2024-11-05 i32@48=10 txt@52/193="機材一式" i16@392=4 cur@368=150,000
  breakdown L-001 txt@48/13="1" txt@61/83="プロジェクター" cur@152=100,000 i32@160=100
  breakdown L-001 txt@48/13="2" txt@61/83="スクリーン" cur@152=30,000
  breakdown L-001 txt@48/13="3" txt@61/83="三脚" cur@152=20,000
  asset-year L-001 2024-04-01 cur@40=30,000 cur@64=30,000
  asset B-001 2020-04-01 id=00000000000000000000000000000002 i32@48=1 cur@368=4,000,000
  asset-year B-001 2023-04-01 cur@64=120,000
  asset B-001 2021-04-01 id=00000000000000000000000000000001 i32@48=1 cur@368=2,000,000
  asset A-002 2024-06-01 i32@48=3 txt@52/193="パソコン" cur@368=250,000 i16@528=1
  asset-year A-002 2024-04-01 cur@40=50,000 cur@48=1 cur@56=2 cur@64=99,999,999,999
  asset A-001 2025-04-01 i32@48=9 cur@368=60,000
dataset 2 "個人"
  fiscal-year 2024-01-01 2024-12-31
  kind 3
  asset P-001 2024-03-01 i32@48=3 cur@368=200,000
dataset 3 "資産なし"
  fiscal-year 2024-04-01 2025-03-31
)";

struct Walked {
    std::string code;
    int32_t kind;
    int64_t expensed;
};

class AssetRule {
public:
    explicit AssetRule(int64_t dataNo) { fixture::Attach(rule_, dataNo); }
    ClRuleGenkashokyaku* operator->() { return &rule_; }

    // Every asset of a readied walk, by index as the exports walk.
    std::vector<Walked> WalkAll()
    {
        int32_t count = -1;
        EXPECT_EQ(rule_.GetCount(&count), kOk);
        std::vector<Walked> walked;
        for (int32_t i = 0; i < count; ++i) {
            StKOTEISHISANINFO asset{};
            StKOTEINENINFO year;
            StKOTEITSUKIINFO month;
            std::memset(&year, 0xEE, sizeof year);
            std::memset(&month, 0xEE, sizeof month);
            EXPECT_EQ(rule_.Move(i, &asset, &year, &month), kOk);
            EXPECT_EQ(std::count(month.bytes, month.bytes + sizeof month.bytes, 0), 1536);
            walked.push_back({asset.assetCode, asset.kindCode, year.expensed});
        }
        StKOTEISHISANINFO asset;
        StKOTEINENINFO year;
        StKOTEITSUKIINFO month;
        EXPECT_EQ(rule_.Move(count, &asset, &year, &month), kEndOfData);
        return walked;
    }

private:
    ClRuleGenkashokyaku rule_;
};

void ExpectWalk(const std::vector<Walked>& actual, const std::vector<Walked>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].expensed, Yen(expected[i].expensed));
    }
}

}  // namespace

class AssetWalk : public fixture::BooksTest {
protected:
    AssetWalk() : BooksTest(kAssets) {}
};

TEST_F(AssetWalk, EveryAssetInCodeThenIdOrderWithThisYearsFigures)
{
    AssetRule rule(1);
    // The asset schedule finishes before it readies, and again at the end.
    EXPECT_EQ(rule->MoveFinish(), kOk);
    ASSERT_EQ(rule->MoveReady(nullptr, 0, 0), kOk);
    // B-001's only year record is of the year before, so it reads zero; the
    // 99,999,999,999 yen of A-002 comes back as entered.
    ExpectWalk(
        rule.WalkAll(),
        {{"A-001", 9, 0}, {"A-002", 3, 99999999999}, {"B-001", 1, 0}, {"B-001", 1, 0}, {"L-001", 10, 30000}});
    EXPECT_EQ(rule->MoveFinish(), kOk);
    EXPECT_EQ(rule->MoveFinish(), kOk);
}

TEST_F(AssetWalk, RecordsComeBackAsEntered)
{
    AssetRule rule(1);
    ASSERT_EQ(rule->MoveReady(nullptr, 0, 0), kOk);
    StKOTEISHISANINFO asset{};
    StKOTEINENINFO year{};
    StKOTEITSUKIINFO month{};
    ASSERT_EQ(rule->Move(2, &asset, &year, &month), kOk);  // B-001 with the lower id
    EXPECT_EQ(asset.assetId[15], 1);
    EXPECT_EQ(+asset.acquisitionDate, 20210401);
    EXPECT_EQ(+asset.acquisitionCost, Yen(2000000));
    ASSERT_EQ(rule->Move(1, &asset, &year, &month), kOk);
    EXPECT_STREQ(asset.name, "パソコン");
    EXPECT_EQ(+asset.incomeCategory, 1);
    EXPECT_EQ(+year.calculated, Yen(50000));
    EXPECT_EQ(+year.special, Yen(1));
    EXPECT_EQ(+year.increased, Yen(2));
}

TEST_F(AssetWalk, ConditionsOnAcquisitionDateAndRegisterType)
{
    struct Case {
        const char* what;
        int64_t dataNo;
        int32_t registerType;
        int16_t lastLink;
        std::vector<std::string> codes;
    };
    // Corporations compare the register type with 0 (link 0); individuals
    // with 11, and end the chain with link 11.
    const std::vector<Case> cases = {
        {"corporation, its own type", 1, 0, 0, {"A-002", "L-001"}},
        {"corporation, individuals' type", 1, 11, 11, {}},
        {"individual, its own type", 2, 11, 11, {"P-001"}},
        {"individual, corporations' type", 2, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t first = c.dataNo == 1 ? 20240401 : 20240101, last = c.dataNo == 1 ? 20250331 : 20241231;
        const StFINDINFO condition[3] = {fixture::Find(203, 4, 3, first, 1),
                                         fixture::Find(203, 6, 3, last, 1),
                                         fixture::Find(211, 1, 11, c.registerType, c.lastLink)};
        AssetRule rule(c.dataNo);
        rule->MoveFinish();
        EXPECT_EQ(rule->MoveReady(condition, 0, 0), c.codes.empty() ? kEndOfData : kOk);
        std::vector<std::string> codes;
        for (const auto& walked : rule.WalkAll()) codes.push_back(walked.code);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(AssetWalk, NoAssetsIsAnEmptyWalk)
{
    AssetRule rule(3);
    rule->MoveFinish();
    EXPECT_EQ(rule->MoveReady(nullptr, 0, 0), kEndOfData);
    EXPECT_TRUE(rule.WalkAll().empty());
    EXPECT_EQ(rule->MoveFinish(), kOk);
}

TEST_F(AssetWalk, BreakdownsAndKindsWhileTheWalkIsOpen)
{
    AssetRule rule(1);
    ASSERT_EQ(rule->MoveReady(nullptr, 0, 0), kOk);
    StKOTEISHISANINFO asset{};
    StKOTEINENINFO year{};
    StKOTEITSUKIINFO month{};
    ASSERT_EQ(rule->Move(4, &asset, &year, &month), kOk);
    ASSERT_EQ(+asset.method, 4);
    ASSERT_EQ(rule->MoveReadyIkkatsu(asset.assetId), kOk);
    int32_t count = 0;
    ASSERT_EQ(rule->GetIkkatsuCount(&count), kOk);
    ASSERT_EQ(count, 3);
    const char* names[3] = {"プロジェクター", "スクリーン", "三脚"};
    for (int32_t i = 0; i < count; ++i) {
        StIKKATSUINFO breakdown{};
        ASSERT_EQ(rule->MoveIkkatsu(i, &breakdown), kOk);
        EXPECT_STREQ(breakdown.name, names[i]);
        EXPECT_EQ(breakdown.number[0], '1' + i);
    }
    StIKKATSUINFO breakdown{};
    EXPECT_EQ(rule->MoveIkkatsu(3, &breakdown), kEndOfData);
    EXPECT_EQ(rule->MoveFinishIkkatsu(), kOk);

    // The fixed-asset export asks for the kinds without finishing the walk.
    StSHISANKUBUNINFO* kinds = nullptr;
    ASSERT_EQ(rule->LoadShisanKubunInfo(&kinds, &count), kOk);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(+kinds[0].kindCode, 1);
    EXPECT_STREQ(kinds[0].name, "建物");
    EXPECT_EQ(+kinds[0].residualRatio, 10);
    EXPECT_EQ(+kinds[1].kindCode, 3);
    EXPECT_EQ(+kinds[2].kindCode, 10);
    EXPECT_EQ(+kinds[2].method, 4);
    CoTaskMemFree(kinds);

    // The walk itself is still open.
    ASSERT_EQ(rule->Move(0, &asset, &year, &month), kOk);
    EXPECT_STREQ(asset.assetCode, "A-001");

    // An asset without breakdowns has none; so has a data set without kinds.
    ASSERT_EQ(rule->MoveReadyIkkatsu(asset.assetId), kOk);
    ASSERT_EQ(rule->GetIkkatsuCount(&count), kOk);
    EXPECT_EQ(count, 0);
    AssetRule empty(3);
    kinds = reinterpret_cast<StSHISANKUBUNINFO*>(1);
    ASSERT_EQ(empty->LoadShisanKubunInfo(&kinds, &count), kOk);
    EXPECT_EQ(kinds, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(AssetWalk, OptionRecordAsEnteredOrZero)
{
    StSHISANOPTINFO options;
    std::memset(&options, 0xEE, sizeof options);
    AssetRule rule(1);
    ASSERT_EQ(rule->GetGenkaOptInfo(&options), kOk);
    EXPECT_EQ(options.options, 1);
    EXPECT_EQ(options.reserved0[0], 0);
    AssetRule none(3);
    ASSERT_EQ(none->GetGenkaOptInfo(&options), kOk);
    EXPECT_EQ(options.options, 0);
}

TEST_F(AssetWalk, CallsOutOfOrderAndBadArguments)
{
    AssetRule rule(1);
    int32_t count = 0;
    StKOTEISHISANINFO asset{};
    StKOTEINENINFO year{};
    StKOTEITSUKIINFO month{};
    StIKKATSUINFO breakdown{};
    EXPECT_EQ(rule->GetCount(&count), kNotReady);
    EXPECT_EQ(rule->Move(0, &asset, &year, &month), kNotReady);
    EXPECT_EQ(rule->GetIkkatsuCount(&count), kNotReady);
    EXPECT_EQ(rule->MoveIkkatsu(0, &breakdown), kNotReady);
    EXPECT_EQ(rule->MoveReady(nullptr, 1, 0), kBadArgument);
    EXPECT_EQ(rule->MoveReady(nullptr, 0, 1), kBadArgument);
    const StFINDINFO badWidth = fixture::Find(203, 1, 7, 0, 0);
    EXPECT_EQ(rule->MoveReady(&badWidth, 0, 0), kBadArgument);
    ASSERT_EQ(rule->MoveReady(nullptr, 0, 0), kOk);
    EXPECT_EQ(rule->Move(-1, &asset, &year, &month), kBadArgument);
    EXPECT_EQ(rule->Move(0, &asset, nullptr, &month), kBadArgument);
    EXPECT_EQ(rule->MoveReadyIkkatsu(nullptr), kBadArgument);
    // After MoveFinish the walk must be readied again.
    rule->MoveFinish();
    EXPECT_EQ(rule->GetCount(&count), kNotReady);

    ClRuleGenkashokyaku unattached;
    EXPECT_EQ(unattached.MoveReady(nullptr, 0, 0), kNotReady);
    StSHISANKUBUNINFO* kinds = nullptr;
    EXPECT_EQ(unattached.LoadShisanKubunInfo(&kinds, &count), kNotReady);
    EXPECT_EQ(kinds, nullptr);
}

// The walk streams the register: on generated books of 45 assets, each
// index gives the stored asset record and its year record of the fiscal
// year, in code order, whether the exports walk forwards or jump back and
// ahead.
TEST(AssetWalkStream, SameRecordsInTheSameOrderAsStored)
{
    testsupport::LedgoraEnv env;
    demodata::GenerateOptions options{10, 10, 9, env.data(), std::nullopt};
    options.assets = 45;
    demodata::Generate(options);
    layer::CloseLedgerStores();
    std::vector<std::pair<std::string, std::string>> stored;  // asset and year records
    {
        using namespace layer::store;
        auto store =
            OpenStore(DataSetFile(env.data(), fixture::DataId()), StoreKind::DataSet, OpenMode::Existing);
        auto years = Select(*store, AssetYearTable(), "WHERE fiscal_first_day = 20240401");
        for (const auto& asset : Select(*store, FixedAssetTable(), "ORDER BY asset_code, asset_id")) {
            std::string year(sizeof(StKOTEINENINFO), '\0');
            for (const auto& row : years)
                if (row.assetId == asset.assetId) year = row.record;
            stored.push_back({asset.record, year});
        }
    }
    ASSERT_EQ(stored.size(), 45u);
    AssetRule rule(1);
    ASSERT_EQ(rule->MoveReady(nullptr, 0, 0), kOk);
    int32_t count = 0;
    ASSERT_EQ(rule->GetCount(&count), kOk);
    ASSERT_EQ(count, 45);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < count; ++i) order.push_back(i);
    order.insert(order.end(), {30, 3, 3, 44, 0});
    std::string previousCode;
    for (size_t n = 0; n < order.size(); ++n) {
        int32_t i = order[n];
        SCOPED_TRACE(i);
        StKOTEISHISANINFO asset;
        StKOTEINENINFO year;
        StKOTEITSUKIINFO month;
        ASSERT_EQ(rule->Move(i, &asset, &year, &month), kOk);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&asset), sizeof asset), stored[i].first);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&year), sizeof year), stored[i].second);
        if (n < 45) {
            EXPECT_LT(previousCode, asset.assetCode);
            previousCode = asset.assetCode;
        }
    }
    StKOTEISHISANINFO asset;
    StKOTEINENINFO year;
    StKOTEITSUKIINFO month;
    EXPECT_EQ(rule->Move(45, &asset, &year, &month), kEndOfData);
}

}  // namespace asset_walk_test
