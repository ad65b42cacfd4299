// The tooltips of a dialog's controls, through the layer's tooltip control.
#include <sharedground/tool_tip_mgr.h>

namespace {

constexpr int32_t kTipOk = 0;
constexpr int32_t kTipFailure = -1000;
constexpr int32_t kTipBadArgument = -1003;
constexpr int32_t kTipNotReady = -1004;

// Wide enough that the long multi-line tips break only at their own line ends.
constexpr int kMaxTipWidth = 600;

}  // namespace

ClToolTipMgr::ClToolTipMgr() = default;
ClToolTipMgr::~ClToolTipMgr() = default;

int32_t ClToolTipMgr::Init(CWnd* owner)
{
    if (owner == nullptr || !owner->m_hWnd) return kTipBadArgument;
    auto tips = std::make_unique<CToolTipCtrl>();
    if (!tips->Create(owner)) return kTipFailure;
    tips->Activate(TRUE);
    tips->SetMaxTipWidth(kMaxTipWidth);
    tips_ = std::move(tips);
    return kTipOk;
}

int32_t ClToolTipMgr::AddTip(CWnd* control, const char* text)
{
    if (!tips_) return kTipNotReady;
    if (control == nullptr || !control->m_hWnd || text == nullptr) return kTipBadArgument;
    return tips_->AddTool(control, text) ? kTipOk : kTipFailure;
}
