// The system's shared images: the mouse cursors by their ids with the shape
// a window sets while the mouse is over it (WM_SETCURSOR), and the standard
// icons a dialog shows (a static control with SS_ICON takes one through
// STM_SETICON). There is no screen to draw on: SetCursor keeps the shape for
// a host and records it (win32/call_record.h: "SetCursor IDC_HAND",
// "SetCursor IDC_ARROW", "SetCursor null"); an icon is kept by the control
// for the host, which draws its own picture of that standard icon.
#pragma once

#include <cstdint>
#include <string>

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

inline constexpr WORD kIconApplication = 32512;
inline constexpr WORD kIconError = 32513;
inline constexpr WORD kIconQuestion = 32514;
inline constexpr WORD kIconWarning = 32515;
inline constexpr WORD kIconInformation = 32516;
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(kIconApplication);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCEA(kIconError);
inline const LPCSTR IDI_ERROR = IDI_HAND;
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCEA(kIconQuestion);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCEA(kIconWarning);
inline const LPCSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCEA(kIconInformation);
inline const LPCSTR IDI_INFORMATION = IDI_ASTERISK;

// A standard system icon (null instance, one of the IDI_ ids above); null
// with ERROR_RESOURCE_NAME_NOT_FOUND for any other, as the programs carry
// no icons of their own.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

namespace layer {

// The standard icon's name as a host shows it: "application", "error",
// "question", "warning" or "information"; empty for any other handle.
std::string SystemIconName(HICON icon);

}  // namespace layer
