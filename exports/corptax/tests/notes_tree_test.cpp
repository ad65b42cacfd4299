// The notes tree written to a real file and read back: shown notes with
// their lines, children below their parent's lines, hidden rows, switched-off
// notes, escaping.
#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>

#include "list_of_items.h"
#include "notes_text.h"
#include "writer_fixture.h"

using fixture::Output;
using namespace corptax;

namespace {

// An item of the notes body: its ID line, two other lines, the display
// line, the value line and its text lines, then the value's end.
void AddItem(CArray<CString>& lines, const char* id, char disp, std::initializer_list<const char*> texts)
{
    // The display flag sits three lines after the ID, and the value's text lines start after the
    // Value line; this is the layout the writer reads.
    lines.Add(CString("<ID>") + id + "</ID>");
    lines.Add("<Name>x</Name>");
    lines.Add("<Kind>0</Kind>");
    lines.Add(CString("<Disp>") + CString(disp) + "</Disp>");
    lines.Add("<Value>");
    for (const char* text : texts) lines.Add(CString("<Line>") + text + "</Line>");
    lines.Add("</Value>");
}

std::string WriteNotes(CArray<CString>& lines, uint8_t* flags)
{
    // The writer reads the caller's lines and flags through pointers, so both must outlive
    // WriteNotes. notesPresent is set to 1 for every test here.
    ClOutPutXML out;
    out.noteLines = &lines;
    out.noteFlags = flags;
    out.notesPresent = 1;
    Output file;
    EXPECT_EQ(out.WriteNotes(file.writer()), 1);
    return file.Bytes();
}

}  // namespace

TEST(NotesTree, ShownNotesWithTheirLinesAndChildren)
{
    CArray<CString> lines;
    AddItem(lines, "1000010", '1', {"継続企業の前提", "A&B"});
    AddItem(lines, "1010010", '1', {"重要な会計方針"});
    AddItem(lines, "1010050", '1', {"定率法"});
    AddItem(lines, "1010060", '0', {"引当金は計上しない"});  // hidden child
    AddItem(lines, "1060010", '1', {"貸借対照表注記"});      // its note is switched off
    AddItem(lines, "1150010", '0', {"重要な後発事象"});      // hidden note
    uint8_t flags[50] = {};
    // Flags 0, 1 and 9 switch on the notes of 1000010, the 1010 items and 1150010. 1060010 stays
    // out because flag 2 is off, 1150010 because its Disp is 0, and 1010060 as a hidden child.
    // 1010050 nests inside its parent, after the parent's lines.
    flags[0] = flags[1] = flags[9] = 1;
    EXPECT_EQ(WriteNotes(lines, flags),
              "\t\t<ListNotesNonConsolidated>\r\n"
              "\t\t\t<NotesGoingConcernAssumption>\r\n"
              "\t\t\t\t<Line>継続企業の前提</Line>\r\n"
              "\t\t\t\t<Line>A&amp;B</Line>\r\n"
              "\t\t\t</NotesGoingConcernAssumption>\r\n"
              "\t\t\t<NotesSignificantAccountingPolicy>\r\n"
              "\t\t\t\t<Line>重要な会計方針</Line>\r\n"
              "\t\t\t\t<DepreciationMethodFixedAssets>\r\n"
              "\t\t\t\t\t<Line>定率法</Line>\r\n"
              "\t\t\t\t</DepreciationMethodFixedAssets>\r\n"
              "\t\t\t</NotesSignificantAccountingPolicy>\r\n"
              "\t\t</ListNotesNonConsolidated>\r\n");
}

TEST(NotesTree, ShownRowBelowAHiddenOneStandsForIt)
{
    CArray<CString> lines;
    AddItem(lines, "1060010", '0', {"見出し"});
    AddItem(lines, "1060130", '1', {"関係会社に対する金銭債権債務"});
    AddItem(lines, "1060150", '1', {"売掛金"});
    uint8_t flags[50] = {};
    // The hidden 1060010 writes no element, yet 1060130 keeps the four-tab indent it would have
    // inside it. 1060150 is written two tabs deeper than 1060130, inside it after its line.
    flags[2] = 1;
    EXPECT_EQ(WriteNotes(lines, flags),
              "\t\t<ListNotesNonConsolidated>\r\n"
              "\t\t\t\t<MonetaryReceivablesPayablesAffiliates>\r\n"
              "\t\t\t\t\t<Line>関係会社に対する金銭債権債務</Line>\r\n"
              "\t\t\t\t\t\t<MonetaryReceivablesPayablesAffiliatesAccountName>\r\n"
              "\t\t\t\t\t\t\t<Line>売掛金</Line>\r\n"
              "\t\t\t\t\t\t</MonetaryReceivablesPayablesAffiliatesAccountName>\r\n"
              "\t\t\t\t</MonetaryReceivablesPayablesAffiliates>\r\n"
              "\t\t</ListNotesNonConsolidated>\r\n");
}

