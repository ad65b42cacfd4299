// ClMainFrame: the MDI main window of the program. As far as it is built
// here: its creation (the MDI frame with its client), its title ("<package
// name> - <data title>", with the time of a copy's start for a copy), the
// update states of the task commands and the private message that opens a
// task by command id, and the bank-statement program's WM_COPYDATA
// requests. Closing is the class library's.
#pragma once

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
    // enabled; otherwise the frame comes forward); then the default
    // processing, whose result is the answer.
    LRESULT OnCopyData(WPARAM senderWindow, LPARAM data);

    // --- exit22: the exit sequence (main_frame_exit.cpp, exit_backup.cpp) ---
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
    void MapExitMessages();
    // 0: the partner system's start asks to stay open.
    int PartnerStartCheck();
    void RunExitBackup();
    int shutdownFlag_ = 0;
};
