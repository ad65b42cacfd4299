// ClToolTipMgr: the tooltips of a dialog's controls, held by the dialog.
#pragma once

#include <cstdint>
#include <memory>

#include <mfc/controls.h>

// Init makes the tooltip window of the owner (usually in OnInitDialog);
// AddTip gives a control its text, replacing an earlier one. The dialog host
// records every tip (the transcript lists them with the dialog's controls).
// Results: 0; -1003 for a null or windowless argument; -1004 for AddTip
// before Init; -1000 when the tooltip window cannot be made.
class ClToolTipMgr {
public:
    ClToolTipMgr();
    ~ClToolTipMgr();
    ClToolTipMgr(const ClToolTipMgr&) = delete;
    ClToolTipMgr& operator=(const ClToolTipMgr&) = delete;

    int32_t Init(CWnd* owner);
    int32_t AddTip(CWnd* control, const char* text);

private:
    std::unique_ptr<CToolTipCtrl> tips_;
};
