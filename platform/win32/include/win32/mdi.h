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

// Arranging an MDI client's children: the client keeps the arrangement
// (WindowState::arrangement) and tells the host (Arranged), which lays the
// windows out. Only an MDI client of this process arranges; the rectangle,
// the list of windows and the flags other than the tile direction are
// left to the host. CascadeWindows and TileWindows answer the number of
// children arranged, 0 when `parent` is no MDI client; ArrangeIconicWindows
// answers the number of minimized children (each at least 1 high: the
// caller only tests for 0 on error), 0 without any.
WORD CascadeWindows(HWND parent, UINT how, const RECT* rect, UINT count, const HWND* kids);
WORD TileWindows(HWND parent, UINT how, const RECT* rect, UINT count, const HWND* kids);
UINT ArrangeIconicWindows(HWND parent);
