// The MDI client: the window of a frame that holds its child windows, one
// of them active. Its class handles the MDI messages below; the active child
// is part of its state (WindowState::activeChild), and each activation is
// told to the host (Activated, for the child). When the active child goes,
// the last child made before it that is still there becomes active.
#pragma once

#include <win32/window.h>

inline constexpr const char* WC_MDICLIENT = "MDIClient";

inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;

inline constexpr UINT MDITILE_VERTICAL = 0x0000;
inline constexpr UINT MDITILE_HORIZONTAL = 0x0001;
