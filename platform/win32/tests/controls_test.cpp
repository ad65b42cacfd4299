// The control classes: progress bars that clamp and report every change,
// buttons that click like a mouse, edits that tell their parent, list views
// and tooltips, and the standard icons a static shows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <testsupport/temp_env.h>
#include <win32/controls.h>
#include <win32/cursor.h>
#include <win32/error.h>
#include <win32/window_host.h>

namespace controls_test {

namespace {

// Creates child controls under a dialog built fresh for each test, drives them with messages, and
// checks their replies and what reaches the parent. CommandRecorder is the dialog's handler and
// keeps each WM_COMMAND as an (id, notification) pair, so a test can read which control told the
// parent what. ProgressHost is installed as the window host only around the progress test and
// keeps each reported progress position. Make turns every control into a visible child, and the id
// it is given is the one the parent sees in its commands. Some checks also read the layer's own
// per-window state through GetWindowState.
class CommandRecorder : public layer::WindowHandler {
public:
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // LOWORD of wParam is the control id and HIWORD is the notification code, so a button
        // click arrives as {id, 0}.
        if (message == WM_COMMAND) commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        // Every message is passed on, the recorded ones too, so recording leaves the dialog's
        // default handling in place.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    std::vector<std::pair<int, int>> commands;  // id, notification
};

class ProgressHost : public layer::WindowHost {
public:
    void WindowChanged(const layer::WindowEvent& e) override
    {
        // Only progress-position changes are kept; any other change reaching the host is dropped.
        if (e.change == layer::WindowChange::ProgressPosition) positions.push_back(e.value);
    }
    // Answers IDOK to any message box without showing one, so nothing waits on a user while this
    // host is installed.
    int MessageBox(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
    std::vector<int> positions;
};

HWND Make(const char* className, DWORD style, HWND parent, int id, layer::WindowHandler* handler = nullptr)
{
    layer::WindowRequest request;
    request.className = className;
    // WS_CHILD and WS_VISIBLE are added whatever style the caller passes.
    request.style = style | WS_CHILD | WS_VISIBLE;
    request.parent = parent;
    request.id = id;
    return layer::CreateLayerWindow(request, handler);
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer::WindowRequest request;
        request.className = WC_DIALOG;
        // With recorder as the handler, every WM_COMMAND the dialog gets during a test lands in
        // recorder.commands.
        dialog = layer::CreateLayerWindow(request, &recorder);
    }
    void TearDown() override { DestroyWindow(dialog); }

    // Members are built before SetUp runs and destroyed after TearDown, so the dialog lives
    // entirely within this environment.
    testsupport::LedgoraEnv env;
    CommandRecorder recorder;
    HWND dialog;
};

TEST_F(Controls, ProgressClampsAtTheRangeEndsAndReportsEveryChange)
{
    ProgressHost host;
    // Installed before the bar exists and removed before the checks, so positions holds exactly
    // the changes made in between.
    layer::InstallWindowHost(&host);
    HWND bar = Make(PROGRESS_CLASS, 0, dialog, 1016);
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 10));
    // A step of 4 in the range 0..10 means the third step would reach 12, and that is where the
    // clamp shows.
    SendMessageA(bar, PBM_SETSTEP, 4, 0);
    SendMessageA(bar, PBM_SETPOS, 0, 0);
    // PBM_STEPIT answers the position before the step, so this call returns 0 and moves the bar to
    // 4.
    EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 0);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessageA(bar, PBM_STEPIT, 0, 0), 8) << "returns the position before the step";
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    // The delta travels through WPARAM as a signed value; 10 - 25 = -15, which clamps to the low
    // end 0.
    SendMessageA(bar, PBM_DELTAPOS, static_cast<WPARAM>(-25), 0);
    // 11 lies past the high end 10 and is clamped to it, which is still reported as a change.
    SendMessageA(bar, PBM_SETPOS, 11, 0);
    layer::InstallWindowHost(nullptr);
    // 0, 4, 8, 12 -> 10 (clamped), 10 stays, 10 - 25 -> 0, 11 -> 10.
    EXPECT_EQ(host.positions, (std::vector<int>{0, 4, 8, 10, 10, 0, 10}));
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 10);
    // TRUE asks for the low limit and FALSE for the high one.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 10);
    // PBM_SETRANGE32 takes the two limits whole in wParam and lParam rather than packed into one
    // LPARAM.
    SendMessageA(bar, PBM_SETRANGE32, 0, 10000);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 10000);
}

