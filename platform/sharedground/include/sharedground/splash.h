// ClSplash: the splash window shown while the main program starts. The
// layer stays single-threaded, so the window is made at once, on the
// caller's thread, when the object is constructed: a pop-up of class
// "Splash" centred on the monitor's work area, showing the bitmap (its
// path in WindowState::image) and the product name. Release destroys the
// window and the object.
#pragma once

#include <cstdint>

#include <mfc/wnd.h>
#include <win32/types.h>

class ClSplash {
public:
    ClSplash(const char* bitmap, const char* name, int32_t a, int32_t b, ClSplash** self,
             const char* eventName, HMONITOR monitor);
    ClSplash(const ClSplash&) = delete;
    ClSplash& operator=(const ClSplash&) = delete;

    // The splash window; null when it could not be made.
    CWnd* m_pMainWnd = nullptr;

    void Release();

private:
    ~ClSplash();
    CWnd window_;
};
