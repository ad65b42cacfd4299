// The conditions dialog driven by scripts: the month checks with the field
// that takes the focus, the output path checks and questions, the keys, and
// the data sets it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>

#include <linkframework/component_row.h>
#include <mfc/afx.h>
#include <testsupport/dialog_probe.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"
#include "resource.h"

namespace condition_entry_test {

namespace {

using corptax::ClConditionEntry;
using Probe = testsupport::FocusProbe<ClConditionEntry>;
using Outcome = testsupport::DialogOutcome;

class ConditionDialog : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv drive{"LEDGORA_DRIVE_D", env.tmp().string()};
    layer::ResourceRegistration resources{corptax::StringTable(), corptax::DialogTable()};

    // Each run starts a fresh probe with the user ann, data id 0x01, an April 2024 to March 2025
    // fiscal year and the Companies Act flag set. It then plays the script and returns the end
    // code, the focus trail and the recorded lines.
    Outcome Run(std::u8string_view script, const std::function<void(ClConditionEntry&)>& setup = {})
    {
        Probe dialog;
        dialog.given.key.row = &kCorpTaxBridge;
        dialog.given.periodStart = 20240401;
        dialog.given.periodEnd = 20250331;
        dialog.companiesAct = 1;
        std::strcpy(dialog.given.key.userId, "ann");
        std::strcpy(dialog.given.key.dataIdText, "0x01");
        // The setup runs after the defaults, so a case can replace the period, the introduction
        // month, the Companies Act flag, the preset path or the past-results flag.
        if (setup) setup(dialog);
        return testsupport::ShowScripted(dialog, script);
    }
};

}  // namespace

// The warning shared by the refused month cases and the radio button test.
constexpr char8_t kBadMonths[] = u8"集計期間に誤りがあります。<LF><LF>集計期間を設定しなおしてください。";

