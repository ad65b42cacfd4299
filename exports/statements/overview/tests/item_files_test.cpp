// The data files' readers: the section, the lines, the item and default
// lines, and what makes a file unreadable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "item_files.h"

namespace item_files_test {

namespace {

using namespace statements::overview;

std::string Sjis(const char* text)
{
    // No conversion is done here: the build's execution character set must already produce the
    // bytes the readers expect.
    return text;  // the literals are compiled as Shift_JIS
}

std::string File(const std::string& lines)
{
    // Junk before the header and a trailer after the end marker, so a reader must locate the
    // section rather than take the whole text.
    return "junk;\r\n" + Sjis("[共通様式]") + "\r\n" + lines + Sjis("[終了]") + "\r\ntrailer\r\n";
}

std::string MainItems(int last)
{
    std::string lines;
    for (int n = 1; n <= last; ++n)
        lines += std::to_string(n) + "/1/40882010/A/K" + std::to_string(n) + ";\r\n";
    return lines;
}

TEST(SectionBody, HeaderDirectlyFollowedByEndGivesNoLinesAndSuccess)
{
    std::string body;
    std::vector<std::string> lines;
    ASSERT_TRUE(SectionBody(File(""), body));
    ASSERT_TRUE(SectionLines(body, lines));
    EXPECT_TRUE(lines.empty());
    // Fails without a header, and also with a header but no end marker.
    EXPECT_FALSE(SectionBody("no section here", body));
    EXPECT_FALSE(SectionBody(Sjis("[共通様式]\r\n1/2/3/4/5;\r\n"), body));
}

TEST(SectionLines, LastLineWithoutLineFeedIsNotReadAndLongLinesRefuse)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(SectionLines("a\r\nb\r\nc", lines));
    // "c" has no line feed and is dropped.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    // Length limit: a 254-byte line is the longest accepted and 255 bytes is refused.
    EXPECT_FALSE(SectionLines(std::string(255, 'x') + "\n", lines));
    EXPECT_TRUE(SectionLines(std::string(254, 'x') + "\n", lines));
}

TEST(ParseItemLine, ReadsEveryFieldAndRefusesLinesOutsideTheFormat)
{
    StGAIKMKITEM item{};
    // A leading blank before the number and any text after ";" are accepted. "+" separates the
    // natures.
    ASSERT_TRUE(ParseItemLine(Sjis(" 12/2/40888010+40888020/売上高/URIAGE; anything"), item));
    const int16_t number = item.number, side = item.side;
    uint32_t natures[10];
    std::memcpy(natures, item.natures, sizeof natures);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(natures[0], 0x40888010u);
    EXPECT_EQ(natures[1], 0x40888020u);
    // Unused nature slots and the amounts read as zero.
    EXPECT_EQ(natures[2], 0u);
    EXPECT_EQ(std::string(item.caption), Sjis("売上高"));
    EXPECT_EQ(std::string(item.key), "URIAGE");
    const int64_t amount = item.amounts[0];
    EXPECT_EQ(amount, 0);

    const std::string bad[] = {
        "1/2/40888010/A/KEY",                              // no ";"
        "1/2/40888010/A;",                                 // a field missing
        "x/2/40888010/A/KEY;",                             // number not decimal
        "1/2/4088801G/A/KEY;",                             // nature not hexadecimal
        "1/2/1+2+3+4+5+6+7+8+9+10+11/A/KEY;",              // eleven natures
        "1/2/40888010/" + std::string(31, 'c') + "/KEY;",  // caption over 30 bytes
        "1/2/40888010/A/" + std::string(51, 'k') + ";",    // key over 50 bytes
        "1/2/40888010/A/;",                                // empty key
    };
    for (const std::string& line : bad) EXPECT_FALSE(ParseItemLine(line, item)) << line;
    // A 30-byte caption and a 50-byte key are the largest the line takes.
    EXPECT_TRUE(
        ParseItemLine("1/2/40888010/" + std::string(30, 'c') + "/" + std::string(50, 'k') + ";", item));
}

TEST(ParseItemFile, NeedsTheFrameOfTheImportFile)
{
    ItemList items;
    // The new format (1) needs items 1..36 with no gap, and may go past 36.
    ASSERT_TRUE(ParseItemFile(File(MainItems(36) + "37/2/1/M/MONTH;\r\n"), 1, items));
    EXPECT_EQ(items.size(), 37u);
    // Old format: 35 closes the main part.
    ItemList old;
    // The old format (0) accepts a file ending at 35.
    EXPECT_TRUE(ParseItemFile(File(MainItems(35)), 0, old));
    EXPECT_FALSE(ParseItemFile(File(MainItems(35)), 1, old)) << "no item 36 in the new format";
    EXPECT_FALSE(ParseItemFile(File("2/1/1/A/K;\r\n" + MainItems(36)), 1, old)) << "does not start at 1";
    EXPECT_FALSE(ParseItemFile(File(MainItems(36) + "3/1/1/A/K;\r\n"), 1, old)) << "not ascending";
    EXPECT_FALSE(ParseItemFile(File(MainItems(36) + "bad line\r\n"), 1, items));
    // The refused parse left `items` with the 37 records it held before.
    EXPECT_EQ(items.size(), 37u) << "a refused file keeps what was held";
    FreeItems(items);
    FreeItems(old);
}

TEST(ParseDefaultFile, TokensNeedTheirCommaAndAccountsNeedTheBooks)
{
    // Only code 4110 is in the books, and any other code looks up to an empty text.
    auto lookup = [](int32_t code) { return code == 4110 ? std::string("0xcode4110") : std::string(); };
    AssignList assignments;
    ASSERT_TRUE(ParseDefaultFile(File("1/4110,9999,\r\n2/URIAGEDAKA,\r\n3/4110\r\n"), lookup, assignments));
    ASSERT_EQ(assignments.size(), 2u);
    const int16_t first = assignments.front()->number, last = assignments.back()->number;
    EXPECT_EQ(first, 1);
    EXPECT_STREQ(assignments.front()->codeText, "0xcode4110");
    EXPECT_EQ(last, 2);
    EXPECT_STREQ(assignments.back()->codeText, "URIAGEDAKA");

    EXPECT_FALSE(ParseDefaultFile(File("no slash,\r\n"), lookup, assignments));
    // A file that fails leaves the list as it was.
    EXPECT_EQ(assignments.size(), 2u);
    FreeAssignments(assignments);
}

TEST(ParseDefaultFile, ATokenThatNamesNothingDropsAloneAndTheRestIsRead)
{
    auto lookup = [](int32_t code) { return code == 4110 ? std::string("0xcode4110") : std::string(); };
    // 34 bytes is the longest token taken as a code text, and one byte more drops that token
    // alone.
    const std::string longest(34, 'T');
    const std::string lines =
        "20/ZEIBIKIMAE,,\r\n"  // empty token at the end
        "1/,4110,\r\n"         // empty token first
        "2/" +
        longest +
        "T,URIAGEDAKA,\r\n"  // 35 bytes
        "3/" +
        longest +
        ",\r\n"               // 34 bytes: a code text
        "4/0,FREE,9999,\r\n"  // value 0: the texts themselves
        "5/" +
        std::string(1, '\0') + ",SISAN,\r\n";  // a NUL: the text ""
    const struct {
        int16_t number;
        std::string codeText;
    } expected[] = {{20, "ZEIBIKIMAE"}, {1, "0xcode4110"}, {2, "URIAGEDAKA"}, {3, longest},
                    {4, "0"},           {4, "FREE"},       {5, "SISAN"}};
    AssignList assignments;
    ASSERT_TRUE(ParseDefaultFile(File(lines), lookup, assignments));
    ASSERT_EQ(assignments.size(), std::size(expected));
    auto at = assignments.begin();
    for (const auto& want : expected) {
        SCOPED_TRACE(want.codeText);
        const int16_t number = (*at)->number;
        EXPECT_EQ(number, want.number);
        EXPECT_EQ(std::string((*at)->codeText), want.codeText);
        ++at;
    }
    FreeAssignments(assignments);
}

}  // namespace

}  // namespace item_files_test
