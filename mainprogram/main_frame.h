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

private:
    void BringToFront();
};
