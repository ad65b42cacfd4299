// The asset-kind file: its comment and section lines by business kind, and
// one line per kind with the columns its kind code and method give.
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace {

// A zeroed kind, so every field not set here is 0.
StSHISANKUBUNINFO Kind(int32_t code, const std::string& name, int16_t method, int32_t ratio)
{
    StSHISANKUBUNINFO kind{};
    kind.kindCode = code;
    fixture::Put(kind.name, name);
    kind.method = method;
    kind.residualRatio = ratio;
    return kind;
}

// Writes one kind into fresh files; anything but exactly one line gives an empty string, which
// matches no case.
std::string KindLine(const StSHISANKUBUNINFO& kind)
{
    fixture::Files files;
    files.edit.WriteAssetKindRow(kind);
    files.Commit();
    std::vector<std::string> lines = fixture::Lines(files.Ssc());
    return lines.size() == 1 ? lines[0] : "";
}

}  // namespace

// The cases pin how the code, name, method and ratio drive the line. Codes print as two
// characters, so 3 gives 03 and 123 gives 12. Names stop at 12 bytes and never split a character.
// A comma in a name becomes a blank. Kind 11 leaves the method columns empty.
TEST(CsvEditAssetKindRow, ColumnsByKindAndMethod)
{
    const struct {
        StSHISANKUBUNINFO kind;
        const char* line;
    } cases[] = {
        {Kind(3, "機械装置", 1, 10),
         "03,機械装置,有形固定資産,償却資産,定率法,除却日まで償却,10,5,機械及び装置,0.00,100.00,100.00,100."
         "00,0.00,"
         "100.00,該当しない"},
        {Kind(11, "土地", 2, 0),
         "11,土地,有形固定資産,非償却資産,,,0,0,申告なし,0.00,0.00,0.00,0.00,0.00,0.00,該当しない"},
        {Kind(9, "繰延資産", 2, 10),
         "09,繰延資産,繰延資産,償却資産,均等償却,除却日まで償却,0,0,申告なし,0.00,100.00,100.00,100.00,0.00,"
         "100.00,該当しない"},
        {Kind(10, "一括償却資産", 4, 0),
         "10,一括償却資産,有形固定資産,償却資産,一括決算,除却日まで償却,10,10,申告なし,0.00,100.00,100.00,"
         "100.00,"
         "0.00,100.00,該当しない"},
        {Kind(2, "構築物", 0, 15),
         "02,構築物,有形固定資産,償却資産,定率法,除却日まで償却,15,5,構築物,0.00,100.00,100.00,100.00,0.00,"
         "100.00,"
         "該当しない"},
        {Kind(5, "ab,cd", 5, 10),
         "05,ab "
         "cd,有形固定資産,償却資産,定率法,除却日まで償却,10,5,工具器具及び備品,0.00,100.00,100.00,100.00,0."
         "00,"
         "100.00,該当しない"},
        {Kind(123, "123456789012", 2, 10),
         "12,123456789012,有形固定資産,償却資産,定額法,除却日まで償却,10,5,,0.00,100.00,100.00,100.00,0.00,"
         "100.00,"
         "該当しない"},
        {Kind(1, "1234567890123", 2, 10),
         "01,123456789012,有形固定資産,償却資産,定額法,除却日まで償却,10,5,申告なし,0.00,100.00,100.00,100."
         "00,0.00,"
         "100.00,該当しない"},
        // 11 bytes and a double-byte character that would end at byte 13.
        {Kind(1, "12345678901ア", 2, 10),
         "01,12345678901,有形固定資産,償却資産,定額法,除却日まで償却,10,5,申告なし,0.00,100.00,100.00,100.00,"
         "0.00,"
         "100.00,該当しない"},
    };
    // The expected line is traced, so a failure shows which case it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(KindLine(c.kind), c.line);
    }
}

// Business kinds 1 and 4 give the client line and HoujinKojinKubun 1 or 2. Kind 2 puts empty lines
// in their place, so every file has seventeen lines.
TEST(CsvEditAssetKindHeader, SeventeenLinesByBusinessKind)
{
    testsupport::LedgoraEnv env;  // LEDGORA_CLOCK: 2026-04-01
    // The rule line is a semicolon and 93 slashes, 94 bytes in all.
    const std::string rule = ";" + std::string(93, '/');
    const struct {
        uint8_t kind;
        const char* client;
        const char* kubun;
    } cases[] = {
        {1, ";顧問先\t\t：[0004 法人関与先]", "HoujinKojinKubun=1"},
        {4, ";顧問先\t\t：[0004 個人関与先]", "HoujinKojinKubun=2"},
        {2, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Fresh files for each case, so nothing from an earlier case is read.
        fixture::Files files;
        // Only the business kind is set; the rest of the data set is zero.
        StDATAINFO dataSet{};
        dataSet.kind = c.kind;
        // Only the header is written, so the file holds these lines and nothing more.
        files.edit.WriteAssetKindHeader(dataSet);
        files.Commit();
        const std::vector<std::string> expected = {rule,
                                                   ";減価償却 資産種類ファイル",
                                                   c.client,
                                                   ";日付\t\t：2026/4/1",
                                                   ";備考\t\t：",
                                                   ";",
                                                   rule,
                                                   "",
                                                   "[Commonlnf]",
                                                   "SisanSyuruiCDKetasuu=2",
                                                   c.kubun,
                                                   "Version=25. 0. 0. 0(FILEVERSION=1.1)",
                                                   "",
                                                   "[Datalnf]",
                                                   "SisanSyurui=1",
                                                   "",
                                                   "[SisanSyurui]"};
        // The date line follows the clock that the test environment sets.
        EXPECT_EQ(fixture::Lines(files.Ssc()), expected);
    }
}
