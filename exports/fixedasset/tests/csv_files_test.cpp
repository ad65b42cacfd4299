// The asset CSV's header lines and title row, and the blocks of the log: cut
// at 152 bytes without splitting a character. The three files replace an
// earlier run's all or none, and a path too long for a file is refused,
// never cut.
#include <gtest/gtest.h>
#include <win32/file.h>
#include <win32/module.h>

#include <algorithm>
#include <filesystem>

#include "asset_columns.h"
#include "edit_fixture.h"

namespace csv_files_test {

namespace {

// Writes only the header lines into a fresh set of three files, commits them, and returns the CSV
// split on CR LF, so each test sees exactly what WriteHeaderLines produced.
std::vector<std::string> HeaderLines(const StDATAINFO& dataSet)
{
    fixture::Files files;
    files.edit.WriteHeaderLines(dataSet);
    files.Commit();
    return fixture::Lines(files.Csv());
}

}  // namespace

TEST(CsvEditHeaderLines, SixLinesAndTheTitles)
{
    StDATAINFO dataSet{};
    fixture::Put(dataSet.name, "みどりの森");
    dataSet.fiscalFirstDay = 20240401;
    dataSet.fiscalLastDay = 20250331;
    // Kinds 0 and 1 read as 法人 and kinds 3 and 4 as 個人; kind 2 leaves the fourth line empty but
    // still present, so there are always seven lines.
    const struct {
        uint8_t kind;
        const char* line4;
    } cases[] = {{0, "法人個人区分=法人"},
                 {1, "法人個人区分=法人"},
                 {3, "法人個人区分=個人"},
                 {4, "法人個人区分=個人"},
                 {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        dataSet.kind = c.kind;
        std::vector<std::string> lines = HeaderLines(dataSet);
        // Seven lines means six header lines and then the title row.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], "バージョン=25. 0. 0. 0(FILEVERSION=1.13)");
        EXPECT_EQ(lines[1], "顧問先コード=");
        EXPECT_EQ(lines[2], "顧問先名称=みどりの森");
        EXPECT_EQ(lines[3], c.line4);
        EXPECT_EQ(lines[4], "事業年度開始日=20240401");
        EXPECT_EQ(lines[5], "事業年度終了日=20250331");
        std::vector<std::string> titles = fixture::Split(lines[6], ",");
        // The title row has one title per column, so its 319 fields match the 319 entries checked
        // in AssetColumns below.
        ASSERT_EQ(titles.size(), 319u);
        EXPECT_EQ(titles[0], ";資産コード");
        EXPECT_EQ(titles[34], "残存価額 率");
        EXPECT_EQ(titles[318], "当期支払リース料内訳　消費税債務(12)");
    }
}

TEST(CsvEditHeaderLines, TheCompanyNameKeepsToItsLine)
{
    StDATAINFO dataSet{};
    dataSet.kind = 1;
    fixture::Put(dataSet.name, "みどり\r\nの森");
    // CR and LF in the name each become a space, so "みどり\r\nの森" keeps to one line with two spaces
    // in place of the line break.
    EXPECT_EQ(HeaderLines(dataSet)[2], "顧問先名称=みどり  の森");

    // "顧問先名称=" is 11 bytes: 140 ASCII bytes leave byte 152 to the first
    // half of ア, which goes whole.
    fixture::Put(dataSet.name, std::string(140, 'n') + "アイ");
    EXPECT_EQ(HeaderLines(dataSet)[2], "顧問先名称=" + std::string(140, 'n'));
}

TEST(CsvEditWriteLog, ABlockIsCutAt152BytesOnACharacterBoundary)
{
    fixture::Files files;
    files.edit.WriteLog(("\n" + std::string(150, 'x') + "ア").c_str());
    files.edit.WriteLog(("\n" + std::string(149, 'x') + "アイ").c_str());
    files.Commit();
    // First block: the newline plus 150 x's is 151 bytes, and ア would take bytes 152 and 153, so
    // it is dropped. Second block: 150 bytes plus ア reaches exactly 152, and イ is dropped. Each
    // block ends in CR LF.
    EXPECT_EQ(files.Log(), "\n" + std::string(150, 'x') + "\r\n\n" + std::string(149, 'x') + "ア\r\n");
}

TEST(AssetColumns, TheTablesAgreeWithTheColumns)
{
    ASSERT_EQ(fixedasset::AssetColumns().size(), 319u);
    ASSERT_EQ(fixedasset::AssetRowFormat().size(), 319u);
    size_t end = 0;
    for (const StTAFORMAT& column : fixedasset::AssetRowFormat()) {
        // Each column's offset must equal the sum of the sizes before it, so the values lie end to
        // end with no gaps.
        EXPECT_EQ(static_cast<size_t>(column.offset), end) << "values follow each other";
        end += static_cast<size_t>(column.size);
        if (column.type == kTextColumn) {
            // A text column's size is one byte more than its width.
            EXPECT_EQ(column.size, column.width + 1);
        }
    }
    // The last column must end exactly at the record size.
    EXPECT_EQ(end, fixedasset::AssetRowRecordSize());
    const StTAFORMAT& rate = fixedasset::AssetRowFormat()[21];
    EXPECT_EQ(rate.size, 8);
    EXPECT_EQ(rate.decimals, 3);
    EXPECT_EQ(fixedasset::AssetRowFormat()[45].size, 2) << "months: 16-bit";
    EXPECT_EQ(fixedasset::AssetRowFormat()[13].size, 4) << "dates: 32-bit";
}

namespace {

constexpr char kKindFile[] = "syurui.SSC";
constexpr char kLogFile[] = "assetexportbridgeSysErr.txt";

// Sorts the names so comparisons do not depend on the order in which the directory lists them.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(CsvEditOpenFile, APathTooLongForAFileIsRefusedNotCut)
{
    testsupport::TempFolder out;
    // The trailing backslash lets file names be appended directly to the folder.
    const std::string folder = layer::ToWindowsPath(out.path()).value() + "\\";
    {
        // Cut at 260 bytes it would end inside ア and so at 259: a name of
        // a's in an existing folder.
        SCOPED_TRACE("an asset CSV's path of 267 bytes");
        // folder plus (259 − folder size) a's is 259 bytes; アイ adds 4 and ".csv" adds 4, giving
        // 267.
        std::string path = folder + std::string(259 - folder.size(), 'a') + "アイ.csv";
        fixedasset::ClCSVEdit edit;
        // OpenFile refuses the path with 0, the later Commit fails, and the folder stays empty.
        EXPECT_EQ(edit.OpenFile(fixedasset::kAssetFile, path.c_str()), 0);
        EXPECT_FALSE(edit.Commit());
        EXPECT_EQ(Names(out.path()), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("a CSV path of 259 bytes fits");
        // 259 − folder size − 4 a's plus ".csv" makes a path of exactly 259 bytes.
        std::string path = folder + std::string(259 - folder.size() - 4, 'a') + ".csv";
        fixedasset::ClCSVEdit edit;
        EXPECT_EQ(edit.OpenFile(fixedasset::kAssetFile, path.c_str()), 1);
    }
}

class CsvEditCommit : public ::testing::Test {
protected:
    // Clearing the write faults keeps a fault set in one test from reaching the next.
    void TearDown() override { layer::ClearWriteFaults(); }
    // The new files of one export, closed and not yet committed.
    void WriteNewFiles()
    {
        const std::string csv = layer::ToWindowsPath(out / "assets.csv").value();
        // All three files are opened with the same CSV path; the kind file and the log take their
        // names from it and are written beside the CSV.
        for (int file : {fixedasset::kLogFile, fixedasset::kAssetFile, fixedasset::kKindFile})
            ASSERT_EQ(edit.OpenFile(file, csv.c_str()), 1);
        StDATAINFO dataSet{};
        edit.WriteHeaderLines(dataSet);
        edit.WriteAssetKindHeader(dataSet);
        edit.WriteLog("\nthe new log");
        for (int file : {fixedasset::kAssetFile, fixedasset::kKindFile, fixedasset::kLogFile})
            edit.CloseFile(file);
    }
    // Checks both that only the named files remain in the folder and that each one still holds its
    // "earlier" contents.
    void ExpectEarlierFiles(const std::vector<std::string>& names)
    {
        EXPECT_EQ(Names(out.path()), names) << "no temporary file or kept copy left";
        for (const std::string& name : names)
            EXPECT_TRUE(testsupport::ReadFileBytes(out / name) == "earlier " + name + "\r\n") << name;
    }

    testsupport::TempFolder out;
    fixedasset::ClCSVEdit edit;
};

TEST_F(CsvEditCommit, AReadOnlyEarlierFileKeepsAllThreeAsTheyWere)
{
    for (const char* name : {"assets.csv", kKindFile, kLogFile})
        testsupport::WriteFileBytes(out / name, std::string("earlier ") + name + "\r\n");
    // Only the log is made read-only, yet the test expects all three earlier files unchanged, not
    // just the log.
    std::filesystem::permissions(out / kLogFile, std::filesystem::perms::owner_read);
    WriteNewFiles();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(edit.Commit());
    // Only one message is expected on stderr, naming the log's Windows path and error 5.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(layer::ProgramName()) + ": the file " +
                                                            layer::ToWindowsPath(out / kLogFile).value() +
                                                            " was not written: Permission denied (error 5)\n")
        << "the cause is said once";
    ExpectEarlierFiles({"assetexportbridgeSysErr.txt", "assets.csv", "syurui.SSC"});
}

TEST_F(CsvEditCommit, ALaterReplacementThatFailsPutsBackTheEarlierOnes)
{
    // No earlier CSV: the new one goes again. The log is replaced last; its
    // temporary file is the one that holds the new log.
    for (const char* name : {kKindFile, kLogFile})
        testsupport::WriteFileBytes(out / name, std::string("earlier ") + name + "\r\n");
    WriteNewFiles();
    std::string logTemporary;
    // The log's temporary file is found by its contents, since it is the only file that holds the
    // new log.
    for (const std::string& name : Names(out.path()))
        if (testsupport::ReadFileBytes(out / name) == "\nthe new log\r\n") logTemporary = name;
    ASSERT_TRUE(logTemporary.starts_with("~ledgora-"));
    // Failing the flush of that temporary makes the last replacement fail. Commit must then
    // restore the earlier kind file and the earlier log, and remove the new CSV because no earlier
    // CSV existed.
    layer::FailNextFlushOf(logTemporary);
    EXPECT_FALSE(edit.Commit());
    ExpectEarlierFiles({"assetexportbridgeSysErr.txt", "syurui.SSC"});
}

}  // namespace csv_files_test
