// The conditions dialog: the kinds each business form offers and the
// remembered kind it takes, the dialog cut to three kinds, the "3" key, the
// path checks of this component, and the remembered conditions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include <linkframework/component_row.h>
#include <mfc/afx.h>
#include <testsupport/dialog_probe.h>
#include <testsupport/temp_env.h>

#include "condition_entry.h"
#include "resource.h"

namespace condition_entry_test {

namespace {

using incometax::asset::ClConditionEntry;
using incometax::asset::IDC_KIND_GENERAL;
using incometax::asset::KindRadioPlan;
using incometax::asset::StartingKind;

}  // namespace

TEST(KindRadios, EachFormOffersItsKindsAndTakesARememberedOneOnlyWhenOffered)
{
    // The kind selected for remembered kinds 1 to 7, by business form.
    const struct {
        // Character i of `starting` is the kind expected for remembered kind i+1. `reduced` says
        // whether the dialog is cut to three kinds.
        uint8_t form;
        const char* starting;
        bool reduced;
    } cases[] = {
        {0, "1231111", true},  // all enabled, the farm kinds hidden
        {1, "1111111", true},  {2, "2222222", true},  {3, "1231111", true}, {4, "1114511", false},
        {5, "2224262", false}, {6, "1234567", false}, {7, "1231111", true},
    };
    // For example, form 3's "1231111" keeps remembered kinds 1 to 3 and turns 4 to 7 into 1. Form
    // 6's "1234567" keeps every remembered kind.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        for (int16_t kind = 1; kind <= 7; ++kind)
            EXPECT_EQ(StartingKind(c.form, kind), c.starting[kind - 1] - '0') << "remembered " << kind;
        // Remembered kind 0 must give the same kind as remembered kind 1.
        EXPECT_EQ(StartingKind(c.form, 0), c.starting[0] - '0');
        EXPECT_EQ(KindRadioPlan(c.form).reduced, c.reduced);
    }
}

namespace {

// Records the focus and the kind radios' places and states after start-up.
class Probe : public testsupport::FocusProbe<ClConditionEntry> {
public:
    using FocusProbe::FocusProbe;
    std::vector<CRect> places;
    // The places of controls 1009 and 1012 to 1015 and of buttons 1 and 2 are taken in client
    // coordinates after the base start-up has moved them. The window rectangle is appended last,
    // as the eighth entry.
    BOOL OnInitDialog() override
    {
        BOOL result = ClConditionEntry::OnInitDialog();
        for (int id : {1009, 1012, 1013, 1014, 1015, 1, 2}) {
            CRect rect;
            // A missing control still pushes an empty rectangle, so each index keeps its control.
            if (CWnd* control = GetDlgItem(id)) {
                control->GetWindowRect(&rect);
                ScreenToClient(&rect);
            }
            places.push_back(rect);
        }
        CRect window;
        GetWindowRect(&window);
        places.push_back(window);
        return result;
    }
    // `Translate` exposes the protected `PreTranslateMessage` so a test can feed messages to it
    // directly.
    BOOL Translate(MSG* msg) { return ClConditionEntry::PreTranslateMessage(msg); }
};

struct Outcome : testsupport::DialogOutcome {
    int16_t kind = 0;
    std::vector<CRect> places;
};

class ConditionDialog : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    // Pointing `LEDGORA_DRIVE_D` at the temporary directory makes paths such as `D:\old.xml` land
    // in the test's own files.
    testsupport::ScopedEnv drive{"LEDGORA_DRIVE_D", env.tmp().string()};
    layer::ResourceRegistration resources{incometax::asset::StringTable(), incometax::asset::DialogTable()};
    StDATAINFO dataSet{};
    int32_t pastResults = 0;

    ConditionDialog()
    {
        std::strcpy(dataSet.name, "山田");
        dataSet.fiscalFirstDay = 20240101;
        dataSet.fiscalLastDay = 20241231;
    }

