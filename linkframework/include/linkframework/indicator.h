// ClIndicator: the modeless "集計中" window a link component shows while it
// collects and writes. The main bar shows the share of the work done, and
// its percentage stands in the caption; the activity bar moves whenever the
// code does a step of work, so that the window visibly lives. The working
// code repaints it through these calls; no message loop runs meanwhile.
//
// Limits: the caption's percentage is the stepped value over a hundredth of
// the range, never more than 100 and never below 0, although callers may
// step past the range (the bar stops at its end).
#pragma once

#include <cstdint>

#include <mfc/controls.h>
#include <mfc/dialog.h>
#include <win32/clock.h>

// How the activity bar moves on a pulse.
enum class IndicatorActivity : uint8_t {
    // Range 0-5, six steps, the window raised and repainted at each.
    Sweep,
    // The same six steps after the window was raised once.
    SweepRaisedOnce,
    // Range 0-10, eleven steps, the window raised and repainted at each;
    // PulseStep steps the same cycle one position at a time.
    Cycle,
};

// Where a component's progress window differs: its template, the ids of its
// two bars, the main bar's range (the caption changes every hundredth of
// it) and the activity bar's movement.
struct StIndicatorLayout {
    UINT templateId;
    int mainBarId;
    int activityBarId;
    int16_t range;
    IndicatorActivity activity = IndicatorActivity::Sweep;
};

// The components' layouts.
inline constexpr StIndicatorLayout kCorpTaxProgress = {131, 1016, 1017, 10000};
inline constexpr StIndicatorLayout kConsumptionTaxProgress = {131, 1019, 1024, 1000,
                                                              IndicatorActivity::Cycle};
inline constexpr StIndicatorLayout kIncomeTaxAssetProgress = {131, 1018, 1019, 1000,
                                                              IndicatorActivity::SweepRaisedOnce};
inline constexpr StIndicatorLayout kIncomeTaxProgress = {131, 1018, 1020, 1000};
inline constexpr StIndicatorLayout kStatementOverviewProgress = {133, 1000, 1001, 1000};
inline constexpr StIndicatorLayout kStatementDetailProgress = {131, 1016, 1017, 1000};

class ClIndicator : public CDialog {
public:
    // The tick count the pulses are timed by (GetTickCount; tests give one
    // of their own).
    using TickSource = DWORD (*)();

    explicit ClIndicator(const StIndicatorLayout& layout, CWnd* parent = nullptr,
                         TickSource ticks = GetTickCount);

    // The window, modeless from the layout's template, without owner.
    BOOL CreateModeless();
    // Main bar range 0 to the layout's range, step 1, position 0.
    void InitProgress();
    // One activity movement of the layout. It only shows that the window
    // lives: pulses that follow the last movement within 20 ms return at
    // once. The writers pulse once per record and a movement (six raises and
    // repaints) costs far more than writing one: a general ledger of a
    // million lines takes about twice as long when every pulse moves the bar.
    void Pulse();
    // One step of the activity cycle: a counter runs 1 to 10 and then 0; at
    // 0 the bar starts again from 0 and the window is raised. The bar keeps
    // the range the last Pulse gave it.
    void PulseStep();
    // The activity cycle set to `position` (0 to 10): the bar on range 0 to
    // 10 at that position and the step counter with it, so that the next
    // PulseStep goes on from there.
    void SetCycle(int32_t position);
    // The main bar advances one unit for each value from `from` to `to`
    // inclusive (nothing when from > to), with a pulse for each; at each
    // hundredth of the range the caption becomes "集計中 N％".
    void StepProgress(int16_t from, int16_t to);
    // Ends the window (it vanishes); the object goes with its owner.
    void Close();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void Raise();

    StIndicatorLayout layout_;
    CProgressCtrl activityBar_;
    CProgressCtrl mainBar_;
    TickSource ticks_;
    bool moved_ = false;
    DWORD lastMove_ = 0;
    int32_t cycle_ = 0;
};
