// Replacing every occurrence of a text in a Shift_JIS buffer, and the root
// of a path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <services/path_checks.h>
#include <services/text_replace.h>

TEST(ReplaceAll, ReplacesLeftToRightWithinTheBuffer)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        size_t size;
        const char* expected;
    } cases[] = {
        {"LgrQvl24", "LgrQvl", "ledgoraclinic", 16, "ledgoraclinic24"},
        {"aaa", "a", "aa", 64, "aaaaaa"},  // never inside a replacement just made
        {"abcabc", "abc", "", 64, ""},
        {"xyz", "q", "r", 64, "xyz"},
        {"abab", "ab", "xyz", 5, "xyzx"},  // cut to size - 1
        // "表" is 0x95 0x5C: its trail byte is no backslash to find.
        {"表\\表", "\\", "/", 64, "表/表"},
        // The cut falls inside "あ" (0x82 0xA0): the whole character goes.
        {"ab", "b", "あ", 3, "a"},
        {"text", "", "x", 64, "text"},  // an empty text to find changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.text);
        ReplaceAll(c.find, c.replacement, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(GetPathRoot, RootOfAPathThatFitsTheBuffer)
{
    char output[32];
    std::memset(output, '#', sizeof output);
    EXPECT_TRUE(GetPathRoot("C:\\data\\books.db", output, sizeof output));
    EXPECT_STREQ(output, "C:\\");
    EXPECT_TRUE(GetPathRoot("C:\\123456789012", output, 16)) << "15 bytes fit 16";
    EXPECT_FALSE(GetPathRoot("C:\\1234567890123", output, 16)) << "16 bytes do not";
    EXPECT_FALSE(GetPathRoot("", output, sizeof output));
    EXPECT_FALSE(GetPathRoot(nullptr, output, sizeof output));
    EXPECT_FALSE(GetPathRoot("C:\\x", nullptr, sizeof output));
    EXPECT_FALSE(GetPathRoot("C:\\x", output, 0));
}
