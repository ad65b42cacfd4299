// The server dialect's binary literals and version query, turned into
// SQLite's: literals become BLOB parameters wherever they are code, never
// inside quotes, identifiers or words.
#include <gtest/gtest.h>
#include <sqlite3.h>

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
        // ゾ is 83 5D: its trail byte is "]", which must not end the name,
        // and which SQLite would take as its end: the name is double-quoted.
        {"SELECT [\x83\x5D"
         "0x01] FROM t",
         "SELECT \"\x83\x5D"
         "0x01\" FROM t",
         {}},
        {"SELECT [a]]b\"c], [d]", "SELECT \"a]b\"\"c\", [d]", {}},
        // A bare name with double-byte characters is double-quoted: SQLite
        // reads ァ (83 40) as a byte of a name and a parameter "@a".
        {"SELECT \x83\x40"
         "a FROM t",
         "SELECT \"\x83\x40"
         "a\" FROM t",
         {}},
        // A stray lead byte takes no quote with it.
        {"SELECT '\x83', 0x12 --'", "SELECT '\x83', ? --'", {"\x12"}},
        // SQLite quotes with "`"; nothing inside is code.
        {"SELECT `0x12` FROM t", "SELECT `0x12` FROM t", {}},
        // A word stays whole.
        {"SELECT 0x12@@VERSION, 0x0a$b", "SELECT 0x12@@VERSION, 0x0a$b", {}},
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

TEST(TranslateStatement, AnOddCountOfDigitsOrAParameterOfTheStatementsOwnIsRefused)
{
    // The values bound here are numbered by their own "?": a parameter the
    // text brings along would take one of them.
    for (const char* sql : {"WHERE a = 0x123", "WHERE a = ? AND b = 0x01", "WHERE a = :a", "WHERE a = @a",
                            "WHERE a = #a", "WHERE a = $a", "WHERE a = b@a", "WHERE a = ?1"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(tablewarden::TranslateStatement(sql));
    }
    for (const char* sql :
         {"WHERE a = '?' -- ?", "WHERE a$b = 1 /* :a */", "WHERE a = [@a]", "SELECT @@versionx"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(tablewarden::TranslateStatement(sql));
    }
}

// SQLite reads "`" and "]" byte by byte, so a trail byte of that value ends
// its quoted name where the dialect's character walk would not. The "?"
// behind such a name is code to SQLite and must not get through: the
// statement is refused, or SQLite finds no parameter but the literals'.
TEST(TranslateStatement, AParameterBehindATrailByteThatEndsSQLitesQuoteNeverGetsThrough)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE t (`\x83`, x)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* sql : {"SELECT `\x83`, ?, `x` FROM t", "SELECT `\x83`, :a, `x` FROM t",
                            "SELECT [\x83], ? FROM t", "SELECT [\x83], 0x01, @a FROM t"}) {
        SCOPED_TRACE(sql);
        auto translated = tablewarden::TranslateStatement(sql);
        if (!translated) continue;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, translated->sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            continue;
        int parameters = sqlite3_bind_parameter_count(statement);
        const char* name = parameters > 0 ? sqlite3_bind_parameter_name(statement, parameters) : nullptr;
        sqlite3_finalize(statement);
        EXPECT_EQ(parameters, static_cast<int>(translated->blobs.size())) << translated->sql;
        EXPECT_EQ(name, nullptr) << translated->sql;
    }
    sqlite3_close(database);
}

}  // namespace
