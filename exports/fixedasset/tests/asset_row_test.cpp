// The asset and breakdown rows: the method and kind columns, the entered
// depreciation (columns 71 and 72), the code column and its checks, the cut
// texts, and what a row never lets through (separators, a zero divisor).
#include <gtest/gtest.h>

#include "edit_fixture.h"

using fixture::Row;
using fixture::WriteRow;
using testsupport::Yen;

// The default asset gives 319 columns, and the last 157 are always empty. The code is zero-padded
// to six bytes. Dates, quantity and shares are written even at their defaults, while a useful life
// or an amount of 0 is left empty.
TEST(CsvEditAssetRow, HasEveryColumnAndLeavesTheUnusedOnesEmpty)
{
    Row row = WriteRow(fixture::Asset());
    ASSERT_EQ(row.fields.size(), 319u);
    for (size_t column = 162; column < 319; ++column) EXPECT_EQ(row[column], "") << column;
    // Written whatever their values: dates, quantity, shares.
    EXPECT_EQ(row[0], "0000A1");
    EXPECT_EQ(row[13], "20200401");
    EXPECT_EQ(row[15], "0.00");
    EXPECT_EQ(row[74], "100");
    EXPECT_EQ(row[75], "100.00");
    EXPECT_EQ(row[76], "100.00");
    EXPECT_EQ(row[89], "100.00");
    EXPECT_EQ(row[92], "0.00");
    EXPECT_EQ(row[93], "100.00");
    EXPECT_EQ(row[17], "") << "a useful life of 0 is left empty";
    EXPECT_EQ(row[28], "") << "an amount of 0 is left empty";
}

// Each case sets a method and a kind, with rate 250 and life 5. Column 2 prints the kind in two
// characters, and a negative kind as it is. Column 4 names the method; kind 11 always reads as
// non-depreciable and method 9 gives nothing. Column 21 shows the rate as 0.250 except for methods
// 3 and 7. Only method 3 gives the life in months, 5 × 12 = 60. Column 98 names the declared kind
// for kinds 2, 3 and 5, and is empty for 0, negatives and 12.
TEST(CsvEditAssetRow, MethodAndKindColumns)
{
    const struct {
        int16_t method;
        int32_t kind;
        const char* column2;
        const char* column4;
        const char* column21;  // rate 250
        const char* column26;  // life 5
        const char* column98;
    } cases[] = {
        {1, 1, "01", "旧定率法", "0.250", "", "申告なし"},
        {2, 2, "02", "旧定額法", "0.250", "", "構築物"},
        {3, 3, "03", "均等法", "", "60", "機械及び装置"},
        {5, 5, "05", "定率法", "0.250", "", "工具器具及び備品"},
        {6, 4, "04", "定額法", "0.250", "", "申告なし"},
        {7, 6, "06", "少額資産", "", "", "申告なし"},
        {8, 10, "10", "定率法", "0.250", "", "申告なし"},
        {9, 12, "12", "", "0.250", "", ""},
        {6, 11, "11", "非償却資産", "0.250", "", "申告なし"},
        {6, 0, "00", "定額法", "0.250", "", ""},
        {6, -5, "-5", "定額法", "0.250", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << "/" << c.kind);
        StKOTEISHISANINFO asset = fixture::Asset("1", c.method, c.kind);
        asset.rate = 250;
        asset.usefulLife = 5;
        asset.inServiceDate = 20200501;
        Row row = WriteRow(asset);
        EXPECT_EQ(row[2], c.column2);
        EXPECT_EQ(row[4], c.column4);
        EXPECT_EQ(row[21], c.column21);
        EXPECT_EQ(row[26], c.column26);
        EXPECT_EQ(row[98], c.column98);
        // Column 14 takes the in-service date, but for kind 11 it takes the acquisition date
        // instead.
        EXPECT_EQ(row[14], c.kind == 11 ? "20200401" : "20200501") << "kind 11: the acquisition date";
        // None of these values is out of range, so nothing is logged.
        EXPECT_EQ(row.log, "");
    }
}

// Three-digit kind codes keep their first two characters, so 123 gives 12 and -100 gives -1; the
// warning quotes the whole number.
TEST(CsvEditAssetRow, KindCodesOfThreeDigitsAreWarnedAndCut)
{
    for (int32_t kind : {123, -100}) {
        SCOPED_TRACE(kind);
        Row row = WriteRow(fixture::Asset("1", 6, kind));
        EXPECT_EQ(row[2], kind == 123 ? "12" : "-1");
        // Each log block ends with the CR LF that the log adds.
        EXPECT_EQ(row.log, "\n＜WARNING＞\n資産種類コード｢" + std::to_string(kind) +
                               "｣は、連携可能最大桁数をオーバーしています。\n"
                               "データが、正しく連携されない可能性があります。\r\n");
    }
}

