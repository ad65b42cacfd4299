// Path texts: double-byte walks (the trail byte 0x5C of 表 and ソ is never a
// backslash), folder and file parts, normalising, and the output path check.
#include <gtest/gtest.h>

#include <cstring>

#include <datahelpers/path_helpers.h>

namespace {

TEST(IsMbcsByteAt, FindsBothBytesOfAPairByWalkingFromTheStart)
{
    const struct {
        const char* text;
        int index;
        int expected;
    } cases[] = {
        {"a表b", 0, 0},   {"a表b", 1, 1}, {"a表b", 2, 1}, {"a表b", 3, 0},
        {"メ", 1, 1},      // 83 81: the trail byte is itself in the lead range
        {"\x95 x", 0, 0},  // a lead byte before an invalid trail is a byte of its own
        {"\x95 x", 1, 0}, {"ab", 5, 0},   {"ab", -1, 0},  {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " @" + std::to_string(c.index));
        EXPECT_EQ(IsMbcsByteAt(c.text, c.index), c.expected);
    }
}

TEST(AppendBackslash, AddsOneUnlessTheTextEndsInABackslash)
{
    const struct {
        const char* text;
        size_t size;
        int result;
        const char* after;
    } cases[] = {
        {"C:\\a", 10, 1, "C:\\a\\"},   {"C:\\a\\", 10, 1, "C:\\a\\"},
        {"C:\\表", 10, 1, "C:\\表\\"},  // ends in 0x5C, the trail of 表
        {"C:\\a", 6, 1, "C:\\a\\"},     // exact fit: four bytes, the backslash and the NUL
        {"C:\\a", 5, 0, "C:\\a"},       // one byte short
        {"C:\\a", 1, 0, "C:\\a"},      {"", 10, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.size));
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.text);
        EXPECT_EQ(AppendBackslash(buffer, c.size), c.result);
        EXPECT_STREQ(buffer, c.after);
        EXPECT_EQ(buffer[std::strlen(c.after) + 1], '#') << "nothing written behind the NUL";
    }
    EXPECT_EQ(AppendBackslash(nullptr, 10), 0);
}

TEST(NormalizeFolderPath, KeepsDriveAndFolderWithOneTrailingBackslash)
{
    const struct {
        const char* path;
        int result;
        const char* after;
    } cases[] = {
        {"C:\\a\\b\\file.txt", 1, "C:\\a\\b\\"},
        {"C:\\a\\b", 1, "C:\\a\\"},  // the last level counts as a file name
        {"C:\\a\\b\\", 1, "C:\\a\\b\\"},
        {"C:\\表\\x.xml", 1, "C:\\表\\"},
        {"C:\\ソ\\", 1, "C:\\ソ\\"},
        {"\\\\srv\\share\\f.xml", 1, "\\\\srv\\share\\"},
        {"C:", 1, "C:"},  // no room for the backslash in the text's own buffer
        {"file.txt", 0, "file.txt"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[64];
        std::strcpy(buffer, c.path);
        EXPECT_EQ(NormalizeFolderPath(buffer), c.result);
        EXPECT_STREQ(buffer, c.after);
    }
    EXPECT_EQ(NormalizeFolderPath(nullptr), 0);
}

TEST(CopyFolderPath, NormalisesACopyThatFits)
{
    char out[8];
    EXPECT_EQ(CopyFolderPath("C:\\a\\b.x", out, sizeof out), 0) << "eight bytes and the NUL do not fit";
    char big[32];
    EXPECT_EQ(CopyFolderPath("C:\\a\\b.x", big, sizeof big), 1);
    EXPECT_STREQ(big, "C:\\a\\");
}

TEST(PathParts, SplitAtTheLastRealBackslash)
{
    const struct {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {
        {"C:\\a\\b.xml", "C:\\a\\", "b.xml"}, {"b.xml", "", "b.xml"},
        {"C:\\a\\", "C:\\a\\", ""},           {"C:\\表", "C:\\", "表"},
        {"C:\\a\\ソ", "C:\\a\\", "ソ"},       {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetFolderPart(c.path), c.folder);
        EXPECT_STREQ(GetFileNamePart(c.path), c.file);
    }
}

TEST(IsValidPathChars, RefusesDoubledBackslashesAndReservedCharacters)
{
    const struct {
        const char* path;
        BOOL valid;
    } cases[] = {
        {"C:\\a\\b\\out.xml", TRUE},
        {"C:\\a\\out?.xml", FALSE},
        {"C:\\a\\\\b\\out.xml", FALSE},
        {"C:*out.xml", FALSE},  // the first byte behind the colon counts
        {"\\\\srv\\share\\out.xml", TRUE},
        {"\\\\srv\\\\share\\out.xml", FALSE},
        {"C:\\表\\out.xml", TRUE},  // 95 5C 5C: the first 5C is a trail byte
        {"out.xml", TRUE},
        {"C:\\a:b.xml", FALSE},
        {"C:/a.xml", FALSE},
        {"C:\\a,b.xml", FALSE},
        {"C:\\a;b.xml", FALSE},
        {"C:\\a\"b.xml", FALSE},
        {"C:\\a<b.xml", FALSE},
        {"C:\\a>b.xml", FALSE},
        {"C:\\a|b.xml", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsValidPathChars(c.path), c.valid);
    }
}

}  // namespace
