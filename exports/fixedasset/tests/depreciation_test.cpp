// The export's walk over real books: the files replace an earlier run's only
// when everything was written, and a lump-sum asset with more breakdowns
// than the rows take is warned of once.
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <win32/file.h>

#include <signal.h>

#include "depreciation.h"
#include "edit_fixture.h"

namespace depreciation_test {

namespace {

// Books with one user, data set 1 with its fiscal year, one asset kind 5 and one asset A1; the
// tests build their files from these.
constexpr char8_t kBooks[] =
    u8"user ann\nsession ann\nselect ann dataset=1\n"
    u8"dataset 1 \"法人\"\n"
    u8"  fiscal-year 2024-04-01 2025-03-31\n"
    u8"  kind 1\n"
    u8"  asset-kind 5 txt@20/82=\"器具備品\" i16@102=1 i32@104=10\n"
    u8"  asset A1 2020-04-01 i32@48=5 i16@392=6 i16@426=10000 i16@428=100 i16@432=12 cur@368=100,000\n";

// A depreciation whose core object cannot be made.
class WithoutRule : public fixedasset::ClDepreciation {
protected:
    // Returning null takes the export down the path where the rule object cannot be made.
    ClRuleGenkashokyaku* MakeRule() override { return nullptr; }
};

class Export : public ::testing::Test {
protected:
    // Every test starts with an earlier CSV and kind file in out, so it can tell whether they were
    // replaced.
    void SetUp() override
    {
        csv = layer::ToWindowsPath(out / "assets.csv").value();
        // An earlier run's files.
        testsupport::WriteFileBytes(out / "assets.csv", "earlier csv\r\n");
        testsupport::WriteFileBytes(out / "syurui.SSC", "earlier ssc\r\n");
    }
    // Closing the stores, releasing the data manager and clearing faults and stop requests keeps
    // state from carrying into the next test.
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
        layer::ClearWriteFaults();
        layer::ClearStopRequest();
    }
    // Runs the export in order: header, assets, kinds, then Commit. Only Commit's result reaches
    // the test, so a failure in an earlier step has to show up there.
    BOOL Run(fixedasset::ClDepreciation& depreciation)
    {
        StDATAINFO dataSet{};
        dataSet.kind = 1;
        dataSet.fiscalFirstDay = 20240401;
        dataSet.fiscalLastDay = 20250331;
        // outputPath points into the member csv, so the string outlives the run.
        depreciation.outputPath = csv.c_str();
        depreciation.WriteHeader(dataSet);
        depreciation.WriteAssets(dataSet);
        depreciation.WriteAssetKinds(dataSet);
        return depreciation.Commit();
    }
    void ExpectEarlierFilesOnly()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"assets.csv", "syurui.SSC"})) << "no temporary file left";
        EXPECT_TRUE(testsupport::ReadFileBytes(out / "assets.csv") == "earlier csv\r\n");
        EXPECT_TRUE(testsupport::ReadFileBytes(out / "syurui.SSC") == "earlier ssc\r\n");
    }

    testsupport::LedgoraEnv env;
    testsupport::TempFolder out;
    std::string csv;
};

}  // namespace

TEST_F(Export, ReplacesTheEarlierFilesWhenAllIsWritten)
{
    testsupport::BuildBooks(env, kBooks);
    fixedasset::ClDepreciation depreciation;
    EXPECT_TRUE(Run(depreciation));
    std::vector<std::string> csvLines = fixture::Lines(testsupport::ReadFileBytes(out / "assets.csv"));
    ASSERT_EQ(csvLines.size(), 8u) << "six header lines, the titles, one asset";
    EXPECT_EQ(csvLines[7].substr(0, 10), "0000A1,,05");
    EXPECT_EQ(fixture::Lines(testsupport::ReadFileBytes(out / "syurui.SSC")).size(), 18u);
    // The log is still written when there is nothing to warn of, and it is empty.
    EXPECT_EQ(testsupport::ReadFileBytes(out / "assetexportbridgeSysErr.txt"), "");
}

