// The conditions sheet in one process: the new format's rearranged page 2
// and the bar's layout (positions, which no transcript shows), the execute's
// refusals with the field they return to, and the Enter chains of page 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store_access.h>
#include <linkframework/component_row.h>
#include <mfc/resources.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/path_map.h>

#include "account_lookup.h"
#include "condition_entry_sheet.h"
#include "item_files.h"
#include "resource.h"

namespace condition_entry_sheet_test {

namespace {

using namespace statements::overview;
using testsupport::ScriptHost;
using testsupport::U8;

// Page 2 controls whose rectangles RecordingSheet records. An id the page lacks is skipped, so it
// is simply absent from the map.
constexpr int kPage2Controls[] = {1020, 1021, 1022, 1023, 1024, 1025, 1034, 1035, 1044, 1045,
                                  1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056,
                                  1057, 1058, 1060, 1061, 1062, 1063, 1064, 1065};
// Controls the new format shifts down by one shared distance, keeping their left edge, width and
// height.
constexpr int kMovedDown[] = {1060, 1062, 1035, 1044, 1045, 1053, 1054, 1048, 1049, 1050,
                              1051, 1052, 1055, 1056, 1057, 1058, 1061, 1063, 1064, 1065};

// Records what the initialised sheet shows before the script goes on.
class RecordingSheet : public ClConditionEntrySheet {
public:
    // The last argument selects the format; the tests pass 0 for the old one and 1 for the new
    // one.
    RecordingSheet(int32_t format) : ClConditionEntrySheet("事業概況書 - 集計条件", nullptr, 0, format) {}
    // The base runs first, so the format's layout is already applied when the rectangles are read.
    BOOL OnInitDialog() override
    {
        const BOOL result = ClConditionEntrySheet::OnInitDialog();
        // GetPage takes a zero-based index, so 1 is page 2.
        CPropertyPage* page = GetPage(1);
        for (int id : kPage2Controls) {
            CRect rect;
            if (CWnd* control = page->GetDlgItem(id)) {
                control->GetWindowRect(&rect);
                // Client coordinates make the two sheets' rectangles comparable wherever each
                // window opens.
                page->ScreenToClient(&rect);
                page2[id] = rect;
            }
        }
        GetClientRect(&client);
        // ID_APPLY_NOW is recorded only for its height, which the bar test gives to the four
        // visible buttons.
        for (int id : {IDC_SHEET_BACK, IDC_SHEET_NEXT, IDC_SHEET_EXECUTE, IDC_SHEET_CANCEL, ID_APPLY_NOW}) {
            CRect rect;
            GetDlgItem(id)->GetWindowRect(&rect);
            ScreenToClient(&rect);
            bar[id] = rect;
        }
        return result;
    }
    std::map<int, CRect> page2, bar;
    CRect client;
};

// Fixture: books with introduction month 7 and an item list in the new format for Prepare to hand
// to each sheet.
class Sheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::BuildBooks(env,
                                u8R"(user ann
session ann
select ann dataset=1
dataset 1 "T"
  fiscal-year 2024-04-01 2025-03-31
  intro-month 7
  account 1110 "現金" nature=0x80881010 side=debit
)");
        // 44 items of the form "n/1/80881010/In/K;", so every control shows which item it carries.
        // For example, "I18" is item 18's caption.
        std::string file = "[共通様式]\r\n";
        for (int n = 1; n <= 44; ++n)
            file += std::to_string(n) + "/1/80881010/I" + std::to_string(n) + "/K;\r\n";
        file += "[終了]\r\n";
        // Format 1 needs items up to 36, and 44 covers every page 2 control checked.
        ASSERT_TRUE(ParseItemFile(file, 1, items));
    }
    void TearDown() override
    {
        FreeItems(items);
        FreeAssignments(assignments);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    // Fills the key, the period as yyyymmdd numbers, and the introduction month (7, as in the
    // books), and points the sheet at the fixture's lists. Call it before DoModal.
    void Prepare(ClConditionEntrySheet& sheet, bool itemsOfOldFormat = false)
    {
        sheet.given.key.row = &kStatementOverviewBridge;
        std::strcpy(sheet.given.key.userId, "ann");
        std::strcpy(sheet.given.key.dataIdText, "0xid");
        sheet.given.periodStart = 20240401;
        sheet.given.periodEnd = 20250331;
        sheet.introMonth = 7;
        sheet.items = &items;
        sheet.assignments = &assignments;
        // Frees the list after the sheet already points at it.
        if (itemsOfOldFormat) FreeItems(items);
    }

    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{StringTable(), DialogTable()};
    ItemList items;
    AssignList assignments;
};

// How many of the transcript's lines are `line`, whole: a control's line ends
// with its state ("disabled hidden"), which a match of its start would let
// through.
size_t WholeLines(const ScriptHost& host, const char8_t* line)
{
    const std::vector<std::string>& lines = host.Lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), U8(line)));
}

