// The progress window of the link components.
#include <linkframework/indicator.h>

#include <mfc/ddx.h>
#include <win32/clock.h>
#include <win32/format.h>

namespace {

constexpr int kSweepSteps = 6;
constexpr DWORD kSweepInterval = 20;

}  // namespace

ClIndicator::ClIndicator(const StIndicatorLayout& layout, CWnd* parent)
    : CDialog(layout.templateId, parent), layout_(layout)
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

void ClIndicator::Pulse()
{
    DWORD now = GetTickCount();
    if (swept_ && now - lastSweep_ < kSweepInterval) return;
    swept_ = true;
    lastSweep_ = now;
    activityBar_.SetRange(0, 5);
    activityBar_.SetStep(1);
    activityBar_.SetPos(0);
    for (int step = 0; step < kSweepSteps; ++step) {
        activityBar_.OffsetPos(1);
        BringWindowToTop();
        SetForegroundWindow();
        UpdateWindow();
    }
}

void ClIndicator::StepProgress(int16_t from, int16_t to)
{
    int unitsPerPercent = layout_.range / 100;
    for (int value = from; value <= to; ++value) {
        if (unitsPerPercent > 0 && value % unitsPerPercent == 0) {
            char caption[64];
            sprintf_s(caption, "集計中 %d％", value / unitsPerPercent);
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
