// Tooltips a dialog installs through the tooltip manager, as the dialog host
// records them.
#include <gtest/gtest.h>
#include <mfc/afx.h>
#include <sharedground/tool_tip_mgr.h>

#include <string>
#include <vector>

#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace tool_tip_mgr_test {
namespace {

using testsupport::U8;

// Control 1032 is where the tips go. Control 1031 is only offered a null text.
const layer::DialogControlResource kControls[] = {
    {1031, "Button", "方式Ａ", BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 5, 100, 12},
    {1032, "Static", "", SS_ICON, 110, 5, 12, 12},
};

const layer::DialogResource kDialogs[] = {
    {130, "消費税", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 200, 40, kControls},
};

class TipDialog : public CDialog {
public:
    TipDialog() : CDialog(130, nullptr) {}
    ClToolTipMgr tips;
    std::vector<int32_t> results;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // This first AddTip comes before Init, so it gets -1004. Then Init gives 0, the valid tip
        // 0, the null control -1003 and the null text -1003.
        results.push_back(tips.AddTip(GetDlgItem(1032), "早すぎる"));
        results.push_back(tips.Init(this));
        results.push_back(tips.AddTip(GetDlgItem(1032), "一行目\n二行目"));
        results.push_back(tips.AddTip(nullptr, "なし"));
        results.push_back(tips.AddTip(GetDlgItem(1031), nullptr));
        return TRUE;
    }
};

}  // namespace

TEST(ToolTipMgr, TipsInstalledAtInitialisationAreRecordedWithTheDialog)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, kDialogs};
    testsupport::ScriptHost host;
    TipDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.results, (std::vector<int32_t>{-1004, 0, 0, -1003, -1003}));
    // Only the one valid tip is recorded, and the host shows its line break as <LF>.
    EXPECT_EQ(host.LinesHolding(u8"tooltip"),
              std::vector<std::string>{U8(u8"  tooltip 1032 \"一行目<LF>二行目\"")});
}

// Init refuses a null owner and a CWnd without an HWND alike, with -1003.
TEST(ToolTipMgr, InitRefusesAnOwnerWithoutWindow)
{
    ClToolTipMgr tips;
    CWnd noWindow;
    EXPECT_EQ(tips.Init(nullptr), -1003);
    EXPECT_EQ(tips.Init(&noWindow), -1003);
}

}  // namespace tool_tip_mgr_test
