// Shift_JIS walks must never take a trail byte for a character, and the
// edge conversions must refuse what has no counterpart.
#include <win32/sjis.h>

#include <vector>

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

namespace sjis_test {

// The characters of a text as the walk finds them, by their byte counts.
std::vector<size_t> Characters(const std::string& text)
{
    std::vector<size_t> lengths;
    for (size_t at = 0; at < text.size(); at += lengths.back())
        lengths.push_back(layer::SjisCharLength(text, at));
    return lengths;
}

}  // namespace sjis_test

// A lead byte pairs with the byte after it only when that is a trail byte
// (0x40-0x7E, 0x80-0xFC); otherwise, and at the end, it stands alone and the
// next byte starts a character.
TEST(SjisWalk, EdgeBytesSplitIntoTheirCharacters)
{
    const struct {
        std::string text;
        std::vector<size_t> characters;
        const char* why;
    } cases[] = {
        {"\x95\x5C", {2}, "0x5C, the backslash, as the trail of 表"},
        {"\x83\x7C", {2}, "0x7C, the bar, as the trail of ポ"},
        {"\x95\x40\x95\xFC\x95\x80", {2, 2, 2}, "the first and last trail bytes, and 0x80"},
        {"\x81\x81\x5C", {2, 1}, "a trail byte in the lead range, then a backslash of its own"},
        {"\xE0\xA1", {2}, "a half-width kana byte as a trail"},
        {"a\x95", {1, 1}, "a lone lead byte at the end"},
        {"\xA1\xB6\xDE\xDF", {1, 1, 1, 1}, "half-width kana 0xA1-0xDF are single bytes"},
        {"\x80\xA0\xFD\xFE\xFF", {1, 1, 1, 1, 1}, "0x80, 0xA0, 0xFD-0xFF lead nothing"},
        {"\x95\"\x95\x3F", {1, 1, 1, 1}, "a quote or ? behind a lead byte stays a character"},
        {"\x95\x7F\x95\xFD", {1, 1, 1, 1}, "0x7F and 0xFD are no trail bytes"},
        {std::string("\x95\0x", 3), {1, 1, 1}, "nor is the NUL"},
        {"\xFC\xFC\xA0\x95\x5C", {2, 1, 2}, "the last lead byte; 0xA0 alone"},
        {"\x83\x81\x40", {2, 1}, "メ@: 81 is the trail of メ, so 81 40 is no full-width blank"},
        {"\x96\xBC\x81\x40\x81\x40", {2, 2, 2}, "a name ending in two full-width blanks"},
        {"\x83\x5E\x81\x5B ", {2, 2, 1}, "a name ending in ー (81 5B) and a blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(sjis_test::Characters(c.text), c.characters);
        size_t start = 0;
        for (size_t length : c.characters) {
            EXPECT_TRUE(layer::SjisIsCharStart(c.text, start));
            if (length == 2) {
                EXPECT_FALSE(layer::SjisIsCharStart(c.text, start + 1));
            }
            start += length;
        }
    }
}

// The cut keeps whole characters; a lead byte without its trail is one of
// them.
TEST(SjisCut, KeepsALeadByteWithoutItsTrailAsACharacter)
{
    const struct {
        std::string text;
        size_t max;
        size_t expected;
    } cases[] = {
        {"a\x95\x5C", 2, 1},                    // 表 does not fit whole
        {"a\x95\x5C", 3, 3}, {"a\x95", 2, 2},   // the lone lead at the end fits
        {"a\x95", 1, 1},     {"\x95 x", 1, 1},  // a lead byte before a blank is a character of its own
        {"\x95\x7C", 1, 0},                     // before the bar it is half of a character
        {"\xB6\xDE", 1, 1},                     // half-width kana cut between its two characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " bytes within " << c.max);
        EXPECT_EQ(layer::SjisCutLength(c.text, c.max), c.expected);
    }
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
