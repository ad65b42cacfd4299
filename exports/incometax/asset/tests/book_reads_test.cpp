// What the walk and the rows cost the books, in read transactions: they
// must take a fixed number of them however many assets the register holds.
#include <gtest/gtest.h>

#include <string>

#include <ledgerheart/store_access.h>
#include <linkframework/core_objects.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/counting_vfs.h>
#include <testsupport/temp_env.h>

#include "list_of_items.h"

namespace book_reads_test {

namespace {

using incometax::asset::AssetList;
using incometax::asset::ClaListofItems;
using incometax::asset::ClearAssetList;
using incometax::asset::ClearRowList;
using incometax::asset::RowList;

// Books with `count` straight-line assets of the general income acquired on
// distinct days across two eras, each with a year record.
std::u8string Books(int count)
{
    std::u8string text =
        u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"山田\"\n"
        u8"id 00112233445566778899aabbccddeeff\nkind 3\nbusiness-form 3\nfiscal-year 2024-01-01 2024-12-31\n";
    for (int i = 0; i < count; ++i) {
        // Plain ASCII: the narrow literals of the tree are Shift_JIS.
        std::string code = "A" + std::to_string(100 + i);
        std::string date =
            std::to_string(2015 + i % 8) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
        std::string lines = "asset " + code + " " + date + " i16@528=1 i16@392=6\n" + "asset-year " + code +
                            " 2024-01-01 cur@40=10 cur@64=10\n";
        text.append(lines.begin(), lines.end());
    }
    return text;
}

class BookReads : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearAssetList(assets);
        ClearRowList(rows);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // The journal looks of a walk and of the rows over books of `count`
    // assets, each from stores already open.
    std::pair<long, long> Looks(int count)
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
        testsupport::LedgoraEnv env;
        testsupport::BuildBooks(env, Books(count));
        StDATAINFO selected = *core::DataSetList()->GetSelectedInfo();
        ClaListofItems collector;
        // A first walk and build open the stores: opening is not reading.
        EXPECT_EQ(collector.CollectAssets(assets, selected, 3), 1);
        EXPECT_EQ(collector.BuildAssetRows(assets, rows, selected), 1);

        long before = vfs.looks();
        EXPECT_EQ(collector.CollectAssets(assets, selected, 3), 1);
        EXPECT_EQ(assets.size(), static_cast<size_t>(count));
        long walked = vfs.looks();
        EXPECT_EQ(collector.BuildAssetRows(assets, rows, selected), 1);
        EXPECT_EQ(rows.size(), static_cast<size_t>(count));
        long built = vfs.looks();

        ClearAssetList(assets);
        ClearRowList(rows);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
        return {walked - before, built - walked};
    }

    testsupport::CountingVfs vfs;
    AssetList assets;
    RowList rows;
};

TEST_F(BookReads, TheWalkAndTheRowsReadTheBooksAsOftenForFortyAssetsAsForTwo)
{
    auto [walkOfTwo, rowsOfTwo] = Looks(2);
    auto [walkOfForty, rowsOfForty] = Looks(40);
    EXPECT_GT(walkOfTwo, 0) << "the counter sees the reads";
    EXPECT_EQ(walkOfForty, walkOfTwo) << "the walk";
    EXPECT_EQ(rowsOfForty, rowsOfTwo) << "the rows";
}

}  // namespace

}  // namespace book_reads_test
