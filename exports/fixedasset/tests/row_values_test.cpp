// The conversions of the rows: whole-yen amounts and their bounds, quantity
// and unit, the code checks and the duplicate check's order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "edit_fixture.h"

using fixture::Row;
using fixture::WriteRow;
using testsupport::Yen;

namespace {

// The log block expected for an amount past the limit, built around the whole-yen text it names
// and ending in CR LF.
std::string AmountError(const std::string& yen)
{
    return "\n＜ERROR＞\n金額｢" + yen + "｣は、連携可能最大桁数をオーバーしています。\r\n";
}

}  // namespace

// The amounts given as Yen(n) are expected to print as n, and the plain unit amounts as the units
// divided by 10,000 and cut toward zero: 123,456,789 gives 12345, and 5000 and -5000 both give 0.
// Zero alone gives an empty text. Amounts out of range are expected as twelve asterisks, with
// their cut whole-yen value in the log, so INT64_MIN logs -922337203685477.
TEST(CsvEditFormatAmount, WholeYenWithinTheFilingProgramsDigits)
{
    const struct {
        int64_t units;
        const char* text;
        const char* logged;  // the whole-yen text of the amount error, or null
    } cases[] = {
        {Yen(99'999'999'999), "99999999999", nullptr},
        {Yen(99'999'999'999) + 1, "************", "99999999999"},
        {Yen(-9'999'999'999), "-9999999999", nullptr},
        {Yen(-9'999'999'999) - 1, "************", "-9999999999"},
        {Yen(-10'000'000'000), "************", "-10000000000"},
        {5000, "0", nullptr},
        {-5000, "0", nullptr},
        {0, "", nullptr},
        {123'456'789, "12345", nullptr},
        {-123'456'789, "-12345", nullptr},
        {INT64_MIN, "************", "-922337203685477"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        fixture::Files files;
        EXPECT_EQ(files.edit.FormatAmount(c.units), c.text);
        // Each case has fresh files and reads the log only after Commit, so the log holds exactly
        // the block this amount left, or nothing.
        files.Commit();
        EXPECT_EQ(files.Log(), c.logged ? AmountError(c.logged) : "");
    }
}

// The quantity is expected in column 15 with two decimals, and the text after the number in column
// 16. Commas drop and decimals round, so 12.345kg gives 12.35. A text with no leading number gives
// 0.00, and 2m2 gives 2.00 with no unit. The blank before 個 stays with the unit.
TEST(CsvEditSetQuantityAndUnit, SplitsTheRegistersTextIntoNumberAndUnit)
{
    const struct {
        const char* text;
        const char* quantity;
        const char* unit;
    } cases[] = {
        {"3台", "3.00", "台"},
        {"12.5", "12.50", ""},
        {"1,234.5", "1234.50", ""},
        {"12.345kg", "12.35", "kg"},
        {"台", "0.00", "台"},
        {"", "0.00", ""},
        {"2m2", "2.00", ""},
        {" 7 個", "7.00", " 個"},
        // The four bytes from the end begin with the second byte of 台: the
        // unit starts one byte later.
        {"5台k台", "5.00", "k台"},
        {"-2台", "-2.00", "台"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StKOTEISHISANINFO asset = fixture::Asset();
        fixture::Put(asset.quantity, c.text);
        Row row = WriteRow(asset);
        EXPECT_EQ(row[15], c.quantity);
        EXPECT_EQ(row[16], c.unit);
        EXPECT_EQ(row.log, "");
    }
}

// A quantity of a million is still written. The warning's two sentences are expected to be parted
// by LF, with CR LF only at the block's end.
TEST(CsvEditSetQuantityAndUnit, WarnsOfAMillionAndLeavesAnUnreadableQuantityEmpty)
{
    StKOTEISHISANINFO asset = fixture::Asset();
    fixture::Put(asset.quantity, "1000000");
    Row row = WriteRow(asset);
    EXPECT_EQ(row[15], "1000000.00");
    EXPECT_EQ(row.log,
              "\n＜WARNING＞\n数量｢1000000.00｣は、連携可能最大桁数をオーバーしています。\n"
              "減価償却データが、正しく連携されない可能性があります。\r\n");

    // 10^99 is no decimal: the column stays empty and the run goes on. The
    // block, with the 99 digits of the double, is cut at 151 bytes: its
    // 152nd byte would be the first half of a character.
    fixture::Put(asset.quantity, "1e99");
    row = WriteRow(asset);
    EXPECT_EQ(row[15], "");
    // rfind from position 0 only tests that the log begins with the warning and the double's
    // leading digits.
    EXPECT_EQ(row.log.rfind("\n＜WARNING＞\n数量｢9999999999", 0), 0u);
    EXPECT_EQ(row.log.size(), 151u + 2);
    EXPECT_EQ(row.fields.size(), 319u);
}

// The expected answers are 1 for a text that passes its kind and 0 for one that does not. With
// kind 3, ASCII letters and digits pass, while a hyphen or double-byte letters fail. With kind 2,
// letters pass and a digit fails. With kind 0, -ア, passes.
TEST(CsvEditCheckCharKind, LettersOrLettersAndDigits)
{
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(3, "0000A1"), 1);
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(3, "000A-1"), 0);
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(3, "ＡＢ"), 0) << "double-byte letters never pass";
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(2, "abC"), 1);
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(2, "ab1"), 0);
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(0, "-ア,"), 1);
    // The 256th byte is a hyphen, which kind 3 refuses above, so an answer of 1 shows that the
    // examination stops before it.
    EXPECT_EQ(fixedasset::ClCSVEdit::CheckCharKind(3, std::string(255, 'A') + "-"), 1)
        << "only the first 255 bytes are examined";
}

// The expected answers are 0 for a new code, 1 for a code seen and remembered before, and 2 for a
// code whose first six bytes match a remembered code. A code answering 2 is not remembered, so it
// answers 2 again rather than 1. An asset code seen after its breakdown code answers 0.
TEST(CsvEditCheckDuplicateCode, TheFirstRememberedMatchDecides)
{
    const struct {
        const char* what;
        std::vector<std::string> codes;
        std::vector<int> results;
    } cases[] = {
        {"the same code twice", {"000001", "000001"}, {0, 1}},
        {"a breakdown code after its asset's", {"000001", "00000101"}, {0, 2}},
        {"an asset code after its breakdown's", {"00000101", "000001"}, {0, 0}},
        {"a matched code is not remembered", {"000001", "00000101", "00000101"}, {0, 2, 2}},
        {"the code itself remembered first", {"00000101", "000001", "00000101"}, {0, 0, 1}},
        {"its asset's code remembered first", {"000001", "00000102", "00000101", "00000102"}, {0, 2, 2, 2}},
        {"other codes", {"000001", "000002", "00000201", "00000301"}, {0, 0, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixedasset::ClCSVEdit edit;
        std::vector<int> results;
        for (const std::string& code : c.codes) results.push_back(edit.CheckDuplicateCode(code));
        EXPECT_EQ(results, c.results);
    }
}

TEST(CsvEditCheckDuplicateCode, KeepsEveryCodeOfALargeRegister)
{
    // Enough codes to make the index grow beyond the room made for them,
    // then room made again for more than it holds.
    fixedasset::ClCSVEdit edit;
    edit.ExpectCodes(3000);
    auto code = [](int number) {
        char text[8];
        std::snprintf(text, sizeof text, "%06d", number);
        return std::string(text);
    };
    for (int number = 0; number < 5000; ++number)
        ASSERT_EQ(edit.CheckDuplicateCode(code(number)), 0) << number;
    // After room is made again for 100,000, all 5000 codes remembered before must still be found.
    edit.ExpectCodes(100000);
    // An empty code is kept like any other: 0 the first time, 1 the second.
    EXPECT_EQ(edit.CheckDuplicateCode(""), 0);
    EXPECT_EQ(edit.CheckDuplicateCode(""), 1);
    // The loop above stopped at 4999, so 005000 is new here and is remembered for the checks
    // below.
    EXPECT_EQ(edit.CheckDuplicateCode("005000"), 0);
    // Every 250th code, 005000 included, answers 1, and the same code with 01 appended answers 2.
    for (int number = 0; number <= 5000; number += 250) {
        EXPECT_EQ(edit.CheckDuplicateCode(code(number)), 1) << number;
        EXPECT_EQ(edit.CheckDuplicateCode(code(number) + "01"), 2) << number;
    }
    EXPECT_EQ(edit.CheckDuplicateCode("005001"), 0);
}

TEST(CsvEditStripNumberSeparators, DropsCommasAndBlanks)
{
    char buffer[16];
    // Commas and blanks go wherever they stand, between the digits as well as at the ends.
    EXPECT_STREQ(fixedasset::StripNumberSeparators(" 1,234 .5", buffer), "1234.5");
    EXPECT_EQ(std::string(fixedasset::FormatNumberText(" 1,000 ", 0)), "1000");
    EXPECT_EQ(std::string(fixedasset::FormatNumberText("", 0)), "");
}

TEST(CsvEditOutputFolder, IsThePathUpToItsLastBackslash)
{
    EXPECT_EQ(std::string(fixedasset::OutputFolder("D:\\out\\a.csv")), "D:\\out\\");
    // The folder ends at the backslash after the drive, so the backslash-valued second byte of 表
    // does not count as a separator.
    EXPECT_EQ(std::string(fixedasset::OutputFolder("D:\\表.csv")), "D:\\") << "表 is 95 5C";
    EXPECT_EQ(std::string(fixedasset::OutputFolder("D:x.csv")), "D:") << "drive-relative: the drive";
    EXPECT_EQ(std::string(fixedasset::OutputFolder("x.csv")), "");
}
