// The conditions dialog driven by scripts: the end months a fiscal year
// takes, the first run's defaults from the data set, and the Enter keys.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <ledgerheart/store_access.h>
#include <linkframework/component_row.h>
#include <mfc/afx.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/dialog_probe.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"
#include "resource.h"

namespace condition_entry_test {

namespace {

using statements::detail::ClConditionEntry;
using Probe = testsupport::FocusProbe<ClConditionEntry>;

// What the script host records, plus the tax-included setting the dialog holds when it ends.
struct Outcome : testsupport::DialogOutcome {
    int16_t taxIncluded = 0;
};

// LEDGORA_DRIVE_D maps drive D to the temporary folder, so a scripted "D:\out.xml" lands there.
// The string and dialog tables are registered so that dialog 130 can be shown at all.
class ConditionDialog : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv drive{"LEDGORA_DRIVE_D", env.tmp().string()};
    layer::ResourceRegistration resources{statements::detail::StringTable(),
                                          statements::detail::DialogTable()};

    // Closing the stores and releasing the data manager lets the next test build its books from
    // scratch.
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // Each run gets an April-to-March period, user "ann" and data id "0x01". `setup` runs after
    // these defaults, so it can override any of them before the dialog is shown.
    Outcome Run(std::u8string_view script, const std::function<void(ClConditionEntry&)>& setup = {})
    {
        Probe dialog;
        dialog.given.periodStart = 20240401;
        dialog.given.periodEnd = 20250331;
        dialog.given.key.row = &kStatementDetailBridge;
        std::strcpy(dialog.given.key.userId, "ann");
        std::strcpy(dialog.given.key.dataIdText, "0x01");
        if (setup) setup(dialog);
        Outcome outcome{testsupport::ShowScripted(dialog, script)};
        outcome.taxIncluded = dialog.taxIncluded;
        return outcome;
    }
};

// An ASCII script line as the host reads it.
std::u8string Text(const std::string& ascii)
{
    // Copies byte for byte, so only ASCII text comes out as the same characters.
    return std::u8string(ascii.begin(), ascii.end());
}

}  // namespace

// The warning the host records when the end month is refused.
constexpr char8_t kBadMonths[] =
    u8"warning ok \"集計期間に誤りがあります。<LF><LF>集計期間を設定しなおしてください。\"";

TEST_F(ConditionDialog, TheEndMonthMustCloseAPeriodOfTheFiscalYear)
{
    // An end month before firstAccepted is refused. For July to December, month 3 is below 7 and
    // refused while month 7 is taken. Both other years take every month from 1 to 12.
    const struct {
        const char* label;
        int32_t first, last;
        int firstAccepted;  // the end months before it are refused
    } years[] = {
        {"April to March", 20240401, 20250331, 1},
        {"January to December", 20240101, 20241231, 1},
        {"July to December", 20240701, 20241231, 7},
    };
    for (const auto& year : years) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::string(year.label) + ", end month " + std::to_string(month));
            const bool refused = month < year.firstAccepted;
            // The script sets the end month in 1000 and the output file in 1015, then presses F12.
            // The result is 1002 when the month is taken and 1003, as after Esc, when it is
            // refused.
            Outcome outcome = Run(Text("dialog 130\nset 1000 " + std::to_string(month) +
                                       "\nset 1015 D:\\out.xml\nkey F12\nkey F5\nkey Esc\n"),
                                  [&](ClConditionEntry& dialog) {
                                      dialog.given.periodStart = year.first;
                                      dialog.given.periodEnd = year.last;
                                  });
            EXPECT_EQ(outcome.result, refused ? 1003 : 1002);
            EXPECT_EQ(outcome.Saw(kBadMonths), refused);
            if (refused) {
                // A refusal puts the focus back on the end-month edit.
                EXPECT_EQ(outcome.focus, std::vector<int>{1000});
            }
        }
    }
    // Zero, thirteen and an empty edit are refused whatever the fiscal year.
    for (const char* month : {"0", "13", "\"\""}) {
        SCOPED_TRACE(month);
        Outcome outcome = Run(Text(std::string("dialog 130\nset 1000 ") + month +
                                   "\nset 1015 D:\\out.xml\nkey F12\nkey F5\nkey Esc\n"));
        EXPECT_EQ(outcome.result, 1003);
        EXPECT_TRUE(outcome.Saw(kBadMonths));
        EXPECT_EQ(outcome.focus, std::vector<int>{1000});
    }
}

