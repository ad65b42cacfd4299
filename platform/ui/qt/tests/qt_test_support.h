// What the Qt host's tests share: Qt offscreen for the whole test program,
// fresh layer folders per test, a conditions dialog in the manner of the
// link components, and hosts of both kinds for one script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <ui/qt_host.h>
#include <ui/scripted_host.h>

class QWidget;

namespace qttest {

using testsupport::U8;

// A text for the program (CP932) written in UTF-8, for the files that
// include Qt's headers and so keep narrow literals in UTF-8.
std::string Sjis(std::u8string_view text);

inline std::vector<ui::Step> Steps(std::u8string_view script)
{
    auto parsed = ui::ParseScript(U8(script));
    for (const auto& error : parsed.errors) ADD_FAILURE() << error;
    return parsed.steps;
}

inline constexpr int kStart = 1016;
inline constexpr int kEnd = 1000;
inline constexpr int kShareholders = 1019;
inline constexpr int kMembers = 1020;
inline constexpr int kLedger = 1021;
inline constexpr int kOutput = 1015;
inline constexpr int kBrowse = 1001;
inline constexpr int kExecute = 1002;
inline constexpr int kCancelButton = 1003;
inline constexpr int kList = 1030;

// Templates 140 and 141: sheet pages with one edit each (1101, 1201);
// 131: a progress window with bar 1016; 150: a dialog with layout faults.
inline constexpr UINT kFaultyTemplate = 150;

// Template 130: two month edits, a radio pair, a check box, a path with
// its browse button, a list with check boxes, execute and cancel.
const layer::DialogResource* ConditionTemplate();

// F12 or the execute button: the months checked (a message box and the
// focus back when wrong), then ended with 1002; Esc: a notice, then 1003.
class ConditionDialog : public CDialog {
public:
    ConditionDialog();
    CEdit startEdit;
    CString start;
    CString end = "3";
    CString path;
    int statement = 0;
    int ledger = 1;
    int changes = 0;      // EN_CHANGE of the start month
    int leftStart = 0;    // EN_KILLFOCUS of the start month
    int listChanges = 0;  // LVN_ITEMCHANGED
    int rightClicks = 0;  // NM_RCLICK of the list
    std::vector<std::string> rows = {"111", "222"};
    std::vector<bool> checkedRows;  // as they were when the dialog was executed

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnExecute();
    void OnBrowse();
};

// A sheet page with one edit, its text exchanged.
class TextPage : public CPropertyPage {
public:
    TextPage(UINT id, int edit) : CPropertyPage(id), edit_(edit) {}
    CString text;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, edit_, text); }

private:
    int edit_;
};

// The widget the Qt host shows for a layer window, null when none.
QWidget* WidgetOf(HWND hwnd);
QWidget* WidgetOf(const CDialog& dialog, int id);

// Fresh folders, the dialog's resources, and Qt shut down when the test
// program ends.
class QtTest : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    std::unique_ptr<layer::ResourceRegistration> resources;
    void SetUp() override;
};

}  // namespace qttest
