// The progress window of the link components.
#include <linkframework/indicator.h>

#include <algorithm>

#include <mfc/ddx.h>
#include <win32/format.h>

namespace {

// Fifty movements a second keep the window alive (see Pulse).
constexpr DWORD kMoveInterval = 20;
// The cycling bar runs over positions 0 to 10, so one cycle of PulseStep takes eleven steps.
constexpr int kCycleEnd = 10;

}  // namespace

ClIndicator::ClIndicator(const StIndicatorLayout& layout, CWnd* parent, TickSource ticks)
    : CDialog(layout.templateId, parent), layout_(layout), ticks_(ticks)
{
}

BOOL ClIndicator::CreateModeless()
{
    return Create(layout_.templateId, nullptr);
}

void ClIndicator::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, layout_.activityBarId, activityBar_);
    DDX_Control(dx, layout_.mainBarId, mainBar_);
}

void ClIndicator::InitProgress()
{
    mainBar_.SetRange(0, layout_.range);
    mainBar_.SetStep(1);
    mainBar_.SetPos(0);
}

void ClIndicator::Raise()
{
    BringWindowToTop();
    SetForegroundWindow();
}

void ClIndicator::Pulse()
{
    const DWORD now = ticks_();
    // Calls within 20 ms of the last movement do nothing; the unsigned difference stays right when
    // the tick count wraps.
    if (moved_ && now - lastMove_ < kMoveInterval) return;
    moved_ = true;
    lastMove_ = now;
    bool cycle = layout_.activity == IndicatorActivity::Cycle;
    // Cycle mode makes eleven StepIt calls on a 0–10 range; the other modes make six OffsetPos(1)
    // calls on 0–5, ending at 5.
    int steps = cycle ? kCycleEnd + 1 : 6;
    activityBar_.SetRange(0, static_cast<short>(cycle ? kCycleEnd : 5));
    activityBar_.SetStep(1);
    activityBar_.SetPos(0);
    // SweepRaisedOnce raises and repaints once before the sweep and once after it, instead of
    // after each step.
    bool raiseOnce = layout_.activity == IndicatorActivity::SweepRaisedOnce;
    if (raiseOnce) {
        Raise();
        UpdateWindow();
    }
    for (int step = 0; step < steps; ++step) {
        if (cycle)
            activityBar_.StepIt();
        else
            activityBar_.OffsetPos(1);
        if (raiseOnce) continue;
        Raise();
        UpdateWindow();
    }
    if (raiseOnce) UpdateWindow();
}

void ClIndicator::PulseStep()
{
    // After 10 the position goes back to 0, which resets the bar and raises the window, so the
    // window comes forward once every eleven steps.
    cycle_ = cycle_ == kCycleEnd ? 0 : cycle_ + 1;
    if (cycle_ == 0) activityBar_.SetPos(0);
    activityBar_.StepIt();
    if (cycle_ == 0) Raise();
    UpdateWindow();
}

void ClIndicator::SetCycle(int32_t position)
{
    // A position outside the cycle is clamped: 14 becomes 10 and -3 becomes 0.
    cycle_ = std::clamp(position, 0, kCycleEnd);
    activityBar_.SetRange(0, static_cast<short>(kCycleEnd));
    activityBar_.SetStep(1);
    activityBar_.SetPos(cycle_);
}

void ClIndicator::StepProgress(int16_t from, int16_t to)
{
    // For example, a range of 10000 gives 100 units per percent, so value 2500 shows 25％; a range
    // under 100 gives 0 and the caption never changes.
    int unitsPerPercent = layout_.range / 100;
    // Both ends count: stepping from 3 to 5 moves the bar three positions.
    for (int value = from; value <= to; ++value) {
        if (unitsPerPercent > 0 && value % unitsPerPercent == 0) {
            // Callers step past the range (each step counts both its ends);
            // the bar stops at its end, and so does the percentage.
            char caption[64];
            sprintf_s(caption, "集計中 %d％", std::clamp(value / unitsPerPercent, 0, 100));
            SetWindowText(caption);
        }
        mainBar_.OffsetPos(1);
        Pulse();
        UpdateWindow();
    }
}

void ClIndicator::Close()
{
    EndDialog(1);
}