TEST_F(ConditionDialog, AFirstRunTakesTheTaxSettingAndProposesAFolderWithoutAFileName)
{
    for (int included : {1, 0}) {
        SCOPED_TRACE(included);
        // The stores and data manager are reset between rounds so the books can be rebuilt with
        // the other tax setting.
        layer::CloseLedgerStores();
        ClDataMgr::Release();
        testsupport::BuildBooks(env,
                                u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1\n"
                                u8"fiscal-year 2024-07-01 2025-06-30\ntax filing=2 included=" +
                                    std::u8string(1, char8_t('0' + included)) + u8"\n");
        Outcome outcome = Run(u8"dialog 130\nkey F12\nkey F5\nkey Esc\n", [](ClConditionEntry& dialog) {
            dialog.given.periodStart = 20240701;
            dialog.given.periodEnd = 20250630;
        });
        EXPECT_EQ(outcome.taxIncluded, included);
        // The check box is drawn checked only when the books say tax included.
        EXPECT_EQ(outcome.Saw(u8"  check 1004 \"税込みで集計する。(&Z)\" checked"), included == 1);
        // A July-to-June year: 1010 shows the starting month 7, and the end-month edit proposes 6
        // and takes at most two characters.
        EXPECT_TRUE(outcome.Saw(u8"  static 1010 \"7\""));
        EXPECT_TRUE(outcome.Saw(u8"  edit 1000 \"6\" number limit 2"));
        // The proposed path has a folder but "*" for a file name, so F12 warns about an invalid
        // character and moves the focus to 1015.
        EXPECT_TRUE(std::string(outcome.outputPath).ends_with("\\*.xml")) << outcome.outputPath;
        // "*" is no character of a file name.
        EXPECT_TRUE(outcome.Saw(
            u8"\"データの出力先に不正な文字が含まれています。<LF><LF>出力先を再入力してください。\""));
        EXPECT_EQ(outcome.focus, std::vector<int>{1015});
        EXPECT_EQ(outcome.result, 1003);
    }
}

TEST_F(ConditionDialog, EnterWalksFromTheEndMonthToTheOutputFile)
{
    Outcome open =
        Run(u8"dialog 130\nfocus 1000\nkey Enter\nkey F5\nkey Enter\nkey F5\nkey Enter\nkey F5\nkey Esc\n");
    // From the end month, Enter goes to the check box 1004, then to the output file 1015, then to
    // 1001.
    EXPECT_EQ(open.focus, (std::vector<int>{1004, 1015, 1001}));
    Outcome fixed = Run(u8"dialog 130\nfocus 1000\nkey Enter\nkey F5\nkey Enter\nkey F5\nkey Esc\n",
                        [](ClConditionEntry& dialog) { dialog.given.presetPath = "D:\\fixed.xml"; });
    // With a preset path, Enter skips the output file and goes from 1004 to 1002.
    EXPECT_EQ(fixed.focus, (std::vector<int>{1004, 1002}));
}

TEST_F(ConditionDialog, EscapeCancelsWithTheMessageAndPastResultsAreRefused)
{
    Outcome cancelled = Run(u8"dialog 130\nkey Esc\n");
    EXPECT_EQ(cancelled.result, 1003);
    EXPECT_TRUE(
        cancelled.Saw(u8"message \"科目内訳書\" information ok \"｢科目内訳書｣の集計を中止します。\""));
    // The empty script shows that a run on past results ends with this warning before any script
    // line is read.
    Outcome past = Run(u8"", [](ClConditionEntry& dialog) { dialog.given.pastResults = 1; });
    EXPECT_EQ(past.result, 1003);
    EXPECT_TRUE(past.Saw(
        u8"message \"科目内訳書\" warning ok "
        u8"\"過去実績データは、連携の対象として使用できません。<LF><LF>アプリケーションを終了します。\""));
}

}  // namespace condition_entry_test
