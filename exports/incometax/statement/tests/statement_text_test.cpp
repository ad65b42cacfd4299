// Texts of the statement file walked a character at a time: spaces taken
// out of names, texts cut on a character boundary, the special-matters text
// cut into lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "out_put_xml.h"
#include "statement_text.h"

namespace statement_text_test {

using namespace incometax::statement;

TEST(StripSpaces, TakesOutSpacesOfEitherWidthOnly)
{
    const struct {
        const char* source;
        const char* stripped;
    } cases[] = {
        {" 現 金　預金 ", "現金預金"},
        // メ@ is 83 81 40: the 81 is メ's trail byte, so "@" is no half of a space.
        {"メ@", "メ@"},
        {"　　", ""},
        // A lead byte at the end stays as it is.
        {"A\x83", "A\x83"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        char out[32];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(ClOutPutXML::StripSpaces(c.source, out, static_cast<int>(std::strlen(c.source))), 1);
        EXPECT_STREQ(out, c.stripped);
    }
    char untouched[4] = "abc";
    EXPECT_EQ(ClOutPutXML::StripSpaces("", untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST(CutAtCharBoundary, KeepsWholeCharacters)
{
    const struct {
        const char* source;
        int16_t limit;
        const char* cut;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc", 3, "abc"},
        // 12 bytes would end inside 宅 (bytes 12 and 13): 11 are kept.
        {"12345678901宅", 12, "12345678901"},
        // 83 81 40: a cut after 81 splits no character (81 is メ's trail).
        {"メ@x", 2, "メ"},
        {"メ@x", 3, "メ@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        char out[32] = {};
        EXPECT_EQ(ClOutPutXML::CutAtCharBoundary(c.source, out, c.limit), 1);
        EXPECT_STREQ(out, c.cut);
    }
}

TEST(FormatAmountText, RoundsHalfUpAtTheNextDecimal)
{
    const struct {
        int64_t units;
        int decimals;
        const char* text;
    } cases[] = {
        {1234560, 2, "123.46"},   {10, 2, "0.00"},   {102500, 1, "10.3"},  {100, 1, "0.0"},
        {-1234560, 2, "-123.46"}, {127000, 0, "13"}, {50000, 4, "5.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char out[32] = {};
        ClOutPutXML::FormatAmountText(c.units, out, sizeof out, c.decimals);
        EXPECT_STREQ(out, c.text);
    }
    char small[4] = "abc";
    ClOutPutXML::FormatAmountText(1234560, small, sizeof small, 2);
    EXPECT_STREQ(small, "abc") << "a text that does not fit leaves the destination";
}

namespace {

std::vector<std::string> Lines(const std::string& text, size_t width, size_t count, ExtraLines extra,
                               bool* overflow = nullptr)
{
    std::string buffer = text;
    buffer.resize(std::max<size_t>(buffer.size() + 1, 961), '\0');
    StSpecialMatterLines split = SplitSpecialMatters(buffer.c_str(), width, count, extra);
    if (overflow != nullptr) *overflow = split.overflow;
    return split.lines;
}

std::string Repeat(const std::string& line, size_t times, const char* separator = "\r\n")
{
    std::string text;
    for (size_t i = 0; i < times; ++i) text += (i > 0 ? separator : "") + line;
    return text;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(SplitSpecialMatters, LinesAtLineBreaksAndWidth)
{
    const struct {
        const char* label;
        std::string text;
        size_t width, count;
        Strings lines;
    } cases[] = {
        {"two lines", "ABC\r\nDE", 60, 7, {"ABC", "DE"}},
        {"empty text", "", 30, 10, {""}},
        {"exact width before a line break", "123456\r\nX", 6, 7, {"123456", "X"}},
        {"line break at the end", "AB\r\n", 30, 7, {"AB", ""}},
        {"cut at the width", "12345678", 3, 7, {"123", "456", "78"}},
        // A character whose first byte is the 6th byte goes to the next line.
        {"character across the width", "12345宅x", 6, 7, {"12345", "宅x"}},
        {"lone CR and LF stay", "A\rB\nC", 30, 7, {"A\rB\nC"}},
        // A lead byte before the NUL is the last character: one line, no loop.
        {"lone lead byte at the end", "AB\x83", 30, 7, {"AB\x83"}},
        {"lead byte before a line break", "A\x83\r\nB", 30, 7, {"A\x83", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bool overflow = true;
        EXPECT_EQ(Lines(c.text, c.width, c.count, ExtraLines::Flagged, &overflow), c.lines);
        EXPECT_FALSE(overflow);
    }
}

TEST(SplitSpecialMatters, LinesBeyondTheCount)
{
    bool overflow = false;
    // Ten lines fit; ten followed by CR LF count an empty eleventh.
    EXPECT_EQ(Lines(Repeat("L", 10), 30, 10, ExtraLines::Flagged, &overflow).size(), 10u);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Lines(Repeat("L", 10) + "\r\n", 30, 10, ExtraLines::Flagged, &overflow).size(), 10u);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(Lines(Repeat("L", 14), 30, 13, ExtraLines::Flagged, &overflow), Strings(13, "L"));
    EXPECT_TRUE(overflow);
    // The real-estate list drops what is beyond without a word.
    EXPECT_EQ(Lines(Repeat("L", 26), 30, 25, ExtraLines::Dropped, &overflow), Strings(25, "L"));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(Lines(Repeat("L", 7) + "\r\n", 60, 7, ExtraLines::Dropped, &overflow), Strings(7, "L"));
    EXPECT_FALSE(overflow);
}

TEST(SplitSpecialMatters, LooksAtMost960Bytes)
{
    // 960 bytes without a NUL: the walk ends there as at a NUL.
    std::string text(970, 'A');
    text[960] = 'B';
    StSpecialMatterLines split = SplitSpecialMatters(text.c_str(), 60, 20, ExtraLines::Flagged);
    ASSERT_EQ(split.lines.size(), 16u);
    EXPECT_EQ(split.lines.back(), std::string(60, 'A'));
    EXPECT_FALSE(split.overflow);
}

}  // namespace statement_text_test