// Column 71 marks entered depreciation with * and column 72 holds the year's total. The method and
// the acquisition or in-service date decide whether they appear at all, and method 7 never shows
// them.
TEST(CsvEditAssetRow, TheYearsTotalStandsWhereTheDepreciationIsEntered)
{
    const struct {
        const char* what;
        int16_t method;
        int32_t acquired;
        int32_t inService;
        int64_t calculated, special, increased, entered;
        const char* column71;
        const char* column72;
    } cases[] = {
        {"current method in service before 2007-04", 6, 20070301, 20070331, 0, 0, 0, 0, "*", "0"},
        {"current method in service from 2007-04", 6, 20070401, 20070401, Yen(10), 0, 0, 0, "", ""},
        {"old method in service from 2007-04", 1, 20070401, 20070401, 0, 0, 0, 0, "*", "0"},
        {"old method in service before", 2, 20070301, 20070331, 0, 0, 0, 0, "", ""},
        {"200 % bought up to 2013-03-31", 8, 20130331, 20130401, 0, 0, 0, 0, "*", "0"},
        {"200 % bought from 2013-04-01", 8, 20130401, 20130401, 0, 0, 0, 0, "", ""},
        {"250 % bought from 2013-04-01", 5, 20130401, 20130401, 0, 0, 0, 0, "*", "0"},
        {"250 % bought up to 2013-03-31", 5, 20130331, 20130331, 0, 0, 0, 0, "", ""},
        {"entered only: the three figures add up to 0", 6, 20200401, 20200401, 0, 0, 0, Yen(5), "*", "0"},
        {"entered: the sum of calculated, special and increased", 6, 20200401, 20200401, Yen(100'000) + 5000,
         Yen(20'000), Yen(3'000), Yen(1), "*", "123000"},
        {"a negative total keeps its sign", 6, 20200401, 20200401, -Yen(1'500) - 5000, 0, 0, Yen(1), "*",
         "-1500"},
        {"small-amount assets never", 7, 20070301, 20070301, 0, 0, 0, Yen(1), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StKOTEISHISANINFO asset = fixture::Asset("1", c.method, 5);
        asset.acquisitionDate = c.acquired;
        asset.inServiceDate = c.inService;
        StKOTEINENINFO year{};
        year.calculated = c.calculated;
        year.special = c.special;
        year.increased = c.increased;
        year.expensed = c.entered;
        Row row = WriteRow(asset, year);
        // Where the columns show, column 72 sums calculated, special and increased and drops the
        // yen fraction. So 100,000.5 + 20,000 + 3,000 gives 123000, and -1,500.5 gives -1500. An
        // entered amount alone gives 0.
        EXPECT_EQ(row[71], c.column71);
        EXPECT_EQ(row[72], c.column72);
        EXPECT_EQ(row.log, "");
    }
}

// 99,999,999,999 yen alone fits column 58. Adding 1 yen passes the highest amount, so column 72
// holds the overflow stars and the log quotes 100000000000.
TEST(CsvEditAssetRow, ATotalBeyondTheDigitsIsAnAmountErrorNeverACrash)
{
    StKOTEISHISANINFO asset = fixture::Asset();
    StKOTEINENINFO year{};
    year.expensed = Yen(1);
    year.calculated = Yen(99'999'999'999);
    year.special = Yen(1);
    Row row = WriteRow(asset, year);
    EXPECT_EQ(row[58], "99999999999");
    EXPECT_EQ(row[72], "************");
    EXPECT_EQ(row.log, "\n＜ERROR＞\n金額｢100000000000｣は、連携可能最大桁数をオーバーしています。\r\n");

    // 10^15 yen: past what a decimal holds; each column and the total say so.
    year.calculated = Yen(500'000'000'000'000);
    // Each 5 × 10^14-yen figure is logged as its own amount error before the 10^15 total. That
    // total is taken as a 128-bit integer once the decimal addition fails.
    year.special = Yen(500'000'000'000'000);
    row = WriteRow(asset, year);
    EXPECT_EQ(row[72], "************");
    const std::string half =
        "\n＜ERROR＞\n金額｢500000000000000｣は、連携可能最大桁数をオーバーしています。\r\n";
    EXPECT_EQ(
        row.log,
        half + half + "\n＜ERROR＞\n金額｢1000000000000000｣は、連携可能最大桁数をオーバーしています。\r\n");
}

// monthsEntered puts * in column 44 and the months in column 45; with a divisor of 0 the * stays
// but column 45 is left empty.
TEST(CsvEditAssetRow, TheMonthsColumnSkipsADivisorOfZero)
{
    StKOTEISHISANINFO asset = fixture::Asset();
    asset.monthsEntered = 1;
    asset.depreciationMonths = 5;
    Row row = WriteRow(asset);
    EXPECT_EQ(row[44], "*");
    EXPECT_EQ(row[45], "5");
    asset.monthsDivisor = 0;
    row = WriteRow(asset);
    EXPECT_EQ(row[44], "*");
    EXPECT_EQ(row[45], "");
}

// Codes shorter than six bytes are padded with zeros, and longer ones keep their last six bytes
// with a warning that quotes the whole code. A byte other than a letter or digit gives an error
// that quotes the padded code with its comma, while the column shows a blank in the comma's place.
TEST(CsvEditAssetRow, TheCodeColumnAndItsChecks)
{
    const struct {
        const char* code;
        const char* column0;
        const char* log;
    } cases[] = {
        {"12", "000012", ""},
        {"123456", "123456", ""},
        {"A-1", "000A-1", "\n＜ERROR＞\n資産コード｢000A-1｣には、半角英数以外の文字が使用されています。\r\n"},
        {"X1234567", "234567",
         "\n＜WARNING＞\n資産コード｢X1234567｣は、連携可能最大桁数をオーバーしています。\n"
         "データが、正しく連携されない可能性があります。\r\n"},
        // The last six bytes would begin inside ア (83 41): it is dropped.
        {"12アイ123", "0イ123",
         "\n＜WARNING＞\n資産コード｢12アイ123｣は、連携可能最大桁数をオーバーしています。\n"
         "データが、正しく連携されない可能性があります。\r\n"
         "\n＜ERROR＞\n資産コード｢0イ123｣には、半角英数以外の文字が使用されています。\r\n"},
        {"A,1", "000A 1", "\n＜ERROR＞\n資産コード｢000A,1｣には、半角英数以外の文字が使用されています。\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Row row = WriteRow(fixture::Asset(c.code));
        ASSERT_EQ(row.fields.size(), 319u);
        EXPECT_EQ(row[0], c.column0);
        EXPECT_EQ(row.log, c.log);
    }
}

// Texts are cut on character boundaries, with one warning for each cut text that quotes it whole.
TEST(CsvEditAssetRow, NamesAndMemosAreCutOnCharacterBoundaries)
{
    StKOTEISHISANINFO asset = fixture::Asset();
    // 31 ASCII bytes and ア: the 32nd byte starts a double-byte character.
    const std::string name33 = std::string(31, 'n') + "ア";
    fixture::Put(asset.name, name33);
    const std::string memo = std::string(19, 'm') + "メ" + std::string(24, 'o');  // 45 bytes
    fixture::Put(asset.memo, memo);
    Row row = WriteRow(asset);
    // 31 bytes, since ア would span bytes 32 and 33.
    EXPECT_EQ(row[10], std::string(31, 'n'));
    EXPECT_EQ(row[160], std::string(19, 'm')) << "メ would be split at byte 20";
    // Column 161 takes the next 20 bytes, メ and 18 o; the last 6 o are dropped.
    EXPECT_EQ(row[161], "メ" + std::string(18, 'o'));
    EXPECT_EQ(row.log, "\n＜WARNING＞\n資産名称｢" + name33 +
                           "｣は、\n連携可能最大文字数をオーバーしています。\n"
                           "超過した文字は、自動的に切り捨てられます。\r\n"
                           "\n＜WARNING＞\nメモ欄｢" +
                           memo +
                           "｣は、\n連携可能最大文字数をオーバーしています。\n"
                           "超過した文字は、自動的に切り捨てられます\r\n")
        << "the memo's block is 154 bytes: cut at 152, before the last 。";

    fixture::Put(asset.name, std::string(32, 'n'));
    fixture::Put(asset.memo, std::string(40, 'm'));
    row = WriteRow(asset);
    EXPECT_EQ(row[10], std::string(32, 'n'));
    EXPECT_EQ(row[161], std::string(20, 'm'));
    EXPECT_EQ(row.log, "") << "32 and 40 bytes are written whole";
}

// Commas, CR and LF become blanks in every text column, so the name's two line-end bytes become
// two blanks.
TEST(CsvEditAssetRow, SeparatorsInTextsBecomeBlanks)
{
    StKOTEISHISANINFO asset = fixture::Asset();
    fixture::Put(asset.name, "机,椅子\r\n");
    fixture::Put(asset.memo, "a,b\nc");
    fixture::Put(asset.quantity, "2,台");
    Row row = WriteRow(asset);
    ASSERT_EQ(row.fields.size(), 319u);
    EXPECT_EQ(row[10], "机 椅子  ");
    EXPECT_EQ(row[160], "a b c");
    // The unit is at most four non-digit bytes from the end, here the comma and 台, so the number
    // left is 2.
    EXPECT_EQ(row[15], "2.00");
    EXPECT_EQ(row[16], " 台") << "the unit holds the comma, which becomes a blank";
}

// A breakdown row takes the asset's code padded to six, the number padded to two, and the asset's
// method, in-service date and shares. It takes the breakdown's name, acquisition date, cost and
// quantity. Every other column is empty.
TEST(CsvEditBreakdownRow, NumbersTheAssetsCodeAndTakesTheBreakdownsFigures)
{
    StKOTEISHISANINFO asset = fixture::Asset("L1", 4, 10);
    asset.inServiceDate = 20240601;
    asset.businessShare = 8050;
    asset.sgaShare = 80;
    StIKKATSUINFO breakdown{};
    fixture::Put(breakdown.number, "1");
    fixture::Put(breakdown.name, "モニター");
    breakdown.acquisitionDate = 20240520;
    breakdown.cost = Yen(60'000);
    breakdown.quantity = 250;
    Row row = WriteRow(asset, {}, breakdown);
    ASSERT_EQ(row.fields.size(), 319u);
    std::vector<std::string> expected(319);
    expected[0] = "0000L101";
    expected[4] = "一括決算";
    expected[10] = "モニター";
    expected[13] = "20240520";
    expected[14] = "20240601";
    // Quantity 250, in hundredths, gives 2.50.
    expected[15] = "2.50";
    expected[28] = "60000";
    // businessShare 8050 gives 80.50; sgaShare 80 gives 80.00 in column 89 and the remaining 20.00
    // in column 92.
    expected[75] = "80.50";
    expected[76] = "100.00";
    expected[89] = "80.00";
    expected[90] = "100.00";
    expected[92] = "20.00";
    expected[93] = "100.00";
    EXPECT_EQ(row.fields, expected);
    EXPECT_EQ(row.log, "");
}

// A number over 99, or one that reads as zero, writes no row; the only log block is the warning
// about the 99-breakdown limit.
TEST(CsvEditBreakdownRow, NumbersThatReadAsZeroGiveOnlyTheLimitWarning)
{
    for (const char* number : {"100", "", "A", "00"}) {
        SCOPED_TRACE(number);
        StIKKATSUINFO breakdown{};
        fixture::Put(breakdown.number, number);
        Row row = WriteRow(fixture::Asset("L1", 4, 10), {}, breakdown);
        EXPECT_TRUE(row.fields.empty()) << "no row";
        EXPECT_EQ(
            row.log,
            "\n＜WARNING＞\n連携可能な最大内訳件数は99件です。\n100件目から後の内訳は出力されません。\r\n");
    }
}

// One Files object serves all the writes, so the duplicate check remembers every earlier code.
TEST(CsvEditBreakdownRow, CodeChecksOfBreakdowns)
{
    fixture::Files files;
    StDATAINFO dataSet{};
    StKOTEINENINFO year{};
    auto write = [&](const char* code, const char* number) {
        StIKKATSUINFO breakdown{};
        fixture::Put(breakdown.number, number);
        files.edit.WriteAssetRow(fixture::Asset(code, 4, 10), year, StKOTEITSUKIINFO{}, breakdown, dataSet);
    };
    auto writeAsset = [&](const char* code) {
        files.edit.WriteAssetRow(fixture::Asset(code), year, StKOTEITSUKIINFO{}, StIKKATSUINFO{}, dataSet);
    };
    writeAsset("L1");
    write("L1", "1");        // its asset's code came first: 2
    write("L1234567", "2");  // too long together; 234567 + 02
    write("L-1", "3");       // a character error
    write("L2", "1");
    write("L2", "01");  // the same code again: 1
    files.Commit();
    std::vector<std::string> lines = fixture::Lines(files.Csv());
    // Six writes give six lines, so the rows whose codes raise errors are written too.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(fixture::Split(lines[1], ",")[0], "0000L101");
    EXPECT_EQ(fixture::Split(lines[2], ",")[0], "23456702");
    EXPECT_EQ(fixture::Split(lines[3], ",")[0], "000L-103");
    // The first breakdown's 8-byte code starts with the asset's remembered 6 bytes. L1234567 with
    // number 2 is too long, so the warning quotes the two joined; the column keeps 234567, the
    // code's last six bytes, followed by 02.
    EXPECT_EQ(files.Log(),
              "\n＜ERROR＞\n資産コード+"
              "内訳付番｢0000L101｣は、\n資産コード｢L1｣が他の資産コードと重複してしまいます。\r\n"
              "\n＜WARNING＞\n資産コード+内訳付番｢L12345672｣は、連携可能最大桁数をオーバーしています。\n"
              "データが、正しく連携されない可能性があります。\r\n"
              "\n＜ERROR＞\n資産コード｢000L-103｣には、半角英数以外の文字が使用されています。\r\n"
              "\n＜ERROR＞\n資産コード｢L2｣と内訳付番｢01｣から構成される\n資産・内訳コード｢0000L201｣は、\n"
              "他の資産･内訳コードと重複しています。\r\n");
}
