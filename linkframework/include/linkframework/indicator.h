// ClIndicator: the modeless "集計中" window a link component shows while it
// collects and writes. The main bar shows the share of the work done, and
// its percentage stands in the caption; the activity bar sweeps whenever the
// code does a step of work, so that the window visibly lives. The working
// code repaints it through these calls; no message loop runs meanwhile.
#pragma once

#include <cstdint>

#include <mfc/controls.h>
#include <mfc/dialog.h>

// Where a component's progress window differs: its template, the ids of its
// two bars, and the main bar's range (10000 or 1000: the caption changes
// every hundredth of it).
struct StIndicatorLayout {
    UINT templateId;
    int mainBarId;
    int activityBarId;
    int16_t range;
};

class ClIndicator : public CDialog {
public:
    explicit ClIndicator(const StIndicatorLayout& layout, CWnd* parent = nullptr);

    // The window, modeless from the layout's template, without owner.
    BOOL CreateModeless();
    // Main bar range 0 to the layout's range, step 1, position 0.
    void InitProgress();
    // One activity sweep. A sweep only shows that the window lives: pulses
    // that follow the last sweep within 20 ms (a ledger pulses once per
    // line) return at once.
    void Pulse();
    // The main bar advances one unit for each value from `from` to `to`
    // inclusive (nothing when from > to); at each hundredth of the range the
    // caption becomes "集計中 N％".
    void StepProgress(int16_t from, int16_t to);
    // Ends the window (it vanishes); the object goes with its owner.
    void Close();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    StIndicatorLayout layout_;
    CProgressCtrl activityBar_;
    CProgressCtrl mainBar_;
    bool swept_ = false;
    DWORD lastSweep_ = 0;
};
