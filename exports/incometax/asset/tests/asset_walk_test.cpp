// The walk over the fixed assets: the filters of the schedule, a walk over
// real books in the core's order, and the walks that end empty or failed.
#include <gtest/gtest.h>

#include <signal.h>

#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>

#include "list_of_items.h"

namespace asset_walk_test {

namespace {

using incometax::asset::AssetList;
using incometax::asset::ClaListofItems;
using incometax::asset::ClearAssetList;

// Money in the books is kept in ten-thousandths of a yen, so `12 * kYen` is 12 yen and
// `99'999'999'999 * kYen + 1` is one ten-thousandth of a yen above the largest expense the filter
// keeps.
constexpr int64_t kYen = 10000;

// The filter is measured against a fiscal year that starts on 20240101: a sale (decrease 4) or
// retirement (decrease 5) on the day before drops the asset, but decrease 3 does not. A
// small-amount asset (method 7) acquired the day before is also dropped.
TEST(AssetFilters, KeepTheAssetsOfTheSchedule)
{
    // `form` is the data set's business form and `kind` the requested kind passed to `IsRetained`.
    // `category` is the asset's income category; in the table 1 is general, 2 real estate and 3
    // farm.
    const struct {
        const char* label;
        uint8_t form;
        int16_t kind;
        int64_t expensed;  // 1/10000 yen
        int16_t category;
        int32_t kindCode;
        int16_t decrease;
        int32_t disposal;
        int16_t method;
        int32_t acquired;
        bool retained;
    } cases[] = {
        {"expensed 0", 3, 7, 0, 1, 1, 0, 0, 1, 20200101, true},
        {"expensed 99,999,999,999 yen", 3, 7, 99'999'999'999 * kYen, 1, 1, 0, 0, 1, 20200101, true},
        {"expensed -1 yen", 3, 7, -kYen, 1, 1, 0, 0, 1, 20200101, false},
        {"expensed 99,999,999,999.0001 yen", 3, 7, 99'999'999'999 * kYen + 1, 1, 1, 0, 0, 1, 20200101, false},
        {"form 1 takes every category", 1, 2, 0, 3, 1, 0, 0, 1, 20200101, true},
        {"form 2 takes every category", 2, 1, 0, 1, 1, 0, 0, 1, 20200101, true},
        {"kind 1, general", 3, 1, 0, 1, 1, 0, 0, 1, 20200101, true},
        {"kind 1, real estate", 3, 1, 0, 2, 1, 0, 0, 1, 20200101, false},
        {"kind 2, real estate", 3, 2, 0, 2, 1, 0, 0, 1, 20200101, true},
        {"kind 3, no category", 3, 3, 0, 0, 1, 0, 0, 1, 20200101, true},
        {"kind 3, real estate", 3, 3, 0, 2, 1, 0, 0, 1, 20200101, true},
        {"kind 3, farm", 3, 3, 0, 3, 1, 0, 0, 1, 20200101, false},
        {"kind 4, farm", 6, 4, 0, 3, 1, 0, 0, 1, 20200101, true},
        {"kind 4, general", 6, 4, 0, 1, 1, 0, 0, 1, 20200101, false},
        {"kind 5, real estate", 6, 5, 0, 2, 1, 0, 0, 1, 20200101, false},
        {"kind 5, farm", 6, 5, 0, 3, 1, 0, 0, 1, 20200101, true},
        {"kind 6, general", 6, 6, 0, 1, 1, 0, 0, 1, 20200101, false},
        {"kind 6, farm", 6, 6, 0, 3, 1, 0, 0, 1, 20200101, true},
        {"kind 7, farm", 6, 7, 0, 3, 1, 0, 0, 1, 20200101, true},
        {"kind 0 takes all", 0, 0, 0, 2, 1, 0, 0, 1, 20200101, true},
        {"non-depreciable kind 11", 3, 7, 0, 1, 11, 0, 0, 1, 20200101, false},
        {"sold on the first day", 3, 7, 0, 1, 1, 4, 20240101, 1, 20200101, true},
        {"sold the day before", 3, 7, 0, 1, 1, 4, 20231231, 1, 20200101, false},
        {"retired the day before", 3, 7, 0, 1, 1, 5, 20231231, 1, 20200101, false},
        {"other decrease the day before", 3, 7, 0, 1, 1, 3, 20231231, 1, 20200101, true},
        {"small amount of the first day", 3, 7, 0, 1, 1, 0, 0, 7, 20240101, true},
        {"small amount of the day before", 3, 7, 0, 1, 1, 0, 0, 7, 20231231, false},
    };
    // Each case starts from zeroed records with only the fields under test set, so no earlier
    // case's values leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StDATAINFO dataSet{};
        dataSet.fiscalFirstDay = 20240101;
        dataSet.businessForm = c.form;
        StKOTEISHISANINFO asset{};
        asset.incomeCategory = c.category;
        asset.kindCode = c.kindCode;
        asset.decreaseKind = c.decrease;
        asset.disposalDate = c.disposal;
        asset.method = c.method;
        asset.acquisitionDate = c.acquired;
        StKOTEINENINFO year{};
        year.expensed = c.expensed;
        EXPECT_EQ(ClaListofItems::IsRetained(asset, year, dataSet, c.kind), c.retained);
    }
}

// Each test builds its own books from a text script, walks them with a fresh collector, and tears
// the stores down afterwards.
class AssetWalk : public ::testing::Test {
protected:
    // The fixed header gives user ann one data set with the id whose store file the stop test
    // deletes, kind 3, business form 3 and the fiscal year 2024. The caller's asset lines are
    // appended after it.
    void Build(std::u8string_view assets)
    {
        testsupport::BuildBooks(env,
                                u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"山田\"\n"
                                u8"id 00112233445566778899aabbccddeeff\nkind 3\nbusiness-form 3\nfiscal-year "
                                u8"2024-01-01 2024-12-31\n" +
                                    std::u8string(assets));
        selected = *core::DataSetList()->GetSelectedInfo();
    }
    // Closing the ledger stores and releasing the data manager lets the next test build and open
    // its own books from nothing.
    void TearDown() override
    {
        ClearAssetList(list);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    testsupport::LedgoraEnv env;
    StDATAINFO selected{};
    AssetList list;
    ClaListofItems collector;
};

// C3 carries 3 at offset 528, the farm category, which kind 3 rejects. D4 has method 7 at offset
// 392 and was acquired on 2023-12-31, before the fiscal year, so both fall out.
TEST_F(AssetWalk, KeepsTheRetainedAssetsInTheCoresOrderWithTheirYearFigures)
{
    Build(
        u8"asset B2 2020-01-01 txt@52/193=\"二\" i16@528=2 i16@392=1\n"
        u8"asset A1 2020-01-01 txt@52/193=\"一\" i16@528=1 i16@392=1\n"
        u8"asset C3 2020-01-01 txt@52/193=\"三\" i16@528=3 i16@392=1\n"
        u8"asset D4 2023-12-31 txt@52/193=\"四\" i16@528=1 i16@392=7\n"
        u8"asset-year A1 2024-01-01 cur@40=10 cur@48=2 cur@56=3 cur@64=12\n");
    // Kind 3 is passed as the requested kind; a successful walk returns 1.
    ASSERT_EQ(collector.CollectAssets(list, selected, 3), 1);
    ASSERT_EQ(list.size(), 2u) << "the farm asset and last year's small-amount asset are left out";
    // A1 comes first although B2 is written first, so the list follows the order the core
    // delivers, not the order of the script.
    EXPECT_STREQ(list.front().asset.name, "一");
    // The asset-year line's `cur@64=12` and `cur@56=3` come back through `YearAmount` at
    // `kYearExpensed` and `kYearIncreased`, in ten-thousandths of a yen.
    EXPECT_EQ(incometax::asset::YearAmount(list.front(), incometax::asset::kYearExpensed), 12 * kYen);
    EXPECT_EQ(incometax::asset::YearAmount(list.front(), incometax::asset::kYearIncreased), 3 * kYen);
    EXPECT_STREQ(list.back().asset.name, "二");
}

TEST_F(AssetWalk, AnEmptyRegisterIsAWalkWithoutAssets)
{
    Build(u8"");
    // A stale record is put in the list first, so an empty result shows the walk clears the list
    // rather than leaving it untouched.
    list.emplace_back();
    EXPECT_EQ(collector.CollectAssets(list, selected, 1), 1);
    EXPECT_TRUE(list.empty()) << "an earlier walk's records are replaced";
}

TEST_F(AssetWalk, AStopOrALostStoreFailsTheWalkWithNothingKept)
{
    Build(u8"asset A1 2020-01-01 i16@392=1\nasset A2 2020-01-01 i16@392=1\n");
    // The stop request is raised before the walk starts, so the walk must see it, return 0 and
    // leave the list empty.
    layer::CatchStopSignals();
    raise(SIGTERM);
    EXPECT_EQ(collector.CollectAssets(list, selected, 7), 0);
    // The stop request is cleared here so that the second failure comes only from the missing
    // store, not from the stop still pending.
    layer::ClearStopRequest();
    EXPECT_TRUE(list.empty());

    layer::CloseLedgerStores();
    // The file name carries the data set id from `Build`, so removing it takes away the store the
    // walk would read.
    std::filesystem::remove(env.data() / "ds-00112233445566778899aabbccddeeff.sqlite");
    EXPECT_EQ(collector.CollectAssets(list, selected, 7), 0);
    EXPECT_TRUE(list.empty());
}

}  // namespace

}  // namespace asset_walk_test
