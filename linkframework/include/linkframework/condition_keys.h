// The Enter and F12 keys of the conditions dialogs, which every component
// handles alike: F12 executes wherever the focus is; Enter walks from the
// start month to the end month, on to the output path when it and the
// browse button can be used (else to the execute button), on to the browse
// button (else the execute button), opens the file dialog on the browse
// button and executes on the execute button. Keys held with Shift, Ctrl or
// Alt, and Enter elsewhere, are left to the dialog.
#pragma once

#include <functional>

#include <mfc/controls.h>
#include <mfc/dialog.h>
#include <win32/message.h>

// The fields a dialog's keys walk through and what they run.
struct StConditionKeys {
    CEdit& startMonth;
    CEdit& endMonth;
    CEdit& output;
    CButton& browseButton;
    CButton& executeButton;
    std::function<void()> execute;
    std::function<void()> browse;
};

// TRUE when the key was taken.
BOOL HandleConditionKeys(CDialog& dialog, const MSG& msg, const StConditionKeys& keys);

// Gives an edit the focus with its whole text selected and in view.
void FocusEditField(CDialog& dialog, CEdit& field);