TEST_F(ConditionDialog, MonthsMustLieInTheFiscalYearInOrder)
{
    // The start and end are yyyymmdd dates, and introMonth 0 means no introduction month. The
    // months text fills field 1016 with the start month and field 1000 with the end month. The
    // result is 1002 where the checks pass and 1003 where they refuse, and focus is the one field
    // that the warning leaves focused.
    const struct {
        const char* label;
        int32_t start, end;
        int16_t introMonth;
        const char8_t* months;
        int result;
        const char8_t* message;
        int focus;
    } cases[] = {
        {"April to March", 20240401, 20250331, 0, u8"4\nset 1000 3", 1002, nullptr, 0},
        {"March to April", 20240401, 20250331, 0, u8"3\nset 1000 4", 1003, kBadMonths, 1000},
        {"January to February", 20240401, 20250331, 0, u8"1\nset 1000 2", 1002, nullptr, 0},
        {"calendar year, July to June", 20240101, 20241231, 0, u8"7\nset 1000 6", 1003, kBadMonths, 1016},
        {"short year, May outside it", 20241001, 20250331, 0, u8"5\nset 1000 3", 1003, kBadMonths, 1016},
        {"month 13", 20240401, 20250331, 0, u8"13\nset 1000 3", 1003, kBadMonths, 1016},
        {"end month 0", 20240401, 20250331, 0, u8"4\nset 1000 0", 1003, kBadMonths, 1000},
        {"end before the introduction month", 20240401, 20250331, 5, u8"4\nset 1000 7", 1003,
         u8"集計期間には、導入開始月より前は指定できません。", 1016},
        {"end at the introduction month", 20240401, 20250331, 4, u8"4\nset 1000 7", 1002, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The path is a valid D:\out.xml, so only the months can fail. The script ends with Esc,
        // which on its own ends the dialog with 1003.
        std::u8string script = u8"dialog 130\nset 1016 " + std::u8string(c.months) +
                               u8"\nset 1015 D:\\out.xml\nkey F12\nkey F5\nkey Esc\n";
        Outcome outcome = Run(script, [&](ClConditionEntry& dialog) {
            dialog.given.periodStart = c.start;
            dialog.given.periodEnd = c.end;
            dialog.introMonth = c.introMonth;
        });
        EXPECT_EQ(outcome.result, c.result);
        // Message and focus are checked only for refused cases. A wrong order or an end month of 0
        // sends the focus to 1000, while a start month outside the year, or month 13, sends it to
        // 1016.
        if (c.message) {
            EXPECT_TRUE(outcome.Saw(std::u8string(u8"warning ok \"") + c.message + u8"\""));
            EXPECT_EQ(outcome.focus, std::vector<int>{c.focus});
        }
    }
}

TEST_F(ConditionDialog, OutputPathChecksAndQuestions)
{
    // The folder is there to make the folder-named case fail, and old.xml is there to raise the
    // overwrite question.
    std::filesystem::create_directory(env.tmp() / "dir");
    testsupport::WriteFileBytes(env.tmp() / "old.xml", "old");
    // Drive E gets the temporary folder and a drive type from LEDGORA_DRIVE_E_TYPE, and the drive
    // case expects that drive refused.
    testsupport::ScopedEnv cdrom("LEDGORA_DRIVE_E", env.tmp().string());
    testsupport::ScopedEnv cdromType("LEDGORA_DRIVE_E_TYPE", "5");
    // The answer column is the script line that replies to the yes/no question, and it is empty
    // where no question is asked. With no path at all, the focus goes to 1002 rather than the path
    // edit 1015.
    const struct {
        const char* label;
        const char8_t* path;
        const char8_t* answer;
        int result;
        const char8_t* message;
        int focus;
    } cases[] = {
        {"no path", u8"\"\"", u8"", 1003, u8"データ出力先が指定されていません。", 1002},
        {"reserved character", u8"D:\\a?b.xml", u8"", 1003, u8"データの出力先に不正な文字が含まれています。",
         1015},
        {"CD-ROM drive", u8"E:\\x.xml", u8"", 1003, u8"ドライブ名が有効でありません。", 1015},
        {"no file name", u8"D:\\", u8"", 1003, u8"\"ファイル名が指定されていません。\"", 1015},
        {"a folder by that name", u8"D:\\dir", u8"", 1003, u8"\"ファイル名が指定されていません。\"", 1015},
        {"new folder refused", u8"D:\\new\\out.xml", u8"answer no", 1003,
         u8"指定されたフォルダは存在しません。", 1015},
        {"new folder made", u8"D:\\made\\out.xml", u8"answer yes", 1002,
         u8"指定されたフォルダは存在しません。", 0},
        {"overwrite refused", u8"D:\\old.xml", u8"answer no", 1003, u8"同名のファイルが存在します。", 1015},
        {"overwrite accepted", u8"D:\\old.xml", u8"answer yes", 1002, u8"同名のファイルが存在します。", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::u8string script = u8"dialog 130\nset 1015 " + std::u8string(c.path) + u8"\nkey F12\n" +
                               std::u8string(c.answer) + u8"\nkey F5\nkey Esc\n";
        Outcome outcome = Run(script);
        EXPECT_EQ(outcome.result, c.result);
        // The message is checked even in accepted cases, because the question is shown before the
        // yes answer lets the dialog end with 1002.
        EXPECT_TRUE(outcome.Saw(c.message));
        if (c.result == 1003) {
            EXPECT_EQ(outcome.focus, std::vector<int>{c.focus});
        }
    }
    // Checked after all cases: refusing the new folder creates nothing, and accepting creates it.
    EXPECT_FALSE(std::filesystem::exists(env.tmp() / "new"));
    EXPECT_TRUE(std::filesystem::is_directory(env.tmp() / "made"));
}

// A preset path is shown in a disabled edit, with the browse button disabled. F12 alone then ends
// with 1002, and no overwrite question is asked, although old.xml exists.
TEST_F(ConditionDialog, ACallersPathIsShownLockedAndNotQuestioned)
{
    testsupport::WriteFileBytes(env.tmp() / "old.xml", "old");
    Outcome outcome = Run(u8"dialog 130\nkey F12\n",
                          [](ClConditionEntry& dialog) { dialog.given.presetPath = "D:\\old.xml"; });
    EXPECT_EQ(outcome.result, 1002);
    EXPECT_TRUE(outcome.Saw(u8"  group 1014 \"出力先\""));
    EXPECT_TRUE(outcome.Saw(u8"  edit 1015 \"D:\\old.xml\" disabled limit 261"));
    EXPECT_TRUE(outcome.Saw(u8"  button 1001 \"参照(&D)...\" disabled"));
    EXPECT_FALSE(outcome.Saw(u8"同名のファイル"));
}

TEST_F(ConditionDialog, EnterWalksTheFieldsAndTheBrowseButtonAsksForAFile)
{
    // Enter moves the focus from 1016 through 1000, 1015 and browse 1001 to 1002. Enter on 1001
    // opens a save dialog seeded with the typed path's folder and name, and the file line picks
    // D:\chosen.xml, which becomes the output path.
    Outcome outcome =
        Run(u8"dialog 130\nset 1015 D:\\out.xml\nfocus 1016\n"
            u8"key Enter\nkey F5\nkey Enter\nkey F5\nkey Enter\nkey F5\n"
            u8"key Enter\nfile D:\\chosen.xml\nkey F5\nkey Enter\n");
    EXPECT_EQ(outcome.focus, (std::vector<int>{1000, 1015, 1001, 1002}));
    EXPECT_EQ(outcome.result, 1002);
    EXPECT_STREQ(outcome.outputPath, "D:\\chosen.xml");
    EXPECT_TRUE(
        outcome.Saw(u8"file save \"保存ファイルを指定\" folder \"D:\\\" name \"out.xml\" ext \"XML\" "
                    u8"filter \"Xml Files (*.xml)|*.xml||\""));
}

TEST_F(ConditionDialog, EnterOnARadioButtonRunsTheChecks)
{
    // Enter with the focus on radio 1020 runs the same checks as F12. Month 13 is refused, so the
    // dialog stays until Esc and ends with 1003.
    Outcome outcome =
        Run(u8"dialog 130\nset 1016 13\nset 1015 D:\\out.xml\nradio 1020\nkey Enter\nkey Esc\n");
    EXPECT_EQ(outcome.result, 1003) << "not ended unchecked through IDOK";
    EXPECT_TRUE(outcome.Saw(kBadMonths));
}

TEST_F(ConditionDialog, EscapeCancelsWithTheMessage)
{
    Outcome outcome = Run(u8"dialog 130\nkey Esc\n");
    EXPECT_EQ(outcome.result, 1003);
    // Esc shows an information message under the 決算書 title before ending with 1003.
    EXPECT_TRUE(outcome.Saw(u8"message \"決算書\" information ok \"｢決算書｣の集計を中止します。\""));
}

TEST_F(ConditionDialog, RefusesPastResultsAndDataBeforeTheCompaniesAct)
{
    // The empty scripts show that both refusals happen before any input and end with 1003.
    Outcome past = Run(u8"", [](ClConditionEntry& dialog) { dialog.given.pastResults = 1; });
    EXPECT_EQ(past.result, 1003);
    EXPECT_TRUE(past.Saw(
        u8"\"過去実績データは、連携の対象として使用できません。<LF><LF>アプリケーションを終了します。\""));
    Outcome old = Run(u8"", [](ClConditionEntry& dialog) { dialog.companiesAct = 0; });
    EXPECT_EQ(old.result, 1003);
    EXPECT_TRUE(old.Saw(u8"会社法(H18.5施行)に対応していないため"));
    // The Companies Act refusal does not go through the cancel message that Esc shows.
    EXPECT_FALSE(old.Saw(u8"中止します")) << "a refusal, not a cancel";
}

}  // namespace condition_entry_test
