// The command-line tokenizer: tokens, quoted program paths, options written
// with their values, and the malformed token that ends a search.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <services/uty_cmd_line.h>

namespace {

std::optional<std::string> Option(const char* commandLine, const char* option, int size = 522)
{
    ClUtyCmdLine tokens(commandLine);
    std::string value(static_cast<size_t>(size), '\x7F');
    if (!tokens.GetOption(option, value.data(), size)) return std::nullopt;
    return std::string(value.c_str());
}

TEST(UtyCmdLineGetOption, TakesTheValueWrittenBehindTheOption)
{
    struct Case {
        const char* line;
        const char* option;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"\"Z:\\Program Files\\ledgora.exe\" /LOGLv5", "/LOGLv", "5"},
        {"Z:\\bin\\ledgora.exe /LOGLv3", "/LOGLv", "3"},  // the unquoted program path is a token
        {"\"Z:\\ledgora.exe\" /LOGLv", "/LOGLv", ""},     // no digits: an empty value
        {"\"Z:\\ledgora.exe\" / /LOGLv3", "/LOGLv", ""},  // a lone "/" heads every option
        {"\"Z:\\ledgora.exe\" /Fpath /LOGLv3", "/F", "path"},
        {"\"Z:\\ledgora.exe\" /LOGLv3", "/F", std::nullopt},
        {"\"Z:\\ledgora.exe\" \"a b\"c /LOGLv3", "/LOGLv", std::nullopt},  // malformed: the scan ends
        {"\"Z:\\ledgora.exe\" \"/LOGLv 4\"", "/LOGLv", " 4"},              // a quoted token, quotes dropped
        {"\"Z:\\ledgora.exe\" /SMODE:12,3,4", "/SMODE", ":12,3,4"},
        {"\"Z:\\\x95\\\" /F\x95\\\x8E\xA6", "/F", "\x95\\\x8E\xA6"},  // 表 (95 5C) and 示: trail bytes kept
        // A lead byte without its trail hides no blank.
        {"\"Z:\\ledgora.exe\" /F\x95 /LOGLv3", "/LOGLv", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Option(c.line, c.option), c.value);
    }
}

TEST(UtyCmdLineGetOption, PassesOverAValueTooLongForTheBufferAndTakesALaterOne)
{
    EXPECT_EQ(Option("\"x\" /LOGLv12345 /LOGLv7", "/LOGLv", 4), "7");
    EXPECT_EQ(Option("\"x\" /LOGLv1234", "/LOGLv", 4), std::nullopt);
}

TEST(UtyCmdLineGetNextToken, RefusesWhatDoesNotFitAndStripsQuotes)
{
    ClUtyCmdLine tokens("\"x\" \"a b\" cde");
    char buffer[8];
    EXPECT_FALSE(tokens.GetNextToken(nullptr, 8));
    EXPECT_FALSE(tokens.GetNextToken(buffer, 0));
    ASSERT_TRUE(tokens.GetNextToken(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "a b");
    EXPECT_FALSE(tokens.GetNextToken(buffer, 3));  // "cde" and its NUL need 4
    ASSERT_TRUE(tokens.GetNextToken(buffer, 4));
    EXPECT_STREQ(buffer, "cde");
    EXPECT_FALSE(tokens.GetNextToken(buffer, sizeof buffer));
}

TEST(UtyCmdLineCompareHead, ComparesOverTheShorterText)
{
    EXPECT_EQ(ClUtyCmdLine::CompareHead("/", "/LOGLv", 6), 0);
    EXPECT_EQ(ClUtyCmdLine::CompareHead("/LOGLv9", "/LOGLv", 6), 0);
    EXPECT_NE(ClUtyCmdLine::CompareHead("/loglv9", "/LOGLv", 6), 0);
}

}  // namespace
