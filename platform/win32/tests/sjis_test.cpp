// Shift_JIS walks must never take a trail byte for a character, and the
// edge conversions must refuse what has no counterpart.
#include <win32/sjis.h>

#include <gtest/gtest.h>

TEST(SjisWalk, TrailByte5CIsNotACharacterStart)
{
    const std::string text = "a表\\";  // 61 95 5C 5C: the first 5C is the trail of 表
    ASSERT_EQ(text, std::string("a\x95\x5C\x5C"));
    EXPECT_TRUE(layer::SjisIsCharStart(text, 1));
    EXPECT_FALSE(layer::SjisIsCharStart(text, 2));
    EXPECT_TRUE(layer::SjisIsCharStart(text, 3));
    EXPECT_EQ(layer::SjisCharLength(text, 1), 2u);
    EXPECT_EQ(layer::SjisCharLength(text, 3), 1u);
}

TEST(SjisWalk, LeadByteAtTheEndCountsAsOneByte)
{
    const std::string text = "a\x95";
    EXPECT_EQ(layer::SjisCharLength(text, 1), 1u);
}

TEST(SjisCut, NeverEndsInsideADoubleByteCharacter)
{
    const std::string text = "ab表示c";  // a b [95 5C] [8E A6] c
    struct Case {
        size_t max;
        size_t expected;
    };
    for (Case c :
         {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{5, 4}, Case{6, 6}, Case{7, 7}, Case{100, 7}}) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(layer::SjisCutLength(text, c.max), c.expected);
    }
}

TEST(SjisLeadByte, RangeTest)
{
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_TRUE(IsDBCSLeadByte(0x9F));
    EXPECT_TRUE(IsDBCSLeadByte(0xE0));
    EXPECT_TRUE(IsDBCSLeadByte(0xFC));
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    EXPECT_FALSE(IsDBCSLeadByte(0xA0));
    EXPECT_FALSE(IsDBCSLeadByte(0xB6));  // half-width katakana is single-byte
    EXPECT_FALSE(IsDBCSLeadByte(0xFD));
}

TEST(SjisPair, AssignedCodesOnlyIncludingTheExtensionRows)
{
    struct Case {
        unsigned char lead, trail;
        bool isChar;
    };
    const Case cases[] = {
        {0x88, 0x9F, true},   // 亜, the first kanji
        {0xEA, 0xA4, true},   // 熙, the last of the second level
        {0xEA, 0xA5, false},  // after it, nothing
        {0x85, 0x40, false},  // the empty rows between symbols and kanji
        {0x81, 0xAD, false},  // a gap in the symbol row
        {0x87, 0x91, true},   // NEC row: ≡
        {0xFA, 0x57, true},   // IBM extension: ＂
        {0xFC, 0x4B, true},   // the last IBM extension kanji
        {0xFC, 0x4C, false},  // after it, nothing
        {0xF0, 0x40, true},   // user-defined row
        {0x81, 0x3C, false},  // '<' is no trail byte
        {0x81, 0xFD, false},  // nor is FD
        {0xA1, 0x40, false},  // half-width katakana leads nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.lead) << int(c.trail));
        EXPECT_EQ(layer::Cp932PairIsChar(c.lead, c.trail), c.isChar);
    }
    EXPECT_TRUE(layer::SjisIsTrailByte(0x40));
    EXPECT_TRUE(layer::SjisIsTrailByte(0x5C));
    EXPECT_TRUE(layer::SjisIsTrailByte(0xFC));
    EXPECT_FALSE(layer::SjisIsTrailByte(0x3F));
    EXPECT_FALSE(layer::SjisIsTrailByte(0x7F));
    EXPECT_FALSE(layer::SjisIsTrailByte(0xFD));
}

TEST(SjisConvert, RoundTripsJapaneseAndHalfWidthKana)
{
    const std::string cp932 = "表示ｶﾞ～\\";
    auto utf8 = layer::Cp932ToUtf8(cp932);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(*utf8, "\xE8\xA1\xA8\xE7\xA4\xBA\xEF\xBD\xB6\xEF\xBE\x9E\xEF\xBD\x9E\\");
    EXPECT_EQ(layer::Utf8ToCp932(*utf8), cp932);
}

TEST(SjisConvert, RefusesWhatHasNoCounterpart)
{
    EXPECT_FALSE(layer::Cp932ToUtf8("a\x81"));     // lead byte without trail
    EXPECT_FALSE(layer::Utf8ToCp932("\xC3\xA9"));  // é has no CP932 form
    EXPECT_EQ(layer::Cp932ToUtf8Lossy("a\x81"), "a\xEF\xBF\xBD");
}
