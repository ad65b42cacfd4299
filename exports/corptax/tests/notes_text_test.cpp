// Reading the saved notes texts: the switches, the display flags of the note
// sections, the body lines and the unsupported-notes warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_fixture.h"
#include "notes_text.h"

using namespace corptax;

TEST(NotesSwitches, ValuesAfterTheirKeys)
{
    struct Case {
        const char* text;
        int32_t notes, inputMode;
    };
    // A nonzero value reads as 1, as the cases with 2 and 3 show. "-1" gives 0 because the minus
    // sign ends reading before any digit. A key with no "=" after it also gives 0.
    const Case cases[] = {
        {"Note=1\r\nInputMode=1\r\n", 1, 1},
        {"Note=0\r\nInputMode = 2", 0, 1},   // the value follows the next "="
        {"Note= 3x\r\n", 1, 0},              // leading blanks, reading stops at a non-digit
        {"Note=-1\r\nInputMode\r\n", 0, 0},  // no "=" after InputMode
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NotesSwitchOn(c.text), c.notes);
        EXPECT_EQ(InputModeOn(c.text), c.inputMode);
    }
    // A null text gives 0 for both switches.
    EXPECT_EQ(NotesSwitchOn(nullptr), 0);
    EXPECT_EQ(InputModeOn(nullptr), 0);
}

TEST(NoteFlags, OneEntryPerSectionInTextOrder)
{
    // The four spare entries show that only one entry per section is written. The three sections
    // fill entries 0 to 2 in order, entry 3 keeps its 0, and the InputMode line before the first
    // section sets nothing.
    uint8_t flags[kNoteFlagCount + 4] = {};
    ReadNoteFlags("InputMode=1\r\n[Note_01]\r\nDisp=1\r\n[Note_02]\r\nDisp=0\r\n[Note_03]\r\nDisp=2\r\n",
                  flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 2);
    EXPECT_EQ(flags[3], 0);
}

TEST(NoteFlags, SectionWithoutDispReadsAsHiddenAndShiftsNothing)
{
    uint8_t flags[kNoteFlagCount] = {};
    // Note_02 has no Disp line, so entry 1 is 0 and Note_03 still lands in entry 2. Disp=3 is
    // stored as 3, not clipped.
    ReadNoteFlags(
        "[Note_01]\r\nDisp=1\r\n[Note_02]\r\nOther=5\r\n[Note_03]\r\nDisp=1\r\n[Note_04]\r\nDisp=3\r\n",
        flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[3], 3);
}

TEST(NoteFlags, OnlyTheFirstFiftySectionsAreStored)
{
    std::string text;
    // Section numbers start at Note_10, yet the first section fills entry 0: entries follow text
    // order, not the number in the header.
    for (int n = 0; n < 60; ++n)
        text += "[Note_" + std::to_string(10 + n) + "]\r\nDisp=" + std::to_string(n % 7) + "\r\n";
    uint8_t flags[kNoteFlagCount + 10];
    // The 0xEE in the entry just past kNoteFlagCount proves that the sections beyond the limit
    // write nothing.
    std::fill(std::begin(flags), std::end(flags), 0xEE);
    ReadNoteFlags(text.c_str(), flags);
    for (int n = 0; n < kNoteFlagCount; ++n) EXPECT_EQ(flags[n], n % 7) << n;
    EXPECT_EQ(flags[kNoteFlagCount], 0xEE);
}

TEST(NotesBody, LinesAtCrLfWithEntitiesUndoneOnce)
{
    struct Case {
        const char* body;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A&amp;B\r\nC", {"A&B", "C"}},
        {"ABC", {"ABC"}},
        {"", {}},
        {"X\r\n\r\nY\r\n", {"X", "", "Y"}},
        {"&lt;a&gt; &apos;b&apos; &quot;c&quot;", {"<a> 'b' \"c\""}},
        {"&amp;lt; stays as typed", {"&lt; stays as typed"}},
        {"&unknown; & alone", {"&unknown; & alone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CArray<CString> lines;
        // The pre-filled line must be gone afterwards, because the call replaces the array's
        // contents. A trailing CRLF adds no empty last line, an inner empty line is kept, and an
        // empty body gives no lines.
        lines.Add("left over");
        UnescapeNotesText(c.body, lines);
        std::vector<std::string> actual;
        for (int i = 0; i < lines.GetSize(); ++i) actual.emplace_back(lines[i].GetString());
        EXPECT_EQ(actual, c.lines);
    }
}

TEST(UnsupportedNotesWarning, ListsTheSetNotesInTableOrder)
{
    uint8_t flags[kNoteFlagCount] = {};
    // Entry 16 is set after entry 33 yet is listed first, so the order comes from the index, not
    // from the order the flags were set.
    EXPECT_EQ(UnsupportedNotesMessage(flags), "");
    flags[33] = 1;
    flags[16] = 1;
    flags[0] = 1;  // a supported note is not listed
    EXPECT_EQ(UnsupportedNotesMessage(flags),
              "以下の注記は連動に対応していません。\nこれらの注記はケルミ上で手入力してください。\n\n"
              "・金融商品に関する注記\n・収益認識に関する注記\n"
              "\nこれらの注記を除いて処理を続行します。");
}

TEST(NotesSource, SavedTextsOfTheSelectedDataSet)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
dataset 1 "注記法人"
  fiscal-year 2024-04-01 2025-03-31
  saved kessansho 0 text="Note=1\r\n"
  saved kessansho 100 text="InputMode=1\r\n[Note_01]\r\nDisp=1\r\n[Note_02]\r\nDisp=0\r\n"
  saved kessansho 1000 text="<ID>1000010</ID>\r\n&lt;&amp;&gt;\r\n"
)");
    // The collector reads the saved texts of the data set built above. The body comes back exactly
    // as saved, with its entities still escaped.
    ClaListofItems collector;
    EXPECT_EQ(collector.IsNotesInputOn(), 1);
    EXPECT_EQ(collector.IsNotesOn(), 1);
    uint8_t flags[kNoteFlagCount] = {};
    collector.GetNoteFlags(flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    CString body;
    EXPECT_EQ(collector.GetNotesBody(body), 1);
    EXPECT_EQ(body, "<ID>1000010</ID>\r\n&lt;&amp;&gt;\r\n");
}

TEST(NotesSource, NothingSavedMeansNoNotes)
{
    testsupport::LedgoraEnv env;
    fixture::Build(env,
                   u8R"(
dataset 1 "注記なし"
  fiscal-year 2024-04-01 2025-03-31
)");
    ClaListofItems collector;
    EXPECT_EQ(collector.IsNotesInputOn(), 0);
    EXPECT_EQ(collector.IsNotesOn(), 0);
    uint8_t flags[kNoteFlagCount] = {};
    collector.GetNoteFlags(flags);
    EXPECT_EQ(flags[0], 0);
    // When nothing is saved, GetNotesBody still returns 1 with an empty body. GetStatementsText
    // returns 0 and writes nullptr over a pointer set to 1 beforehand, which proves the call wrote
    // to it.
    CString body("left over");
    EXPECT_EQ(collector.GetNotesBody(body), 1);
    EXPECT_EQ(body, "");
    char* text = reinterpret_cast<char*>(1);
    int32_t length = 7;
    EXPECT_EQ(collector.GetStatementsText(1000, &text, &length), 0);
    EXPECT_EQ(text, nullptr);
}
