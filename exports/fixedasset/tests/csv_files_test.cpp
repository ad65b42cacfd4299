// The asset CSV's header lines and title row, and the blocks of the log: cut
// at 152 bytes without splitting a character.
#include <gtest/gtest.h>

#include "asset_columns.h"
#include "edit_fixture.h"

namespace {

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
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], "バージョン=25. 0. 0. 0(FILEVERSION=1.13)");
        EXPECT_EQ(lines[1], "顧問先コード=");
        EXPECT_EQ(lines[2], "顧問先名称=みどりの森");
        EXPECT_EQ(lines[3], c.line4);
        EXPECT_EQ(lines[4], "事業年度開始日=20240401");
        EXPECT_EQ(lines[5], "事業年度終了日=20250331");
        std::vector<std::string> titles = fixture::Split(lines[6], ",");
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
    EXPECT_EQ(files.Log(), "\n" + std::string(150, 'x') + "\r\n\n" + std::string(149, 'x') + "ア\r\n");
}

TEST(AssetColumns, TheTablesAgreeWithTheColumns)
{
    ASSERT_EQ(fixedasset::AssetColumns().size(), 319u);
    ASSERT_EQ(fixedasset::AssetRowFormat().size(), 319u);
    size_t end = 0;
    for (const StTAFORMAT& column : fixedasset::AssetRowFormat()) {
        EXPECT_EQ(static_cast<size_t>(column.offset), end) << "values follow each other";
        end += static_cast<size_t>(column.size);
        if (column.type == kTextColumn) {
            EXPECT_EQ(column.size, column.width + 1);
        }
    }
    EXPECT_EQ(end, fixedasset::AssetRowRecordSize());
    const StTAFORMAT& rate = fixedasset::AssetRowFormat()[21];
    EXPECT_EQ(rate.size, 8);
    EXPECT_EQ(rate.decimals, 3);
    EXPECT_EQ(fixedasset::AssetRowFormat()[45].size, 2) << "months: 16-bit";
    EXPECT_EQ(fixedasset::AssetRowFormat()[13].size, 4) << "dates: 32-bit";
}
