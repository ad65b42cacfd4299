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
    EXPECT_EQ(YenText(0), "0") << "a zero written as a number";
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
