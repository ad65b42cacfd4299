// The conditions dialog driven by scripts: what can be chosen on which road
// and under which filing category, how the sales and purchase methods
// follow each other, the saved return's choices on road B, the 2割特例
// period, the keys, and the remembered line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <ledgerheart/store_access.h>
#include <linkframework/component_row.h>
#include <mfc/afx.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/dialog_probe.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/message.h>

#include "condition_entry.h"
#include "resource.h"

namespace condition_entry_test {

namespace {

using consumptiontax::ClConditionEntry;

// Each F5 records which method controls are checked and which can be used.
class Probe : public ClConditionEntry {
public:
    // One snapshot of the seven method controls, keyed by control id. Tests read them with at(),
    // which throws for any id not listed in PreTranslateMessage.
    struct State {
        std::map<int, bool> checked, enabled;
    };
    // One entry per F5 press, in script order, so states[n] is the state at the (n+1)th F5.
    std::vector<State> states;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // An F5 press is handled here and returns TRUE, so the dialog never sees the key; every
        // other message goes to the base class. Reading the controls at that moment captures their
        // state at that point in the script.
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F5)) {
            State state;
            // 1029 and 1031 are the road radios, 1034/1035 and 1037/1038 are the sales and
            // purchase method radios as the tests use them, and 1039 is the 2割特例 check box.
            for (int id : {1029, 1031, 1034, 1035, 1037, 1038, 1039}) {
                state.checked[id] = IsDlgButtonChecked(id) != 0;
                state.enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
            }
            states.push_back(state);
            return TRUE;
        }
        return ClConditionEntry::PreTranslateMessage(msg);
    }
};

// Run copies every field after DoModal returns, so none of the -1 starting values reaches a test.
struct Outcome : testsupport::DialogOutcome {
    std::vector<Probe::State> states;
    int32_t road = -1, twenty = -1, sales = -1, purchase = -1;
    CString start, end;
};

class ConditionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // User ann, data set 1 and the fiscal year 2023-04-01 to 2024-03-31 give the dialog's key
        // ann/0x00 a data set to find.
        testsupport::BuildBooks(env,
                                u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"x\"\n"
                                u8"fiscal-year 2023-04-01 2024-03-31\n");
    }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    // The defaults describe standard taxation with 個別対応方式, the year 2023-04-01 to 2024-03-31 and
    // saved months 4 to 9. `setup` runs after them, so a case overrides only what it changes. The
    // host and dialog live only for this call.
    Outcome Run(std::u8string_view script, const std::function<void(ClConditionEntry&)>& setup = {})
    {
        testsupport::ScriptHost host(script);
        Probe dialog;
        dialog.given.key.row = &kConsumptionTaxBridge;
        std::strcpy(dialog.given.key.userId, "ann");
        // TheRememberedLine shows that user id, first selected number and data id open the saved
        // line. This gives "ann/0/0x00", the key the road B restore test writes.
        std::strcpy(dialog.given.key.dataIdText, "0x00");
        dialog.given.periodStart = 20230401;
        dialog.given.periodEnd = 20240331;
        dialog.filingCategory = 2;
        dialog.filingText = " 原則課税";
        dialog.settingLabel = "課税仕入控除";
        dialog.settingText = " 個別対応方式";
        dialog.savedStartMonth = 4;
        dialog.savedEndMonth = 9;
        dialog.given.presetPath = "D:\\sy.xml";
        if (setup) setup(dialog);
        Outcome outcome;
        // The tests expect 1005 when F12 ends the dialog, and 1006 after Esc or a refusal.
        outcome.result = static_cast<int>(dialog.DoModal());
        outcome.states = dialog.states;
        outcome.road = dialog.road;
        outcome.twenty = dialog.twentyPercent;
        outcome.sales = dialog.salesMethod;
        outcome.purchase = dialog.purchaseMethod;
        outcome.start = dialog.startMonthText;
        outcome.end = dialog.endMonthText;
        outcome.lines = host.Lines();
        return outcome;
    }

    testsupport::LedgoraEnv env;
    // LEDGORA_DRIVE_D is set to the temporary folder for the fixture's lifetime and restored
    // afterwards.
    testsupport::ScopedEnv drive{"LEDGORA_DRIVE_D", env.tmp().string()};
    layer::ResourceRegistration resources{consumptiontax::StringTable(), consumptiontax::DialogTable()};
};

}  // namespace

