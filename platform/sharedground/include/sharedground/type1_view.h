// ClType1View: the dialog-based view of the in-house screens, a dialog that
// works for a window (its parent) once Init has tied it to that window.
#pragma once

#include <cstdint>

#include <sharedground/backyard_base.h>

class ClType1View : public ClBackyardBase {
public:
    ClType1View(UINT templateId, CWnd* parent);

    // Called from the dialog's initialisation after the base's: the view
    // works for `parent` (null: for no window) from now on. Answers 0.
    int32_t Init(CWnd* parent);
    // The window given to Init, null before.
    CWnd* GetParentView() const { return parentView_; }

private:
    CWnd* parentView_ = nullptr;
};
