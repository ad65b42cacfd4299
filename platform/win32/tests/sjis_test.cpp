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
