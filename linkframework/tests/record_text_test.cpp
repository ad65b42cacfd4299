// Texts of the core's records: names cut to their field on a character
// boundary, whole yen truncated toward zero, and the dialogs' data-set texts.
#include <gtest/gtest.h>

#include <cstring>

#include <linkframework/record_text.h>

namespace {

TEST(CopyName, CutsAtThirtyBytesOnACharacterBoundary)
{
    struct Case {
        const char* name;
        size_t stored;
    };
    const Case cases[] = {
        {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", 30},
        {"ABCDEFGHIJABCDEFGHIJABCDEFGHI漢字", 29},  // the 30th byte would split 漢
        {"現金", 4},
        {"ABCDEFGHIJABCDEFGHIJABCDEFGH\xFA\x57", 30},   // extension row FA57 fits exactly
        {"ABCDEFGHIJABCDEFGHIJABCDEFGHI\x87\x91", 29},  // 8791 would be split
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char field[31];
        std::memset(field, 'x', sizeof field);
        CopyName(field, c.name, 30);
        EXPECT_EQ(std::strlen(field), c.stored);
        EXPECT_EQ(std::memcmp(field, c.name, c.stored), 0);
    }
}

TEST(WholeYenOrEmpty, TruncatesTowardZeroAndLeavesZeroEmpty)
{
    const struct {
        int64_t units;
        const char* text;
    } cases[] = {
        {0, ""},
        {9999, ""},      // 0.9999 yen
        {-5000, ""},     // -0.5 yen
        {-15000, "-1"},  // -1.5 yen
        {1234567890, "123456"},
        {INT64_MIN, "-922337203685477"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(WholeYenOrEmpty(c.units), c.text);
    }
}

TEST(CopyName, ReadsNoFurtherThanTheName)
{
    // "名" and a lead byte whose trail lies beyond the name's end.
    const char bytes[] = "\x96\xBC\x81\x40";
    char field[31];
    std::memset(field, 'x', sizeof field);
    CopyName(field, std::string_view(bytes, 3), 30);
    EXPECT_EQ(std::string(field, 3), std::string("\x96\xBC\0", 3));
    EXPECT_EQ(field[30], '\0');
}

TEST(YenText, DecimalDigitsWithAMinusAndNoGrouping)
{
    const struct {
        int64_t yen;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-1, "-1"},
        {1234567, "1234567"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
        {WholeYen(INT64_MIN), "-922337203685477"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YenText(c.yen), c.text);
    }
}

TEST(DataSetTexts, CompanyAndPeriodAsTheDialogsShowThem)
{
    StDATAINFO dataSet{};
    std::strcpy(dataSet.name, "法人");
    dataSet.fiscalFirstDay = 20240401;
    dataSet.fiscalLastDay = 20250331;
    EXPECT_STREQ(CompanyText(dataSet), " 法人");
    EXPECT_STREQ(PeriodText(dataSet), " 2024/04/01～2025/03/31");
}

}  // namespace
