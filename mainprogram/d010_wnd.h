// ClD010Wnd: the window of the direct menu ("操作ナビ"), task (0, 1). It
// holds the view with the panel and keeps the panel's minimum size.
#pragma once

#include <cstdint>
#include <memory>

#include <sharedground/base_wnd.h>

#include "d010_view.h"

class ClD010Wnd : public ClType0Wnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    ClD010Wnd();

    // The base's preparation; the window is titled "操作ナビ".
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    int OnCreate(LPCREATESTRUCT create) override;
    // The direct menu has no window status of its own.
    int32_t GetWndStatus() override { return 0; }
    ClD010View* GetView() const { return view_.get(); }
    int MinTrackWidth() const { return minTrackWidth_; }
    int MinTrackHeight() const { return minTrackHeight_; }

private:
    LRESULT OnGetMinMaxInfo(LPARAM info);

    int minTrackWidth_ = 1020;
    int minTrackHeight_ = 615;
    std::unique_ptr<ClD010View> view_;
};
