// The coloured static: its colours reach the window layer, and the dialog
// host records them with the control when the dialog opens.
#include <gtest/gtest.h>
#include <mfc/afx.h>
#include <windowkit/sub_static_ex.h>

#include <string>
#include <vector>

#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace {

using testsupport::U8;

const layer::DialogControlResource kControls[] = {
    {131, "Static", "", SS_LEFT, 5, 5, 190, 20},
};

const layer::DialogResource kDialogs[] = {
    {200, "案内", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 200, 40, kControls},
};

class NoticeDialog : public CDialog {
public:
    NoticeDialog() : CDialog(200, nullptr) {}
    ClSubStaticEx notice;
    std::vector<int32_t> results;

    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, 131, notice);
    }
    BOOL OnInitDialog() override
    {
        results.push_back(notice.SetTextColor(RGB(1, 2, 3)));
        CDialog::OnInitDialog();
        results.push_back(notice.SetText("お知らせ"));
        results.push_back(notice.SetTextColor(GetSysColor(COLOR_INFOTEXT)));
        results.push_back(notice.SetBackColor(GetSysColor(COLOR_INFOBK)));
        results.push_back(notice.SetFrameColor(RGB(160, 0, 7)));
        return TRUE;
    }
};

}  // namespace

TEST(SubStaticEx, ColoursSetOnceBoundAreRecordedWithTheControl)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, kDialogs};
    testsupport::ScriptHost host;
    NoticeDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Before the dialog binds the control there is no window to colour.
    EXPECT_EQ(dialog.results, (std::vector<int32_t>{-1004, 0, 0, 0, 0}));
    // COLOR_INFOBK of the classic scheme is 255,255,225; the frame's red
    // comes first, blue last.
    EXPECT_EQ(
        host.LinesHolding(u8"static 131"),
        std::vector<std::string>{U8(u8"  static 131 \"お知らせ\" text-color 0,0,0 back-color 255,255,225 "
                                    u8"frame-color 160,0,7")});
}

TEST(SubStaticEx, UnboundSettersAnswerNotReady)
{
    ClSubStaticEx notice;
    EXPECT_EQ(notice.SetText("x"), -1004);
    EXPECT_EQ(notice.SetBackColor(0), -1004);
    EXPECT_EQ(notice.SetFrameColor(0), -1004);
}
