// ClBackyardBase: the dialog base of the in-house screens. Besides the
// dialog's own initialisation it lets a dialog register keys of its own: a
// registered key pressed in the dialog reaches OnRegistKey with the number
// it was registered under, before the dialog's standard key handling.
#pragma once

#include <cstdint>
#include <map>

#include <mfc/dialog.h>

class ClBackyardBase : public CDialog {
public:
    ClBackyardBase(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

    // `key` is handed to OnRegistKey when `virtualKey` goes down (without
    // Alt); a key registered again takes the newer number.
    void RegistKey(UINT virtualKey, int32_t key);

protected:
    // The parent window given at construction (null: none).
    CWnd* ParentWindow() const { return parentWindow_; }
    // TRUE when the dialog used the key; the base uses none, so the
    // standard handling follows.
    virtual BOOL OnRegistKey(int32_t key);

private:
    CWnd* parentWindow_;
    std::map<UINT, int32_t> keys_;
};
