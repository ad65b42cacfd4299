// The progress display in the status bar, shared by up to ten jobs: each
// UM_PROGRESSBEGIN opens a slot (its number is the smallest free one), the
// control shows the newest job's position and pane 1 its text. When the
// last job ends the bar returns to the idle text.
#include <cstring>
#include <string>
#include <string_view>

#include <settingsvault/sys_env_mgr.h>
#include <win32/sjis.h>

#include "frame_messages.h"
#include "main_frame.h"
#include "resource.h"

namespace {

constexpr size_t kShownText = 255;
constexpr int kBarWidth = 150;

// At most 255 bytes of a job text, never half a double-byte character.
std::string ShownText(const char* text)
{
    const std::string_view whole(text);
    return std::string(whole.substr(0, layer::SjisCutLength(whole, kShownText)));
}

void KeepText(ClMainFrame::ProgressSlot& slot, const std::string& text)
{
    std::memset(slot.text, 0, sizeof slot.text);
    std::memcpy(slot.text, text.data(), text.size());
}

bool InBModeChild()
{
    return ClSysEnvMgr::GetBMode() == 0;
}

}  // namespace

const ClMainFrame::ProgressSlot* ClMainFrame::ProgressSlotAt(int index) const
{
    return index < 0 || index >= kProgressSlots ? nullptr : progressSlots_[static_cast<size_t>(index)].get();
}

std::unique_ptr<CProgressCtrl> ClMainFrame::MakeProgressControl()
{
    return std::make_unique<CProgressCtrl>();
}

void ClMainFrame::ShowIdlePanes()
{
    CString idle;
    idle.LoadString(kIdleText);
    statusBar_.SetPaneText(1, "");
    statusBar_.SetPaneInfo(1, ID_SEPARATOR, SBPS_NOBORDERS | SBPS_DISABLED, 0);
    statusBar_.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    statusBar_.SetPaneText(0, idle);
}

LRESULT ClMainFrame::OnProgressBegin(LPARAM jobText)
{
    if (InBModeChild() || statusBar_.GetSafeHwnd() == nullptr) return 0;
    ++progressCount_;
    int32_t number = -1;
    for (int32_t candidate = 0; candidate < kProgressSlots && number == -1; ++candidate) {
        bool taken = false;
        for (const auto& slot : progressSlots_)
            if (slot && slot->number == candidate) taken = true;
        if (!taken) number = candidate;
    }
    std::unique_ptr<ProgressSlot>* added = nullptr;
    if (number != -1) {
        for (auto& slot : progressSlots_)
            if (!slot) {
                slot = std::make_unique<ProgressSlot>();
                slot->number = number;
                added = &slot;
                break;
            }
    }
    if (progress_) return number;

    // A control that cannot be made takes its record and count back: the
    // display stays idle and no later end reads a record that never showed.
    auto undo = [&] {
        if (added) added->reset();
        --progressCount_;
        progress_.reset();
        ShowIdlePanes();
        return LRESULT(0);
    };
    progress_ = MakeProgressControl();
    if (!progress_) return undo();
    statusBar_.SetPaneText(0, "");
    statusBar_.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS | SBPS_DISABLED, kBarWidth);
    statusBar_.SetPaneInfo(1, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    statusBar_.SetPaneText(1, "");
    if (jobText != 0) {
        std::string text = ShownText(reinterpret_cast<const char*>(jobText));
        statusBar_.SetPaneText(1, text.c_str());
        if (added) KeepText(**added, text);
    }
    if (!progress_->Create(WS_CHILD | WS_VISIBLE, RECT{0, 5, kBarWidth, 16}, &statusBar_, kProgressControlId))
        return undo();
    progress_->SetRange(0, 100);
    progress_->ShowWindow(SW_SHOW);
    progress_->UpdateWindow();
    return number;
}

LRESULT ClMainFrame::OnProgressStep(WPARAM numberAndPosition, LPARAM text)
{
    if (InBModeChild() || !progress_) return 0;
    const int32_t number = HIWORD(numberAndPosition);
    const int32_t position = LOWORD(numberAndPosition);
    std::string shown = text != 0 ? ShownText(reinterpret_cast<const char*>(text)) : std::string();
    for (auto& slot : progressSlots_)
        if (slot && slot->number == number) {
            slot->position = position;
            if (text != 0) KeepText(*slot, shown);
        }
    if (text != 0) statusBar_.SetPaneText(1, shown.c_str());
    progress_->SetPos(position);
    progress_->UpdateWindow();
    return 0;
}

LRESULT ClMainFrame::OnProgressEnd(WPARAM number)
{
    if (InBModeChild() || !progress_) return 0;
    const int32_t ended = HIWORD(number);
    for (size_t i = 0; i < progressSlots_.size(); ++i)
        if (progressSlots_[i] && progressSlots_[i]->number == ended) {
            for (size_t j = i; j + 1 < progressSlots_.size(); ++j)
                progressSlots_[j] = std::move(progressSlots_[j + 1]);
            progressSlots_.back().reset();
            break;
        }
    --progressCount_;
    if (progressCount_ > 0) {
        const ProgressSlot* last = nullptr;
        for (const auto& slot : progressSlots_)
            if (slot) last = slot.get();
        // Ends of jobs that got no slot (-1) can leave the count above the
        // records: with none left, the job text is emptied.
        statusBar_.SetPaneText(1, last ? last->text : "");
        progress_->SetPos(last ? last->position : 0);
        progress_->UpdateWindow();
        return 0;
    }
    progressCount_ = 0;
    progress_->DestroyWindow();
    progress_.reset();
    ShowIdlePanes();
    return 0;
}
