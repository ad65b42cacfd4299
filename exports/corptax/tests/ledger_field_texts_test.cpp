// The ledger's name and date texts made once per field: cleaned and escaped
// as the file holds them, the same on every later call, and still right once
// the kept texts start afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ledger_field_texts.h"

namespace {

using corptax::LedgerFieldTexts;

struct Field {
    char bytes[31] = {};
    explicit Field(std::string_view text) { std::memcpy(bytes, text.data(), text.size()); }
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

}  // namespace
