// ClMainFrame: the MDI main window of the program: its creation with the
// toolbar and the status bar, its title ("<package name> - <data title>",
// with the time of a copy's start for a copy), the update states of the task
// commands and the private message that opens a task by command id, the
// progress display, the private messages of the libraries and the copy
// instances, the WM_COPYDATA requests of other programs, and the exit
// sequence with the backup at exit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <mfc/bars.h>
#include <mfc/controls.h>
#include <mfc/frame.h>

class ClMainFrame : public CMDIFrameWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    ClMainFrame();

    int OnCreate(LPCREATESTRUCT create) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    void OnUpdateTaskCommand(CCmdUI* command);
    LRESULT OnOpenCommand(WPARAM commandId, LPARAM parameterBlock);
    // WM_COPYDATA: requests 11 to 14 from a window of the launched
    // bank-statement program go to its link (14 only while the frame is
    // enabled; otherwise the frame comes forward); a voucher request (1,
    // only while enabled) and a page request (15) from any program of the
    // user; then the default processing, whose result is the answer.
    LRESULT OnCopyData(WPARAM senderWindow, LPARAM data);

    // The exit sequence (main_frame_exit.cpp, exit_backup.cpp).
    // WM_CLOSE: refusals of copies, confirmations, the tasks saved and
    // closed, the owner told, the placement saved, the backup at exit.
    void OnClose() override;
    // WM_QUERYENDSESSION: the session end runs the close without saving
    // the tasks again; 0 refuses the session end.
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    // 1 when the backup task (group, task) is to run at exit; may turn task
    // 19 into 14; `client` receives the notice's cloud client (null when no
    // notice was shown), which the caller then owns.
    int DecideExitBackup(int hidden, int32_t* group, int32_t* task, class ClKivoHpr** client);
    // Registers the exit task and opens it with its block; the client
    // passes to the task (the caller's pointer becomes null).
    void StartExitBackup(int hidden, int32_t group, int32_t task, class ClKivoHpr** client);
    int GetShutdownFlag() const { return shutdownFlag_; }

private:
    void BringToFront();

    // The bars, the SQL-server panes, the progress display and the
    // private messages of the libraries and the copy instances
    // (main_frame_create.cpp, main_frame_progress.cpp,
    // main_frame_messages.cpp).
public:
    // One job's place in the progress display.
    struct ProgressSlot {
        int32_t number = 0;    // 0 to 9
        int32_t position = 0;  // 0 to 100
        char text[300] = {};
    };
    static constexpr int kProgressSlots = 10;

    ~ClMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    CStatusBar& StatusBar() { return statusBar_; }
    CToolBar& ToolBar() { return toolBar_; }
    CProgressCtrl* ProgressControl() const { return progress_.get(); }
    int ToolBarShown() const { return toolBarShown_; }
    int StatusBarShown() const { return statusBarShown_; }
    int OpenProgressCount() const { return progressCount_; }
    // The record in slot `index` (0 to 9), null where empty.
    const ProgressSlot* ProgressSlotAt(int index) const;

protected:
    // The progress control object, its window not yet made.
    virtual std::unique_ptr<CProgressCtrl> MakeProgressControl();

private:
    void MapFrameMessages();
    // Toolbar, status bar, panes and docking; false when a bar could not be
    // made.
    bool CreateFrameParts();
    void ShowServerPanes();
    void ShowIdlePanes();
    LRESULT OnShowToolBar(bool show);
    LRESULT OnShowStatusBar(bool show);
    LRESULT OnProgressBegin(LPARAM jobText);
    LRESULT OnProgressStep(WPARAM numberAndPosition, LPARAM text);
    LRESULT OnProgressEnd(WPARAM number);
    LRESULT OnSetDataBankText(WPARAM accountId, LPARAM password);
    LRESULT OnFatalExit();

    CStatusBar statusBar_;
    CToolBar toolBar_;
    std::unique_ptr<CProgressCtrl> progress_;
    int toolBarShown_ = 0;
    int statusBarShown_ = 0;
    int progressCount_ = 0;
    std::array<std::unique_ptr<ProgressSlot>, kProgressSlots> progressSlots_;
    // The voucher request (WM_COPYDATA 1): the voucher's first
    // line decides the entry task, opened with its block given the rights.
    void OpenVoucher(const COPYDATASTRUCT* request);
    void MapExitMessages();
    // 0: the partner system's start asks to stay open.
    int PartnerStartCheck();
    void RunExitBackup();
    int shutdownFlag_ = 0;
};
