// The splash window.
#include <sharedground/splash.h>

#include <string>

#include <ui/dialog_host.h>
#include <win32/call_record.h>
#include <win32/monitors.h>

// The two integer arguments are not used.
ClSplash::ClSplash(const char* bitmap, const char* name, int32_t, int32_t, ClSplash** self,
                   const char* eventName, HMONITOR monitor)
{
    layer::RecordCall(std::string("ClSplash ") + (eventName ? eventName : ""));
    // The caller's pointer is set before the window is tried, so it names this object even when
    // the window cannot be made.
    if (self) *self = this;
    MONITORINFO info;
    info.cbSize = sizeof info;
    // This work area is used when the monitor's information cannot be read.
    RECT work{0, 0, 1920, 1040};
    if (GetMonitorInfoA(monitor, &info)) work = info.rcWork;
    const int width = 480, height = 300;
    // Centring: a work area 0..1920 by 0..1040 gives left (1920-480)/2 = 720 and top (1040-300)/2
    // = 370.
    int left = work.left + (work.right - work.left - width) / 2;
    int top = work.top + (work.bottom - work.top - height) / 2;
    layer::WindowRequest request;
    request.className = ui::kSplashWindowClass;
    request.text = name ? name : "";
    request.style = WS_POPUP | WS_VISIBLE;
    request.exStyle = WS_EX_TOPMOST;
    request.rect = {left, top, left + width, top + height};
    request.image = bitmap ? bitmap : "";
    // m_pMainWnd stays null when the layer window is not made.
    if (layer::CreateLayerWindow(request, &window_)) m_pMainWnd = &window_;
}

ClSplash::~ClSplash() = default;

void ClSplash::Release()
{
    layer::RecordCall("ClSplash::Release");
    if (window_.m_hWnd) window_.DestroyWindow();
    // After this, the pointer given through `self`, like any other pointer to the object, must not
    // be used.
    delete this;
}
