// A tiny link component for the peer's tests, built on the layer as the
// real ones are: it reads "hwnd,msg,fid,path", disables the caller's window,
// asks for its conditions in a modal dialog, shows a progress window under
// the caller's window and tells the caller how the run ended.
// A preset path of "hang" makes it stop answering, for the peer's time limit.
#include <cstring>

#include <mfc/afx.h>
#include <win32/clock.h>
#include <win32/crt.h>

namespace {

// Edit 1016 takes the month number, edit 1015 the path, and buttons 1002 and 1003 execute and
// cancel. Id 1016 is also the progress bar in dialog 131.
const layer::DialogControlResource ConditionControls[] = {
    {1016, "Edit", "", ES_NUMBER | WS_TABSTOP, 50, 10, 20, 12},
    {1015, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, 10, 30, 180, 12},
    {1002, "Button", "実行(F12)", WS_TABSTOP, 60, 60, 60, 14},
    {1003, "Button", "キャンセル(Esc)", WS_TABSTOP, 130, 60, 60, 14},
};
const layer::DialogControlResource ProgressControls[] = {
    {1016, "msctls_progress32", "", WS_BORDER, 5, 6, 211, 22},
};
const layer::DialogResource Dialogs[] = {
    {130, "テスト - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0,
     200, 80, ConditionControls},
    {131, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 221, 44,
     ProgressControls},
};
const layer::StringResource Strings[] = {{1, "25.00.00"}};
// Registers the string and dialog tables for ids 1, 130 and 131.
const layer::ResourceRegistration Resources(Strings, Dialogs);

class Conditions : public CDialog {
public:
    Conditions(CWnd* caller, const CString& presetPath) : CDialog(130, caller), path(presetPath)
    {
        MapCommand(1002, [this] { OnExecute(); });
        MapCommand(1003, [this] { OnCancel(); });
    }
    CString start;
    CString path;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 1016, start);
        // This two-character limit appears in the transcript as "number limit 2".
        DDV_MaxChars(dx, start, 2);
        DDX_Text(dx, 1015, path);
    }
    void OnExecute()
    {
        UpdateData(TRUE);
        // Only months 1 to 12 close the dialog; any other value shows a warning and leaves it
        // open, so the script's "4" passes.
        int month = crt::atoi(start);
        if (month < 1 || month > 12) {
            MessageBox("集計期間に誤りがあります。", "テスト", MB_ICONWARNING);
            return;
        }
        EndDialog(1002);
    }
    void OnCancel() override
    {
        MessageBox("｢テスト｣の集計を中止します。", "テスト", MB_ICONINFORMATION);
        EndDialog(1003);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // A nonnegative key state means the high bit is clear, so Shift is not down; only a plain
        // F12 runs OnExecute.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F12 && GetKeyState(VK_SHIFT) >= 0) {
            OnExecute();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }
};

class Indicator : public CDialog {
public:
    Indicator() : CDialog(131, nullptr) {}
    CProgressCtrl bar;
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1016, bar); }
};

class TestComponent : public CWinApp {
public:
    BOOL InitInstance() override
    {
        ReadCommandLine();
        Conditions conditions(caller_, started_ ? path_ : CString());
        // Any end other than 1002, such as a cancel, sets status 1; returning FALSE still leads to
        // ExitInstance, which reports that status.
        if (conditions.DoModal() != 1002) {
            status_ = 1;
            return FALSE;
        }
        if (conditions.path == "hang") {
            Sleep(60000);
            return FALSE;
        }
        Indicator indicator;
        indicator.Create(131, nullptr);
        // Without a caller, the progress window keeps no parent.
        if (started_) indicator.SetParent(caller_);
        indicator.ShowWindow(SW_SHOW);
        indicator.bar.SetRange32(0, 100);
        indicator.bar.SetStep(1);
        // v runs from 0 to 100, so the bar steps and the window updates 101 times; the caption
        // changes at 0, 50 and 100.
        for (int v = 0; v <= 100; ++v) {
            if (v % 50 == 0) {
                CString caption;
                caption.Format("集計中 %d％", v);
                indicator.SetWindowText(caption);
            }
            indicator.bar.StepIt();
            indicator.UpdateWindow();
        }
        indicator.EndDialog(1);
        MessageBoxA(HWND(), "出力が終了しました。", "テスト", MB_ICONINFORMATION);
        return CWinApp::InitInstance();
    }

    int ExitInstance() override
    {
        if (started_) {
            caller_->SetForegroundWindow();
            caller_->EnableWindow(TRUE);
            // The 16-bit fid is sign-extended through int32_t, so −1 arrives as wParam 4294967295;
            // lParam is 0 after a run and 1 after a cancel.
            caller_->PostMessage(message_, static_cast<WPARAM>(static_cast<int32_t>(functionId_)), status_);
            caller_->EnableWindow(TRUE);
        }
        return CWinApp::ExitInstance();
    }

private:
    // "hwnd,msg,fid,path": the caller counts only when all three commas are there.
    void ReadCommandLine()
    {
        char line[260] = {};
        // A command line longer than 259 characters is cut, and the copy always ends with NUL.
        std::strncpy(line, m_lpCmdLine, sizeof(line) - 1);
        char* fields[3];
        char* at = line;
        for (int i = 0; i < 3; ++i) {
            char* comma = std::strchr(at, ',');
            // With fewer than three commas the component keeps started_ false and never touches
            // any caller window.
            if (!comma) return;
            *comma = '\0';
            fields[i] = at;
            at = comma + 1;
        }
        callerHandle_ = HWND(crt::atol(fields[0]));
        message_ = static_cast<UINT>(crt::atol(fields[1]));
        // The fid is cut to 16 bits: 70000 becomes 4464.
        functionId_ = static_cast<int16_t>(crt::atoi(fields[2]));
        // The path is everything after the third comma, so it may itself contain commas.
        path_ = at;
        started_ = true;
        caller_ = CWnd::FromHandle(callerHandle_);
        // The caller stays disabled until ExitInstance enables it again.
        caller_->EnableWindow(FALSE);
    }

    bool started_ = false;
    HWND callerHandle_;
    CWnd* caller_ = nullptr;
    UINT message_ = 0;
    int16_t functionId_ = 3;
    CString path_;
    int status_ = 0;
};

TestComponent theApp;

}  // namespace