    // These key fields make up the head "ann/2/0x01" of a remembered line. The rest is
    // first/second/kind/path after the colon, as the round-trip test shows.
    void Prepare(ClConditionEntry& dialog)
    {
        dialog.given.key.row = &kIncomeTaxAssetBridge;
        std::strcpy(dialog.given.key.userId, "ann");
        dialog.given.key.firstSelectedNo = 2;
        std::strcpy(dialog.given.key.dataIdText, "0x01");
    }

    // `during` runs after the dialog has closed, before its kind is read, so a test can act on the
    // finished dialog.
    Outcome Run(std::u8string_view script, const char* callerPath = nullptr,
                const std::function<void(Probe&)>& during = {})
    {
        Probe dialog(nullptr, &dataSet);
        Prepare(dialog);
        if (callerPath != nullptr) dialog.given.presetPath = callerPath;
        dialog.given.pastResults = pastResults;
        Outcome outcome{testsupport::ShowScripted(dialog, script), 0, {}};
        if (during) during(dialog);
        outcome.kind = dialog.GetKind();
        outcome.places = dialog.places;
        return outcome;
    }

    void Remember(const char* line)
    {
        std::filesystem::create_directories(env.data() / "app" / "1");
        testsupport::WriteFileBytes(env.data() / "app" / "1" / "incometaxassetbridge.env", line);
    }
    std::string Remembered() const
    {
        return testsupport::ReadFileBytes(env.data() / "app" / "1" / "incometaxassetbridge.env");
    }
};

}  // namespace

// Form 3 offers three kinds, so the remembered kind 4 is not offered and the dialog starts on kind
// 1. The remembered path is still taken.
TEST_F(ConditionDialog, FormThreeShowsThreeKindsAndIgnoresARememberedFarmKind)
{
    dataSet.businessForm = 3;
    Remember("ann/2/0x01:0/0/4/D:\\old.xml\n");
    Outcome outcome = Run(u8"dialog 130\nkey F12\n");
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_EQ(outcome.kind, 1);
    EXPECT_STREQ(outcome.outputPath, "D:\\old.xml");
    EXPECT_TRUE(outcome.Saw(u8"  radio 1010 \"一般用のみ出力(&1)\" checked"));
    EXPECT_TRUE(outcome.Saw(u8"  radio 1012 \"一般用／不動産用ともに出力(&3)\""));
    for (const char8_t* farm :
         {u8"  radio 1020 \"農業用のみ出力(&3)\" disabled hidden",
          u8"  radio 1023 \"一般用／不動産用／農業用をすべて出力(&7)\" disabled hidden"})
        EXPECT_TRUE(outcome.Saw(farm)) << reinterpret_cast<const char*>(farm);

    // The group box (96 units, 144 pixels) loses 72 pixels; the fourth
    // radio moves up by 18 into the third one's place; the path, its
    // buttons and the dialog's foot move up by 72.
    ASSERT_EQ(outcome.places.size(), 8u);
    // At 3/2 pixels per unit, the 96-unit group box of 144 pixels loses 72, leaving 72. Control
    // 1012 sits at 150 - 18 = 132. Control 1014 at 168 units lands at 252 - 72 = 180, and the
    // dialog shrinks from 318 to 246 pixels.
    EXPECT_EQ(outcome.places[0].Height(), 72);
    EXPECT_EQ(outcome.places[1].top, 100 * 3 / 2 - 18);
    const int unitsDown[] = {156, 168, 167, 190, 190};  // 1013, 1014, 1015, 1, 2
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(outcome.places[i + 2].top, unitsDown[i] * 3 / 2 - 72);
    EXPECT_EQ(outcome.places[7].Height(), 212 * 3 / 2 - 72);
}

// Form 5 takes its remembered kind 6. Radios 1010 and 1012 show disabled, but nothing is hidden.
TEST_F(ConditionDialog, FormsWithFarmIncomeKeepAllSevenRadios)
{
    dataSet.businessForm = 5;
    Remember("ann/2/0x01:0/0/6/D:\\old.xml\n");
    Outcome outcome = Run(u8"dialog 130\nkey F12\n");
    EXPECT_EQ(outcome.kind, 6);
    EXPECT_TRUE(outcome.Saw(u8"  radio 1010 \"一般用のみ出力(&1)\" disabled"));
    EXPECT_TRUE(outcome.Saw(u8"  radio 1012 \"一般用／不動産用を出力(&4)\" disabled"));
    EXPECT_TRUE(outcome.Saw(u8"  radio 1022 \"不動産用／農業用を出力(&6)\" checked"));
    EXPECT_FALSE(outcome.Saw(u8"hidden"));
}