TEST_F(ConditionDialog, WhatCanBeChosenByFilingCategoryAndPeriod)
{
    const struct {
        const char* what;
        int16_t filing;
        int32_t periodEnd;
        bool purchases, twenty;
    } cases[] = {
        {"standard, a year ending 2024-03-31", 2, 20240331, true, true},
        {"simplified: purchases follow the sales", 1, 20240331, false, true},
        {"a year ending 2023-09-30 never offers 2割特例", 2, 20230930, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Open dialog 130, take one snapshot with F5, then confirm with F12.
        Outcome outcome = Run(u8"dialog 130\nkey F5\nkey F12\n", [&](ClConditionEntry& d) {
            d.filingCategory = c.filing;
            d.given.periodEnd = c.periodEnd;
        });
        EXPECT_EQ(outcome.result, 1005);
        ASSERT_EQ(outcome.states.size(), 1u);
        const auto& state = outcome.states[0];
        // savedMatch keeps its default, so no saved return matches. Road A (1029) stays checked
        // and both radios stay locked.
        EXPECT_FALSE(state.enabled.at(1029)) << "no saved return: neither road can be chosen";
        EXPECT_FALSE(state.enabled.at(1031));
        EXPECT_TRUE(state.checked.at(1029));
        EXPECT_TRUE(state.enabled.at(1034));
        EXPECT_EQ(state.enabled.at(1037), c.purchases);
        // The year ending 2024-03-31 offers 1039. The one ending 2023-09-30 does not, which
        // matches the month-9 refusal in TwentyPercentNeedsAnEndAfterSeptember2023.
        EXPECT_EQ(state.enabled.at(1039), c.twenty);
        // Standard taxation starts with a method of purchases; the others with none.
        EXPECT_EQ(outcome.purchase, c.filing == 2 ? 0 : 2);
    }
}

TEST_F(ConditionDialog, SalesAndPurchaseMethodsFollowEachOther)
{
    // Accumulated sales take the purchases along; backward purchases take
    // the sales back; 2割特例 leaves purchases unchosen and unchangeable.
    Outcome outcome =
        Run(u8"dialog 130\nradio 1034\nkey F5\nradio 1038\nkey F5\ncheck 1039\nkey F5\n"
            u8"uncheck 1039\nkey F5\nradio 1034\nkey F12\n");
    // The trace runs as follows. After radio 1034, state 0 has 1037 checked. After radio 1038,
    // state 1 has 1035 checked and 1034 cleared. After checking 1039, state 2 has neither purchase
    // radio checked and 1037 disabled. After unchecking, state 3 has 1038 back. The final radio
    // 1034 then gives sales 1 and purchase 1.
    ASSERT_EQ(outcome.states.size(), 4u);
    EXPECT_TRUE(outcome.states[0].checked.at(1037));
    EXPECT_TRUE(outcome.states[1].checked.at(1035));
    EXPECT_FALSE(outcome.states[1].checked.at(1034));
    EXPECT_FALSE(outcome.states[2].checked.at(1037));
    EXPECT_FALSE(outcome.states[2].checked.at(1038));
    EXPECT_FALSE(outcome.states[2].enabled.at(1037));
    // 2割特例 off again: purchases follow the sales (backward).
    EXPECT_TRUE(outcome.states[3].checked.at(1038));
    EXPECT_EQ(outcome.result, 1005);
    EXPECT_EQ(outcome.sales, 1);
    EXPECT_EQ(outcome.purchase, 1);
    EXPECT_EQ(outcome.twenty, 0);

    outcome = Run(u8"dialog 130\ncheck 1039\nkey F12\n");
    EXPECT_EQ(outcome.twenty, 1);
    // 2 is the "no purchase method" value. The standard default is 0, as
    // WhatCanBeChosenByFilingCategoryAndPeriod expects.
    EXPECT_EQ(outcome.purchase, 2);
}

TEST_F(ConditionDialog, RoadBTakesTheSavedReturnsChoices)
{
    auto saved = [](ClConditionEntry& d) {
        // savedMatch 1 is what lets road B be chosen. The other three fields are the saved
        // return's choices that road B must return.
        d.savedMatch = 1;
        d.twentyPercent = 1;
        d.salesMethod = 1;
        d.purchaseMethod = 0;
    };
    // Road B: the saved months and choices, whatever the radios show.
    Outcome outcome = Run(u8"dialog 130\nradio 1031\nkey F5\nkey Alt+Numpad3\nkey F12\n", saved);
    ASSERT_EQ(outcome.states.size(), 1u);
    EXPECT_TRUE(outcome.states[0].checked.at(1039));
    EXPECT_FALSE(outcome.states[0].checked.at(1037));
    EXPECT_FALSE(outcome.states[0].checked.at(1038));
    EXPECT_FALSE(outcome.states[0].enabled.at(1034));
    EXPECT_EQ(outcome.result, 1005);
    EXPECT_EQ(outcome.road, 1);
    EXPECT_EQ(std::string(outcome.start), "4");
    EXPECT_EQ(std::string(outcome.end), "9");
    EXPECT_EQ(outcome.twenty, 1);
    EXPECT_EQ(outcome.sales, 1);
    EXPECT_EQ(outcome.purchase, 0);

    // Road B brought back at start by the remembered line shows what the
    // click showed, and ends with the saved return's choices; a 2割特例 byte
    // of any non-zero value means the saved return applied it.
    const std::filesystem::path settings = env.data() / "app" / "1";
    std::filesystem::create_directories(settings);
    // The fields are user/first selected number/data id, then road 1, months 4 and 9, three method
    // fields and an empty path. The key matches the one Run gives the dialog.
    testsupport::WriteFileBytes(settings / "consumptiontaxbridge.env", "ann/0/0x00:1/4/9/0/0/0/\n");
    for (int32_t twenty : {1, 2}) {
        SCOPED_TRACE(twenty);
        Outcome restored = Run(u8"dialog 130\nkey F5\nkey F12\n", [&](ClConditionEntry& d) {
            saved(d);
            d.twentyPercent = twenty;
        });
        ASSERT_EQ(restored.states.size(), 1u);
        EXPECT_TRUE(restored.states[0].checked.at(1031));
        // Restoring road B from the saved line must show exactly the controls a click on 1031
        // showed.
        EXPECT_EQ(restored.states[0].checked, outcome.states[0].checked);
        EXPECT_EQ(restored.states[0].enabled, outcome.states[0].enabled);
        EXPECT_EQ(restored.result, 1005);
        EXPECT_EQ(restored.road, 1);
        EXPECT_EQ(restored.twenty, twenty);
        EXPECT_EQ(restored.sales, 1);
        EXPECT_EQ(restored.purchase, 0);
    }
    // Removing the line keeps the next Run from starting on road B.
    std::filesystem::remove(settings / "consumptiontaxbridge.env");

    // Back on road A: its months, and 2割特例 can be chosen again.
    outcome = Run(u8"dialog 130\nradio 1031\nradio 1029\nkey F5\nkey F12\n", saved);
    // Road A takes its months from the given period 2023-04-01 to 2024-03-31, which gives 4 and 3
    // instead of the saved 4 and 9.
    EXPECT_EQ(outcome.road, 0);
    EXPECT_EQ(std::string(outcome.start), "4");
    EXPECT_EQ(std::string(outcome.end), "3");
    EXPECT_TRUE(outcome.states[0].enabled.at(1039));
}

TEST_F(ConditionDialog, TwentyPercentNeedsAnEndAfterSeptember2023)
{
    // With 1039 checked, end month 9 (control 1016) is refused with a message and the dialog stays
    // open. Month 10 is then accepted.
    Outcome outcome = Run(u8"dialog 130\ncheck 1039\nset 1016 9\nkey F12\nset 1016 10\nkey F12\n");
    EXPECT_TRUE(outcome.Saw(u8"指定された集計期間は「2割特例」の対象期間外です。"));
    EXPECT_EQ(outcome.result, 1005);
    EXPECT_EQ(std::string(outcome.end), "10");
}

TEST_F(ConditionDialog, KeysAndRefusals)
{
    // Enter on a radio button runs the checks of F12: a month out of range
    // is refused before the dialog may end.
    Outcome outcome = Run(u8"dialog 130\nset 1014 13\nfocus 1034\nkey Enter\nset 1014 4\nkey F12\n");
    EXPECT_TRUE(outcome.Saw(u8"集計期間に誤りがあります。"));
    EXPECT_EQ(outcome.result, 1005);
    // Alt with a keypad digit sets a method even where it cannot be chosen.
    outcome = Run(u8"dialog 130\nkey Alt+Numpad4\nkey F5\nkey Esc\n",
                  [](ClConditionEntry& d) { d.filingCategory = 1; });
    EXPECT_TRUE(outcome.states[0].checked.at(1037));
    EXPECT_FALSE(outcome.states[0].enabled.at(1037));
    EXPECT_EQ(outcome.result, 1006);
    EXPECT_TRUE(outcome.Saw(u8"｢消費税｣の集計を中止します。"));

    const struct {
        const char* what;
        int32_t pastResults;
        const char *label, *value;
        const char8_t* seen;
    } refusals[] = {
        {"past results", 1, "課税仕入控除", " 個別対応方式",
         u8"過去実績データは、連携の対象として使用できません。"},
        {"exempt", 0, "", "", u8"消費税申告区分が免税のデータは、連携の対象として使用できません。"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        // With an empty script, the dialog refuses on the given data alone. This happens for past
        // results, or for an empty setting label and value as with exempt data.
        outcome = Run(u8"", [&](ClConditionEntry& d) {
            d.given.pastResults = r.pastResults;
            d.settingLabel = r.label;
            d.settingText = r.value;
        });
        EXPECT_EQ(outcome.result, 1006);
        EXPECT_TRUE(outcome.Saw(r.seen));
    }
}

TEST_F(ConditionDialog, TheRememberedLine)
{
    ClConditionEntry entry;
    entry.given.key.row = &kConsumptionTaxBridge;
    std::strcpy(entry.given.key.userId, "ann");
    std::strcpy(entry.given.key.dataIdText, "0x0a");
    entry.given.key.firstSelectedNo = 3;
    // SaveEnv returns 1 and writes under data/app/1. The line shows firstSelectedNo 3 second, then
    // road 1, months 5 and 10, three method fields with purchase (2) in the middle, and the path.
    ASSERT_EQ(entry.SaveEnv(5, 10, "D:\\out\\sy.xml", 1, 1, 1, 2), 1);
    std::string file = testsupport::ReadFileBytes(env.data() / "app" / "1" / "consumptiontaxbridge.env");
    EXPECT_EQ(file, "ann/3/0x0a:1/5/10/1/2/1/D:\\out\\sy.xml\n");
    int16_t start = 0, end = 0;
    char path[261] = {};
    int32_t road = 0, twenty = 0, sales = 0, purchase = 0;
    ASSERT_EQ(entry.LoadEnv(&start, &end, path, &road, &twenty, &sales, &purchase), 1);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10);
    EXPECT_EQ(road, 1);
    EXPECT_EQ(twenty, 1);
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(purchase, 2);
    EXPECT_EQ(std::string(path), "D:\\out\\sy.xml");
    // A line of the older, shorter form is not taken.
    testsupport::WriteFileBytes(env.data() / "app" / "1" / "consumptiontaxbridge.env",
                                "ann/3/0x0a:0/5/10/1\n");
    // The shorter line ends after its fourth field after the colon, so LoadEnv returns 0. The
    // outputs filled by the previous load are not checked.
    EXPECT_EQ(entry.LoadEnv(&start, &end, path, &road, &twenty, &sales, &purchase), 0);
}

}  // namespace condition_entry_test
