// ClD010View: the view of the direct menu, a blank form (dialog 102) that
// holds the direct-menu panel as its first child and turns the panel's
// button clicks into commands of the main window.
#pragma once

#include <mfc/dialog.h>

inline constexpr UINT IDD_DIRECT_MENU = 102;

class ClD010View : public CDialog {
public:
    explicit ClD010View(CWnd* parent);

    // Makes the view as a child of its parent from template 102.
    BOOL Create();
    // Loads the panel over the view and shows (1, 23) pressed.
    void OnInitialUpdate();

    // The panel's messages (public for the tests that play the panel).
    LRESULT OnDMBtnClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnDMBtnClickedLog(WPARAM wParam, LPARAM lParam);

protected:
    void OnDestroy() override;

private:
    LRESULT OnSize(LPARAM size);

    CWnd* parent_;
};