TEST_F(Controls, ClickTogglesAutoCheckBoxTakesFocusAndTellsTheParent)
{
    HWND box = Make(WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, dialog, 1021);
    // BM_CLICK acts like a mouse click: it flips the auto check box, moves focus to it and sends
    // notification 0 to the parent.
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(GetFocus(), box);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    // Each BM_CLICK produces one command, both with the box's id and notification 0.
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{1021, 0}, {1021, 0}}));

    // Once the button is disabled, the click below must add no command.
    EnableWindow(box, FALSE);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(recorder.commands.size(), 2u) << "a disabled button does not click";
}

TEST_F(Controls, AutoRadioUnchecksOnlyItsOwnGroup)
{
    // WS_GROUP starts a group, so a and b form one group and other starts the next one.
    HWND a = Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, dialog, 1);
    HWND b = Make(WC_BUTTON, BS_AUTORADIOBUTTON, dialog, 2);
    HWND other = Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, dialog, 3);
    SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    // Clicking b checks it and unchecks the auto-radios of its own group, here a, while other
    // keeps its check.
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(Controls, EditTellsItsParentOfEveryTextChangeAndKeepsItsLimit)
{
    HWND edit = Make(WC_EDIT, ES_NUMBER, dialog, 1016);
    // Text set from code still sends EN_CHANGE to the parent under the edit's id 1016.
    SetWindowTextA(edit, "4");
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{1016, static_cast<int>(EN_CHANGE)}}));
    // The limit is kept in the layer's window state as textLimit, and EM_GETLIMITTEXT reads it
    // back from there.
    SendMessageA(edit, EM_LIMITTEXT, 2, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(layer::GetWindowState(edit)->textLimit, 2);
    // Start 0 and end -1 select all the text; with "4" in the edit, that is the range 0..1.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Both values start at 9, so the checks prove EM_GETSEL wrote each of them.
    DWORD start = 9, end = 9;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
}

