// The mouse cursor shape: the system's shared cursors by their ids and the
// shape a window sets while the mouse is over it (WM_SETCURSOR). There is no
// screen to draw on: SetCursor keeps the shape for a host and records it
// (win32/call_record.h: "SetCursor IDC_HAND", "SetCursor IDC_ARROW",
// "SetCursor null").
#pragma once

#include <cstdint>

#include <win32/types.h>

using HCURSOR = HICON;

inline LPCSTR MAKEINTRESOURCEA(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id));
}

inline constexpr WORD kCursorArrow = 32512;
inline constexpr WORD kCursorHand = 32649;
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(kCursorArrow);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCEA(kCursorHand);

// A shared system cursor (null instance, IDC_ARROW or IDC_HAND); null with
// ERROR_RESOURCE_NAME_NOT_FOUND for any other.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The previous shape.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