TEST_F(Export, FailsAndKeepsTheEarlierFiles)
{
    testsupport::BuildBooks(env, kBooks);
    {
        SCOPED_TRACE("the core's object cannot be made");
        WithoutRule depreciation;
        EXPECT_FALSE(Run(depreciation));
        ExpectEarlierFilesOnly();
    }
    {
        SCOPED_TRACE("a write fails on the way to the disk");
        // The first write to any file matching "*.tmp" fails.
        layer::FailNthWriteOf("*.tmp", 1);
        fixedasset::ClDepreciation depreciation;
        EXPECT_FALSE(Run(depreciation));
        ExpectEarlierFilesOnly();
        layer::ClearWriteFaults();
    }
    {
        SCOPED_TRACE("a stop asked for during the walk");
        // Raising SIGTERM before the run leaves a stop request pending, so the walk must stop and
        // Commit must fail.
        layer::CatchStopSignals();
        raise(SIGTERM);
        fixedasset::ClDepreciation depreciation;
        EXPECT_FALSE(Run(depreciation));
        ExpectEarlierFilesOnly();
        layer::ClearStopRequest();
    }
    {
        SCOPED_TRACE("the data set's store is gone");
        // The stores are closed and the data manager is released before the "ds-" files are
        // removed from the data folder, so the run finds no store for the data set.
        layer::CloseLedgerStores();
        ClDataMgr::Release();
        for (const auto& entry : std::filesystem::directory_iterator(env.data()))
            if (entry.path().filename().string().starts_with("ds-")) std::filesystem::remove(entry.path());
        fixedasset::ClDepreciation depreciation;
        EXPECT_FALSE(Run(depreciation));
        ExpectEarlierFilesOnly();
    }
}

TEST_F(Export, MoreBreakdownsThanTheRowsTakeAreWarnedOfOnce)
{
    // 102 breakdowns whose numbers never read as 0: 101 rows, then the warning.
    std::u8string books = kBooks;
    books += u8"  asset L1 2024-05-01 i32@48=10 i16@392=4 i16@426=10000 i16@428=100\n";
    for (int i = 1; i <= 102; ++i) {
        char line[96];
        // i from 1 to 99 gives a01 to a99; i of 100, 101 and 102 gives b02, b03 and b04.
        std::snprintf(line, sizeof line, "  breakdown L1 txt@48/13=\"%c%02d\" i32@160=100\n",
                      i <= 99 ? 'a' : 'b', i <= 99 ? i : i - 98);
        books += std::u8string(line, line + std::strlen(line));
    }
    testsupport::BuildBooks(env, books);
    fixedasset::ClDepreciation depreciation;
    ASSERT_TRUE(Run(depreciation));
    std::vector<std::string> lines = fixture::Lines(testsupport::ReadFileBytes(out / "assets.csv"));
    // Seven header and title lines, one row for A1, and rows for the first 101 breakdowns; b04 is
    // left out.
    EXPECT_EQ(lines.size(), 7u + 1 + 101) << "the asset A1 and 101 breakdowns";
    EXPECT_EQ(lines.back().substr(0, 8), "0000L103") << "b03 is the 101st";
    std::string log = testsupport::ReadFileBytes(out / "assetexportbridgeSysErr.txt");
    const std::string limit =
        "\n＜WARNING＞\n連携可能な最大内訳件数は99件です。\n100件目から後の内訳は出力されません。\r\n";
    ASSERT_GE(log.size(), limit.size());
    EXPECT_EQ(log.substr(log.size() - limit.size()), limit);
    // find returns the position of the trailing copy, so the warning appears only once in the log.
    EXPECT_EQ(log.find(limit), log.size() - limit.size()) << "once";
}

}  // namespace depreciation_test