TEST_F(Controls, ListViewKeepsRowsCellsAndChecks)
{
    HWND list = Make(WC_LISTVIEW, LVS_REPORT, dialog, 1030);
    layer::ListSetExStyle(list, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(layer::ListGetExStyle(list), LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // Each insert answers the index the column or row ended up at.
    EXPECT_EQ(layer::ListInsertColumn(list, 0, "コード", LVCFMT_LEFT, 30), 0);
    EXPECT_EQ(layer::ListInsertColumn(list, 1, "科目名", LVCFMT_LEFT, 100), 1);
    EXPECT_EQ(layer::ListInsertRow(list, 0, "111"), 0);
    EXPECT_EQ(layer::ListInsertRow(list, 5, "222"), 1) << "an index past the end appends";
    EXPECT_TRUE(layer::ListSetCell(list, 1, 1, "現金"));
    // With two rows present, row 2 does not exist, so setting a cell there fails and adds no row.
    EXPECT_FALSE(layer::ListSetCell(list, 2, 0, "x"));
    // Only row 1 is checked, and row 0 reads false below.
    EXPECT_TRUE(layer::ListSetCheck(list, 1, true));
    EXPECT_EQ(layer::ListCell(list, 1, 1), "現金");
    EXPECT_TRUE(layer::ListGetCheck(list, 1));
    EXPECT_FALSE(layer::ListGetCheck(list, 0));
    EXPECT_EQ(layer::ListRowCount(list), 2);
    layer::ListDeleteAllRows(list);
    EXPECT_EQ(layer::ListRowCount(list), 0);
}

TEST_F(Controls, TooltipKeepsOneTextPerTool)
{
    HWND tip = Make(TOOLTIPS_CLASS, 0, dialog, 0);
    HWND button = Make(WC_BUTTON, 0, dialog, 1048);
    // A second text for the same tool replaces the first instead of adding a tool, so the count
    // stays at 1.
    EXPECT_TRUE(layer::TooltipSetText(tip, button, "集約されている科目はありません。"));
    EXPECT_TRUE(layer::TooltipSetText(tip, button, "現金 / 預金"));
    EXPECT_EQ(layer::TooltipCount(tip), 1);
    EXPECT_EQ(layer::TooltipText(tip, button), "現金 / 預金");
    // The dialog was never given a text, so the answer is no value at all rather than an empty
    // text.
    EXPECT_EQ(layer::TooltipText(tip, dialog), std::nullopt);
}

// The standard icons load by id alone, each a handle of its own that is no
// cursor's; a static keeps the one it was given until another comes.
TEST_F(Controls, AStaticShowsTheStandardIconItWasGiven)
{
    // Each standard id is paired with the name SystemIconName must report for its icon.
    const std::pair<LPCSTR, const char*> icons[] = {
        {IDI_INFORMATION, "information"}, {IDI_WARNING, "warning"},         {IDI_ERROR, "error"},
        {IDI_QUESTION, "question"},       {IDI_APPLICATION, "application"},
    };
    for (const auto& [id, name] : icons) {
        SCOPED_TRACE(name);
        // A null instance asks for the standard icons.
        HICON icon = LoadIconA(HINSTANCE(), id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(layer::SystemIconName(icon), name);
        EXPECT_NE(icon, LoadCursorA(HINSTANCE(), IDC_ARROW));
    }
    // A cursor handle has no standard icon name.
    EXPECT_EQ(layer::SystemIconName(LoadCursorA(HINSTANCE(), IDC_ARROW)), "");
    // The last error is cleared first, so the error read below can only come from this load.
    SetLastError(0);
    // A non-null instance is searched for its own resources instead of the standard set, and it
    // has none, so the call fails with ERROR_RESOURCE_NAME_NOT_FOUND.
    EXPECT_FALSE(LoadIconA(HINSTANCE(static_cast<uint32_t>(1)), IDI_INFORMATION)) << "the program has none";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_FALSE(LoadIconA(HINSTANCE(), MAKEINTRESOURCEA(32517)));

    HWND shown = Make(WC_STATIC, SS_ICON, dialog, 104);
    // A fresh SS_ICON static holds no icon until STM_SETICON gives it one.
    EXPECT_FALSE(layer::GetWindowState(shown)->icon);
    HICON information = LoadIconA(HINSTANCE(), IDI_INFORMATION);
    HICON warning = LoadIconA(HINSTANCE(), IDI_WARNING);
    // STM_SETICON answers the icon it replaced: none the first time, then information once warning
    // takes its place.
    EXPECT_EQ(SendMessageA(shown, STM_SETICON, information.value, 0), 0);
    EXPECT_EQ(SendMessageA(shown, STM_SETICON, warning.value, 0), static_cast<LRESULT>(information.value));
    EXPECT_EQ(SendMessageA(shown, STM_GETICON, 0, 0), static_cast<LRESULT>(warning.value));
    // The layer's window state holds the same handle that STM_GETICON answers.
    EXPECT_EQ(layer::GetWindowState(shown)->icon, warning);
}

TEST_F(Controls, AltF4ClosesTheDialogThroughItsCancelCommand)
{
    HWND edit = Make(WC_EDIT, 0, dialog, 1015);
    {
        // Alt is held only for this block and released when the block ends, so the second
        // WM_SYSKEYDOWN below sees F4 alone.
        layer::ScopedKeyModifiers alt(false, false, true);
        // Default handling of Alt+F4 on the child edit sends IDCANCEL with notification 0 to the
        // dialog, where the recorder keeps it.
        DefWindowProcA(edit, WM_SYSKEYDOWN, VK_F4, 0);
    }
    EXPECT_EQ(recorder.commands, (std::vector<std::pair<int, int>>{{IDCANCEL, 0}}));
    DefWindowProcA(edit, WM_SYSKEYDOWN, VK_F4, 0);
    EXPECT_EQ(recorder.commands.size(), 1u) << "F4 without Alt does nothing";
}

}  // namespace

}  // namespace controls_test
