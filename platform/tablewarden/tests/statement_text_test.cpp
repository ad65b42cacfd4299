// The server dialect's binary literals and version query, turned into
// SQLite's: literals become BLOB parameters wherever they are code, never
// inside quotes, identifiers or words.
#include <gtest/gtest.h>

#include "../tablewarden_private.h"

namespace {

TEST(TranslateStatement, BinaryLiteralsBecomeBlobParametersOnlyWhereTheyAreCode)
{
    struct Case {
        const char* sql;
        const char* expected;
        std::vector<std::string> blobs;
    };
    const Case cases[] = {
        {"SELECT * FROM ITMT WHERE a = 0x0aFF AND b=0X00",
         "SELECT * FROM ITMT WHERE a = ? AND b=?",
         {std::string("\x0a\xff", 2), std::string(1, '\0')}},
        {"WHERE x = 0x", "WHERE x = ?", {""}},
        {"WHERE n = '0x12' AND m = \"0x34\"", "WHERE n = '0x12' AND m = \"0x34\"", {}},
        {"WHERE s = 'it''s 0x12'", "WHERE s = 'it''s 0x12'", {}},
        {"WHERE a0x12 = 0x12g", "WHERE a0x12 = 0x12g", {}},
        {"SELECT 1 -- 0x12\n, 0x13 /* 0x14 */", "SELECT 1 -- 0x12\n, ? /* 0x14 */", {"\x13"}},
        // ゾ is 83 5D: its trail byte is "]", which must not end the name.
        {"SELECT [\x83\x5D"
         "0x01] FROM t",
         "SELECT [\x83\x5D"
         "0x01] FROM t",
         {}},
        {"SELECT @@VERSION", "SELECT ('SQLite ' || sqlite_version())", {}},
        {"SELECT @@versionx", "SELECT @@versionx", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto translated = tablewarden::TranslateStatement(c.sql);
        ASSERT_TRUE(translated);
        EXPECT_EQ(translated->sql, c.expected);
        EXPECT_EQ(translated->blobs, c.blobs);
    }
}

TEST(TranslateStatement, AnOddCountOfDigitsIsRefused)
{
    EXPECT_FALSE(tablewarden::TranslateStatement("WHERE a = 0x123"));
}

}  // namespace