// The 3 key picks kind 3 only with focus on a kind radio, in forms 1 and 3, unshifted or with
// Shift or Alt. With Ctrl, with focus in the path, or in form 4, the kind stays 1.
TEST_F(ConditionDialog, TheThreeKeyChoosesBothIncomesUnlessTypedIntoThePath)
{
    const struct {
        const char* label;
        uint8_t form;
        const char8_t* keys;
        int16_t kind;
    } cases[] = {
        {"form 1, its one radio aside", 1, u8"focus 1010\nkey 3\n", 3},
        {"form 3, numeric pad", 3, u8"focus 1010\nkey Numpad3\n", 3},
        {"form 3, with Shift", 3, u8"focus 1010\nkey Shift+3\n", 3},
        {"form 3, with Alt", 3, u8"focus 1010\nkey Alt+3\n", 3},
        {"form 3, with Ctrl", 3, u8"focus 1010\nkey Ctrl+3\n", 1},
        {"form 3, in the path", 3, u8"key 3\n", 1},
        {"form 4", 4, u8"focus 1010\nkey 3\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dataSet.businessForm = c.form;
        // The path is set first so that F12 passes the path checks and the result depends only on
        // the keys.
        Outcome outcome = Run(u8"dialog 130\nset 1014 D:\\out.xml\n" + std::u8string(c.keys) + u8"key F12\n");
        EXPECT_EQ(outcome.result, IDOK);
        EXPECT_EQ(outcome.kind, c.kind);
    }
}

// The characters "3" and "c" (0x63, the numeric pad's 3 as a key) reach the
// dialog as WM_CHAR: they choose nothing.
class CharProbe : public Probe {
public:
    using Probe::Probe;
    BOOL OnInitDialog() override
    {
        BOOL result = Probe::OnInitDialog();
        for (WPARAM character : {WPARAM{0x33}, WPARAM{0x63}}) {
            MSG msg{};
            msg.hwnd = GetDlgItem(IDC_KIND_GENERAL)->m_hWnd;
            msg.message = WM_CHAR;
            msg.wParam = character;
            Translate(&msg);
        }
        return result;
    }
};

// `CharProbe` is built and run through its own script host here, since `Run` always builds a plain
// `Probe`.
TEST_F(ConditionDialog, ACharacterMessageIsNoKeyPress)
{
    dataSet.businessForm = 3;
    testsupport::ScriptHost host(u8"dialog 130\nset 1014 D:\\out.xml\nkey F12\n");
    CharProbe dialog(nullptr, &dataSet);
    Prepare(dialog);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetKind(), 1);
}

// Enter on radio 1011 moves focus to the path, 1014, the only focus recorded. Esc then closes with
// the cancel confirmation.
TEST_F(ConditionDialog, EnterOnAKindOrThePathMovesOn)
{
    dataSet.businessForm = 3;
    Outcome outcome = Run(u8"dialog 130\nset 1014 D:\\out.xml\nfocus 1011\nkey Enter\nkey F5\nkey Esc\n");
    EXPECT_EQ(outcome.focus, std::vector<int>{1014});
    EXPECT_EQ(outcome.result, IDCANCEL);
    EXPECT_TRUE(outcome.Saw(
        u8"message \"所得税(減価償却)\" information ok \"｢所得税(減価償却)｣の集計を中止します。\""));
}