TEST_F(Sheet, NewFormatShowsItsCaptionsAndMovesTheRightColumnDown)
{
    std::map<int, CRect> old, moved;
    {
        // Esc, then "no" to keeping the conditions, so nothing is saved and DoModal returns
        // kCancelled.
        ScriptHost host(u8"dialog sheet\nkey Esc\nanswer no\n");
        RecordingSheet sheet(0);
        Prepare(sheet);
        EXPECT_EQ(sheet.DoModal(), kCancelled);
        old = sheet.page2;
        // The old format keeps the new format's captions hidden over its
        // button 1047 and caption 1060.
        EXPECT_EQ(WholeLines(host, u8"    static 1025 \"\" disabled hidden"), 1u);
        EXPECT_EQ(WholeLines(host, u8"    static 1034 \"\" disabled hidden"), 1u);
        EXPECT_EQ(WholeLines(host, u8"    button 1047 \"I18\""), 1u);
    }
    ScriptHost host(u8"dialog sheet\nkey Esc\nanswer no\n");
    RecordingSheet sheet(1);
    Prepare(sheet);
    EXPECT_EQ(sheet.DoModal(), kCancelled);
    moved = sheet.page2;

    // In the new format, 1024 takes old 1045's column and old 1048's row.
    EXPECT_EQ(moved[1024].left, old[1045].left);
    EXPECT_EQ(moved[1024].top, old[1048].top);
    // The shift equals the old gap between 1060 and 1049. It must be positive, or "moved down"
    // proves nothing.
    const int down = old[1049].top - old[1060].top;
    ASSERT_GT(down, 0);
    for (int id : kMovedDown) {
        EXPECT_EQ(moved[id].top, old[id].top + down) << id;
        EXPECT_EQ(moved[id].left, old[id].left) << id;
        EXPECT_EQ(moved[id].Width(), old[id].Width()) << id;
        EXPECT_EQ(moved[id].Height(), old[id].Height()) << id;
    }
    EXPECT_EQ(moved[1020].left, old[1020].left) << "the left column stays";
    EXPECT_EQ(moved[1020].top, old[1020].top);
    // The new format shows item 18 on static 1025 and item 19 on static 1034, where the old format
    // showed item 18 on button 1047.
    EXPECT_EQ(WholeLines(host, u8"    static 1025 \"I18\""), 1u);
    EXPECT_EQ(WholeLines(host, u8"    static 1034 \"I19\""), 1u);
    EXPECT_EQ(WholeLines(host, u8"    button 1047 \"\" disabled hidden"), 1u);
    EXPECT_EQ(WholeLines(host, u8"    button 1048 \"I22\""), 1u);
    EXPECT_EQ(WholeLines(host, u8"    button 1036 \"I44\""), 1u);
}

TEST_F(Sheet, BarOfFourButtonsOnOneRowAtTheBottom)
{
    ScriptHost host(u8"dialog sheet\nkey Esc\nanswer no\n");
    RecordingSheet sheet(1);
    Prepare(sheet);
    sheet.DoModal();
    const int W = sheet.client.Width(), H = sheet.client.Height();
    // With W = 420, w = 100, so the lefts are 8, 102, 228 and 322, each button 90 wide, and the
    // cancel button ends 8 short of the edge. With H = 420 the top is 400.
    const int w = (W - 20) / 4, h = sheet.bar[ID_APPLY_NOW].Height();
    const struct {
        int id, x;
    } places[] = {{IDC_SHEET_BACK, 8},
                  {IDC_SHEET_NEXT, w + 2},
                  {IDC_SHEET_EXECUTE, W + 8 - 2 * w},
                  {IDC_SHEET_CANCEL, W + 2 - w}};
    for (const auto& place : places) {
        const CRect& rect = sheet.bar[place.id];
        EXPECT_EQ(rect.left, place.x) << place.id;
        EXPECT_EQ(rect.top, H - H / 21) << place.id;
        EXPECT_EQ(rect.Width(), w - 10) << place.id;
        EXPECT_EQ(rect.Height(), h) << place.id;
    }
}

TEST_F(Sheet, ExecuteRefusalsReturnToTheirField)
{
    // Each F12 executes and is refused with a message, and the next line changes the field before
    // trying again. The messages therefore arrive in script order.
    ScriptHost host(
        u8"dialog sheet\n"
        u8"set 1002 0\nkey F12\n"                         // month outside 1..12
        u8"set 1002 9\nkey F12\n"                         // position 6 before the introduction (7)
        u8"set 1002 10\nset 1008 D:\\\\x.xml\nkey F12\n"  // two separators
        u8"set 1008 \"\"\nkey F12\nfile cancel\n"         // empty: the file dialog opens
        u8"key Esc\nanswer no\n");
    ClConditionEntrySheet sheet("事業概況書 - 集計条件", nullptr, 0, 1);
    Prepare(sheet);
    EXPECT_EQ(sheet.DoModal(), kCancelled);
    const auto messages = host.Messages();
    // Guards the indexing below.
    ASSERT_GE(messages.size(), 4u);
    EXPECT_NE(messages[0].find(U8(u8"集計期間に誤りがあります")), std::string::npos);
    EXPECT_NE(messages[1].find(U8(u8"導入開始月より前は指定できません")), std::string::npos);
    EXPECT_NE(messages[2].find(U8(u8"不正な文字")), std::string::npos);
    EXPECT_NE(messages[3].find(U8(u8"データ出力先が指定されていません")), std::string::npos);
    // The save dialog opened exactly once, only for the empty path.
    EXPECT_EQ(host.LinesHolding(u8"file save").size(), 1u);
}

