// Progress bars: the layer's range and position, no text on the bar. The
// host syncs them at most every 20 ms while the program works.
#include <QProgressBar>

#include "controls.h"

namespace ui::qt {
namespace {

class ProgressMirror : public ControlMirror {
public:
    ProgressMirror(HWND hwnd, QProgressBar* bar) : ControlMirror(hwnd, bar), bar_(bar)
    {
        bar->setTextVisible(false);
        bar->setFocusPolicy(Qt::NoFocus);
    }

    void Sync(const layer::WindowState& state) override
    {
        int high = std::max(state.rangeLow, state.rangeHigh);
        if (bar_->minimum() != state.rangeLow || bar_->maximum() != high)
            bar_->setRange(state.rangeLow, high);
        if (bar_->value() != state.position) bar_->setValue(state.position);
    }

private:
    QProgressBar* bar_;
};

}  // namespace

std::unique_ptr<ControlMirror> MakeProgress(const layer::WindowState& state, QWidget* parent)
{
    return std::make_unique<ProgressMirror>(state.hwnd, new QProgressBar(parent));
}

}  // namespace ui::qt
