// The ledger's name and date texts made once per field: cleaned and escaped
// as the file holds them, the same on every later call, and still right once
// the kept texts start afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ledger_field_texts.h"

namespace ledger_field_texts_test {

namespace {

using corptax::LedgerFieldTexts;

struct Field {
    char bytes[31] = {};
    explicit Field(std::string_view text) { std::memcpy(bytes, text.data(), text.size()); }
    // Bytes after the NUL, which a record may hold from before.
    Field& After(size_t at, char byte)
    {
        bytes[at] = byte;
        return *this;
    }
};

TEST(LedgerFieldTexts, NamesCleanedThenEscapedDatesEscapedAsStored)
{
    const struct {
        const char* what;
        std::string field;
        const char* name;
        const char* stored;
    } cases[] = {
        {"empty", "", "", ""},
        {"marks", "売掛金（一般）", "売掛金一般", "売掛金（一般）"},
        {"the five specials", "R&D<1>\"'", "R&amp;D&lt;1&gt;&quot;&apos;", "R&amp;D&lt;1&gt;&quot;&apos;"},
        {"a mark holding a special", "(製)A&B", "A&amp;B", "(製)A&amp;B"},
        {"extension rows and kana", "\xFA\x57\x87\x91\xB6\xDE", "\xFA\x57\x87\x91\xB6\xDE",
         "\xFA\x57\x87\x91\xB6\xDE"},
        {"30 bytes, no NUL before the last byte", std::string(15, 'x').append(15, '&'),
         "xxxxxxxxxxxxxxx&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;",
         "xxxxxxxxxxxxxxx&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;"},
        {"a mark that ends at the 30th byte", "ああああああああああああああ（",
         "ああああああああああああああ", "ああああああああああああああ（"},
    };
    LedgerFieldTexts texts;
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (round == 0 ? " (made)" : " (kept)"));
            Field field(c.field);
            EXPECT_EQ(texts.CleanedName(field.bytes).Bytes(), c.name);
            EXPECT_EQ(texts.Stored(field.bytes).Bytes(), c.stored);
        }
    }
}

TEST(LedgerFieldTexts, StartingAfreshPastTheLimitKeepsEveryTextRight)
{
    LedgerFieldTexts texts;
    Field first("(完)A<");
    EXPECT_EQ(texts.CleanedName(first.bytes).Bytes(), "A&lt;");
    for (size_t i = 0; i <= LedgerFieldTexts::kMostFields; ++i) {
        Field other("N" + std::to_string(i));
        ASSERT_EQ(texts.CleanedName(other.bytes).Bytes(), "N" + std::to_string(i));
    }
    EXPECT_EQ(texts.CleanedName(first.bytes).Bytes(), "A&lt;");
}

// Fields are compared and hashed a word at a time, and the date remembers
// the field asked last: fields that differ in one byte of any word, or only
// after their NUL, asked in turn through both kinds, each get their own text.
TEST(LedgerFieldTexts, LookalikeFieldsAskedInTurnGetTheirOwnTexts)
{
    const std::string x29(29, 'x');
    const struct {
        const char* what;
        Field a, b;
        const char* nameA;
        const char* nameB;
    } cases[] = {
        {"first byte", Field("A<"), Field("B<"), "A&lt;", "B&lt;"},
        {"8th and 9th bytes", Field("1234567A9"), Field("1234567B9"), "1234567A9", "1234567B9"},
        {"17th byte", Field("1234567812345678A"), Field("1234567812345678B"), "1234567812345678A",
         "1234567812345678B"},
        {"30th byte, in the overlapping last word", Field(x29 + "a"), Field(x29 + "b"),
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxa", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxb"},
        {"only after the NUL", Field("A&"), Field("A&").After(3, 'Z').After(30, 'Q'), "A&amp;", "A&amp;"},
        {"a mark the name drops", Field("(製)A"), Field("A"), "A", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LedgerFieldTexts texts;
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(texts.Stored(c.a.bytes).Bytes(), XmlEscapedText(std::string_view(c.a.bytes)).Bytes());
            EXPECT_EQ(texts.CleanedName(c.a.bytes).Bytes(), c.nameA);
            EXPECT_EQ(texts.Stored(c.b.bytes).Bytes(), XmlEscapedText(std::string_view(c.b.bytes)).Bytes());
            EXPECT_EQ(texts.CleanedName(c.b.bytes).Bytes(), c.nameB);
            EXPECT_EQ(texts.Stored(c.b.bytes).Bytes(), XmlEscapedText(std::string_view(c.b.bytes)).Bytes());
            EXPECT_EQ(texts.Stored(c.a.bytes).Bytes(), XmlEscapedText(std::string_view(c.a.bytes)).Bytes());
        }
    }
}

// The date asked last is remembered: starting afresh must not leave it
// pointing at a text that is gone or now another field's.
TEST(LedgerFieldTexts, StoredTextsRightAcrossStartingAfresh)
{
    LedgerFieldTexts texts;
    Field first("R08.04.01&");
    EXPECT_EQ(texts.Stored(first.bytes).Bytes(), "R08.04.01&amp;");
    for (size_t i = 0; i <= LedgerFieldTexts::kMostFields; ++i) {
        Field other("D" + std::to_string(i));
        ASSERT_EQ(texts.Stored(other.bytes).Bytes(), "D" + std::to_string(i));
    }
    EXPECT_EQ(texts.Stored(first.bytes).Bytes(), "R08.04.01&amp;");
    Field last("D" + std::to_string(LedgerFieldTexts::kMostFields));
    EXPECT_EQ(texts.Stored(last.bytes).Bytes(), last.bytes);
}

}  // namespace

}  // namespace ledger_field_texts_test