TEST_F(Sheet, EnterOnTheTaxBoxOfAFixedPathMovesToNextAndDoesNotTurnThePage)
{
    ScriptHost host(u8"dialog sheet\nkey Enter\nkey Enter\nkey Enter\nkey Esc\nanswer no\n");
    ClConditionEntrySheet sheet("事業概況書 - 集計条件", nullptr, 0, 1);
    Prepare(sheet);
    // Set after Prepare and before DoModal, while the sheet is not yet open.
    sheet.given.presetPath = "D:\\fixed.xml";
    EXPECT_EQ(sheet.DoModal(), kCancelled);
    // End month -> tax box -> 次へ; the third Enter, on 次へ, turns the page.
    EXPECT_EQ(host.LinesHolding(u8"sheet page 1 active").size(), 1u);
}

// The records of a list as "number/code text", in order.
std::vector<std::string> Records(const AssignList& list)
{
    std::vector<std::string> records;
    for (const StGAIKMKASSIGN* assignment : list)
        records.push_back(std::to_string(assignment->number) + "/" + assignment->codeText);
    return records;
}

// The settings files of the user ann anywhere under `root`.
std::vector<std::filesystem::path> SettingsFiles(const std::filesystem::path& root)
{
    // Searches the whole tree, so a saved settings file is counted wherever the sheet writes it.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().filename().string().starts_with("UG30_G_ann_")) found.push_back(entry.path());
    return found;
}

TEST_F(Sheet, BooksThatCannotBeReadWhileItOpensAreNoted)
{
    // The default file beside the program (the current folder): a derived
    // key and an account of the books.
    const std::string programFolder = layer::CurrentDirectory();
    // The default file is read from the current folder, so the test moves there and restores the
    // old folder at the end.
    layer::SetCurrentDirectory(layer::ToWindowsPath(env.tmp()).value());
    testsupport::WriteFileBytes(env.tmp() / "statementoverviewbridge30_DefKmk.dat",
                                "[共通様式]\r\n1/URIAGEDAKA,\r\n22/1110,\r\n[終了]\r\n");
    StKAMOKUINFO cash{};
    ASSERT_TRUE(FindAccount(1110, &cash));
    std::filesystem::path store;
    for (const auto& entry : std::filesystem::directory_iterator(env.data()))
        if (entry.path().filename().string().starts_with("ds-")) store = entry.path();
    // Without the store file, the rename below would have nothing to move.
    ASSERT_FALSE(store.empty());

    // Cancelled with Yes to keeping the conditions: kept only when they were
    // read whole.
    const struct {
        const char* label;
        bool storeThere;
        std::vector<std::string> assigned;
    } cases[] = {
        {"the books gone: the account's default is lost, noted, not saved", false, {"1/URIAGEDAKA"}},
        {"the books there: nothing noted, saved", true, {"1/URIAGEDAKA", "22/" + CodeTextOf(&cash)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Closes stores left open by FindAccount or the previous case, so a rename decides whether
        // the sheet can read the books.
        layer::CloseLedgerStores();
        if (!c.storeThere) std::filesystem::rename(store, env.data() / "away.sqlite");
        {
            ScriptHost host(u8"dialog sheet\nkey Esc\nanswer yes\n");
            ClConditionEntrySheet sheet("事業概況書 - 集計条件", nullptr, 0, 1);
            Prepare(sheet);
            // LoadDefKmk returns 1 because the file parses even when the 22/1110 line cannot be
            // looked up.
            EXPECT_EQ(sheet.LoadDefKmk(), 1) << "the file itself is read";
            EXPECT_EQ(sheet.DoModal(), kCancelled);
            // Gone books: the 1110 default drops, readFailure is set, and the Yes answer writes no
            // settings file. Present books: both defaults load and one file is written.
            EXPECT_EQ(sheet.readFailure != ledgerheart::kOk, !c.storeThere);
            EXPECT_EQ(Records(assignments), c.assigned) << "the defaults copied in";
            EXPECT_EQ(SettingsFiles(env.root().path()).size(), c.storeThere ? 1u : 0u);
        }
        // Restored and freed, so the next case starts with the books in place and an empty list.
        if (!c.storeThere) std::filesystem::rename(env.data() / "away.sqlite", store);
        FreeAssignments(assignments);
    }
    layer::SetCurrentDirectory(programFolder);
}

}  // namespace

}  // namespace condition_entry_sheet_test