TEST(NotesTree, NothingShownGivesAnEmptyList)
{
    CArray<CString> lines;
    AddItem(lines, "1000010", '1', {"継続企業の前提"});
    // This ID has only one line after it, so there is no display line for it. It is skipped
    // without reading past the array. With no flag set, the first item is left out too, which
    // leaves just the list's own tags.
    lines.Add("<ID>1010010</ID>");  // too close to the end to have a display line
    lines.Add("x");
    uint8_t flags[50] = {};
    EXPECT_EQ(WriteNotes(lines, flags),
              "\t\t<ListNotesNonConsolidated>\r\n"
              "\t\t</ListNotesNonConsolidated>\r\n");
}

TEST(NotesTree, ValueLineFollowedByNoTextLines)
{
    CArray<CString> lines;
    // An item with no text lines still writes its element, opened and closed with nothing between.
    AddItem(lines, "1150010", '1', {});
    uint8_t flags[50] = {};
    flags[9] = 1;
    EXPECT_EQ(WriteNotes(lines, flags),
              "\t\t<ListNotesNonConsolidated>\r\n"
              "\t\t\t<NotesMaterialSubsequentEvents>\r\n"
              "\t\t\t</NotesMaterialSubsequentEvents>\r\n"
              "\t\t</ListNotesNonConsolidated>\r\n");
}

TEST(NotesTree, TheBundledDemoCarriesItsNotes)
{
    testsupport::LedgoraEnv env;
    // The demo text is read from the directory of the test executable through /proc/self/exe. The
    // ledger stores are closed before the books are built from it.
    auto demo = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "npo_demo.txt";
    layer::CloseLedgerStores();
    ASSERT_EQ(demodata::BuildFromText(testsupport::ReadFileBytes(demo), "npo_demo.txt", env.data()), "");
    // This runs the whole path: switches, flags and body are read from the saved texts, the body
    // is split and unescaped into lines, and the lines are written. The &amp; in the output is the
    // escaping of a & in the unescaped lines.
    ClaListofItems collector;
    ASSERT_EQ(collector.IsNotesInputOn(), 1);
    ASSERT_EQ(collector.IsNotesOn(), 1);
    uint8_t flags[kNoteFlagCount] = {};
    collector.GetNoteFlags(flags);
    CString body;
    collector.GetNotesBody(body);
    CArray<CString> lines;
    UnescapeNotesText(body, lines);
    // Notes 2 and 11 are switched on; the subsequent events (note 10) are
    // switched on but their item is not shown.
    EXPECT_EQ(WriteNotes(lines, flags),
              "\t\t<ListNotesNonConsolidated>\r\n"
              "\t\t\t<NotesSignificantAccountingPolicy>\r\n"
              "\t\t\t\t<Line>重要な会計方針</Line>\r\n"
              "\t\t\t\t<DepreciationMethodFixedAssets>\r\n"
              "\t\t\t\t\t<Line>有形固定資産は定額法&amp;定率法による。</Line>\r\n"
              "\t\t\t\t\t<Line>耐用年数は法人税法の定めによる。</Line>\r\n"
              "\t\t\t\t</DepreciationMethodFixedAssets>\r\n"
              "\t\t\t\t<RecordingBasisRevenueExpense>\r\n"
              "\t\t\t\t\t<Line>受託事業の収益は役務の提供を終えた時に計上する。</Line>\r\n"
              "\t\t\t\t</RecordingBasisRevenueExpense>\r\n"
              "\t\t\t</NotesSignificantAccountingPolicy>\r\n"
              "\t\t\t<ItemsOtherNotes>\r\n"
              "\t\t\t\t<ItemNameOtherNotes>\r\n"
              "\t\t\t\t\t<Line>事業費と管理費の按分</Line>\r\n"
              "\t\t\t\t</ItemNameOtherNotes>\r\n"
              "\t\t\t\t<ItemDescriptionOtherNotes>\r\n"
              "\t\t\t\t\t<Line>事業費と管理費の按分は従事割合による。</Line>\r\n"
              "\t\t\t\t</ItemDescriptionOtherNotes>\r\n"
              "\t\t\t</ItemsOtherNotes>\r\n"
              "\t\t</ListNotesNonConsolidated>\r\n");
}
