// The coloured static: its text through the window, its colours into the
// window layer's state of the control.
#include <windowkit/sub_static_ex.h>

int32_t ClSubStaticEx::SetText(const char* text)
{
    if (!m_hWnd) return -1004;
    SetWindowText(text ? text : "");
    return 0;
}

int32_t ClSubStaticEx::SetTextColor(COLORREF color)
{
    return layer::SetControlColors(m_hWnd, color, std::nullopt, std::nullopt) ? 0 : -1004;
}

int32_t ClSubStaticEx::SetBackColor(COLORREF color)
{
    return layer::SetControlColors(m_hWnd, std::nullopt, color, std::nullopt) ? 0 : -1004;
}

int32_t ClSubStaticEx::SetFrameColor(COLORREF color)
{
    return layer::SetControlColors(m_hWnd, std::nullopt, std::nullopt, color) ? 0 : -1004;
}
