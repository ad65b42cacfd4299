// The account selection of an item when the books cannot be read while it is
// open: 設定 leaves the item's records as they were and the failed read
// reaches the sheet's note.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store_access.h>
#include <mfc/resources.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "account_lookup.h"
#include "collect_dlg.h"
#include "item_files.h"
#include "resource.h"

namespace collect_dlg_test {

namespace {

using namespace statements::overview;
using testsupport::ScriptHost;

// Fixture: books of one dataset with five accounts, each of one of the two natures that item 22
// lists, and four item records for the dialog to edit. Each test drives the dialog through a
// ScriptHost, and Records() reads the list back afterwards.
class CollectDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Account 1140 ends in full-width blanks and 1150 in a half-width blank. Account 1130 ends
        // in "メ@", so the listing test can check that trimming never cuts a character.
        testsupport::BuildBooks(env,
                                u8R"(user ann
session ann
select ann dataset=1
dataset 1 "T"
  id 00112233445566778899aabbccddeeff
  fiscal-year 2024-04-01 2025-03-31
  account 1110 "現金" nature=0x80881010 side=debit
  account 1120 "普通預金" nature=0x80881020 side=debit
  account 1130 "チームメ@" nature=0x80881010 side=debit
  account 1140 "定期預金　　" nature=0x80881020 side=debit
  account 1150 "センター " nature=0x80881010 side=debit
)");
        StKAMOKUINFO cash{};
        // SetUp reads the books here, so a test that makes them unreadable must first close the
        // stores.
        ASSERT_TRUE(FindAccount(1110, &cash));
        cashText = CodeTextOf(&cash);
        // Three records sit on item 22: the cash account's code text, the free text "0" and a
        // non-numeric key. A fourth sits on item 5, which a Set on item 22 must not touch.
        for (const auto& [number, text] : std::vector<std::pair<int16_t, std::string>>{
                 {22, cashText}, {22, "0"}, {22, "SOREIGAI"}, {5, "URIAGEDAKA"}})
            assignments.push_back(NewAssignment(number, text.c_str()));
    }
    void TearDown() override
    {
        // The records come from NewAssignment, and the fixture owns them until they are freed
        // here.
        FreeAssignments(assignments);
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    // The item's records as "number/code text", in list order.
    std::vector<std::string> Records() const
    {
        std::vector<std::string> records;
        for (const StGAIKMKASSIGN* assignment : assignments)
            records.push_back(std::to_string(assignment->number) + "/" + assignment->codeText);
        return records;
    }
    // DoModal returns the id of the control the script ends on: 1032 for the click in these tests,
    // 1033 for Esc. The dialog writes its read result through readFailure, which the caller sets
    // to kOk beforehand.
    int SetOnItem22(int32_t& readFailure)
    {
        ClCollectDlg dialog(nullptr);
        dialog.itemNumber = 22;
        dialog.heading = "現金預金";
        dialog.natures = {0x80881010, 0x80881020};
        dialog.assignments = &assignments;
        // An empty defaults list, so only the books and the item's records shape the rows.
        dialog.defaults = &defaults;
        dialog.readFailure = &readFailure;
        return dialog.DoModal();
    }

    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{StringTable(), DialogTable()};
    AssignList assignments;
    AssignList defaults;
    std::string cashText;
};

TEST_F(CollectDlg, SetWithBooksThatCannotBeReadKeepsTheItemsRecords)
{
    const std::filesystem::path store = env.data() / "ds-00112233445566778899aabbccddeeff.sqlite";
    std::filesystem::rename(store, env.data() / "away.sqlite");
    // The rename only takes effect once the store opened by FindAccount in SetUp is closed, so the
    // dialog's read finds no file.
    layer::CloseLedgerStores();

    ScriptHost host(u8"dialog 134\nclick 1032\n");
    int32_t readFailure = ledgerheart::kOk;
    EXPECT_EQ(SetOnItem22(readFailure), 1032);
    EXPECT_NE(readFailure, ledgerheart::kOk);
    // Same four records in the same order: the set did not turn the failed, empty listing into
    // removals.
    EXPECT_EQ(Records(), (std::vector<std::string>{"22/" + cashText, "22/0", "22/SOREIGAI", "5/URIAGEDAKA"}))
        << "an empty list does not unassign what the books could not show";
}

TEST_F(CollectDlg, SetKeepsOnlyTheDerivedKeysBesideTheCheckedAccounts)
{
    // Row 1 (account 1120) is checked, and row 0 is already on because cash is assigned. Clicking
    // 1032 sets item 22 to the checked accounts.
    ScriptHost host(u8"dialog 134\nrow 1030 1 on\nclick 1032\n");
    int32_t readFailure = ledgerheart::kOk;
    EXPECT_EQ(SetOnItem22(readFailure), 1032);
    EXPECT_EQ(readFailure, ledgerheart::kOk);
    StKAMOKUINFO deposit{};
    ASSERT_TRUE(FindAccount(1120, &deposit));
    // Records that stay come first in their old order, then the checked accounts in row order. So
    // "22/0" is gone, SOREIGAI and item 5 move to the front, and cash then deposit follow.
    EXPECT_EQ(Records(), (std::vector<std::string>{"22/SOREIGAI", "5/URIAGEDAKA", "22/" + cashText,
                                                   "22/" + CodeTextOf(&deposit)}))
        << "the free text \"0\" leaves with the item's account records";
}

// Trailing blanks leave the names, half-width and full-width, but never a
// byte of a character: "メ@" ends in 81 40 without a full-width blank.
TEST_F(CollectDlg, ListsNamesWithoutTrailingBlanksAndKeepsWholeCharacters)
{
    // Esc cancels (1033). Only the rows the dialog listed while open are checked.
    ScriptHost host(u8"dialog 134\nkey Esc\n");
    int32_t readFailure = ledgerheart::kOk;
    EXPECT_EQ(SetOnItem22(readFailure), 1033);
    EXPECT_EQ(host.LinesHolding(u8"  row "), (std::vector<std::string>{
                                                 testsupport::U8(u8"    row 0 on \"1110\" \"現金\""),
                                                 testsupport::U8(u8"    row 1 off \"1120\" \"普通預金\""),
                                                 testsupport::U8(u8"    row 2 off \"1130\" \"チームメ@\""),
                                                 testsupport::U8(u8"    row 3 off \"1140\" \"定期預金\""),
                                                 testsupport::U8(u8"    row 4 off \"1150\" \"センター\""),
                                             }));
}

}  // namespace

}  // namespace collect_dlg_test