// Each refused path shows its message and returns focus to 1014 without opening a file dialog; the
// script then leaves with F5 and Esc.
TEST_F(ConditionDialog, PathRefusalsOfThisComponent)
{
    const struct {
        const char* label;
        const char8_t* path;
        const char8_t* message;
    } cases[] = {
        {"empty: warned, no file dialog", u8"\"\"", u8"データ出力先が指定されていません。"},
        {"a drive without a root", u8"Q:\\out.xml", u8"ドライブ名が有効でありません。"},
        {"the default offered", u8"D:\\*.xml", u8"データの出力先に不正な文字が含まれています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Outcome outcome =
            Run(u8"dialog 130\nset 1014 " + std::u8string(c.path) + u8"\nkey F12\nkey F5\nkey Esc\n");
        EXPECT_EQ(outcome.result, IDCANCEL);
        EXPECT_TRUE(outcome.Saw(c.message));
        EXPECT_FALSE(outcome.Saw(u8"file save"));
        EXPECT_EQ(outcome.focus, std::vector<int>{1014});
    }
}

// `old.xml` exists under the temporary directory that `D:` maps to, yet no overwrite question
// appears. The caller's path locks the edit box and the browse button.
TEST_F(ConditionDialog, ACallersPathIsLockedAndItsExistingFileNotQuestioned)
{
    testsupport::WriteFileBytes(env.tmp() / "old.xml", "old");
    Outcome outcome = Run(u8"dialog 130\nkey F12\n", "D:\\old.xml");
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_TRUE(outcome.Saw(u8"  static 1013 \"出力先\""));
    EXPECT_TRUE(outcome.Saw(u8"  edit 1014 \"D:\\old.xml\" disabled limit 261"));
    EXPECT_TRUE(outcome.Saw(u8"  button 1015 \"参照(&D)...\" disabled"));
    EXPECT_FALSE(outcome.Saw(u8"同名のファイル"));
}

// A nonzero `pastResults` ends the dialog before any script step, with the refusal message instead
// of the cancel confirmation.
TEST_F(ConditionDialog, PastResultsAreRefused)
{
    pastResults = 1;
    Outcome outcome = Run(u8"");
    EXPECT_EQ(outcome.result, IDCANCEL);
    EXPECT_TRUE(outcome.Saw(
        u8"\"過去実績データは、連携の対象として使用できません。<LF><LF>アプリケーションを終了します。\""));
    EXPECT_FALSE(outcome.Saw(u8"中止します")) << "a refusal, not a cancel";
}

// Saving replaces only ann's line and keeps bob's line in place.
TEST_F(ConditionDialog, SettingsRoundTripKeepsOtherLinesAndTheRememberedPath)
{
    Remember("bob/2/0x01:0/0/2/D:\\bob.xml\nann/2/0x01:0/0/1/D:\\old.xml\n");
    ClConditionEntry dialog(nullptr, &dataSet);
    Prepare(dialog);
    int16_t kind = 0;
    char path[261] = {};
    int32_t first = -1, second = -1;
    EXPECT_EQ(dialog.LoadEnv(&kind, path, &first, &second), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_STREQ(path, "D:\\old.xml");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);

    EXPECT_EQ(dialog.SaveEnv(3, "D:\\new.xml", 0, 0), 1);
    EXPECT_EQ(Remembered(), "bob/2/0x01:0/0/2/D:\\bob.xml\nann/2/0x01:0/0/3/D:\\new.xml\n");
    EXPECT_EQ(dialog.LoadEnv(&kind, path), 1);
    EXPECT_EQ(kind, 3);
    EXPECT_STREQ(path, "D:\\new.xml");

    // Without a path (a caller's was used) the path loaded at start-up stays.
    Run(u8"dialog 130\nkey F12\n", "D:\\caller.xml",
        [](Probe& done) { done.SaveEnv(done.GetKind(), nullptr, 0, 0); });
    EXPECT_EQ(Remembered(), "bob/2/0x01:0/0/2/D:\\bob.xml\nann/2/0x01:0/0/3/D:\\new.xml\n");
    // No line has the head "cy/2/0x01", so `LoadEnv` fails with 0 and clears both the kind and the
    // path.
    std::strcpy(dialog.given.key.userId, "cy");
    EXPECT_EQ(dialog.LoadEnv(&kind, path), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_STREQ(path, "");
}

}  // namespace condition_entry_test
