// The private messages the main frame answers: from the libraries, the
// program's own windows and the copy instances.
#pragma once

#include <win32/types.h>

inline constexpr UINT UM_SETDATABANKTEXT = 3036;
inline constexpr UINT UM_SHOWTOOLBAR = 25027;
inline constexpr UINT UM_HIDETOOLBAR = 25028;
inline constexpr UINT UM_SHOWSTATUSBAR = 25029;
inline constexpr UINT UM_HIDESTATUSBAR = 25030;
inline constexpr UINT UM_PROGRESSBEGIN = 25031;
inline constexpr UINT UM_PROGRESSEND = 25032;
inline constexpr UINT UM_PROGRESSSTEP = 25033;
inline constexpr UINT UM_SMODECHILDCLOSED = 26044;
inline constexpr UINT UM_SMODEPING = 26045;
inline constexpr UINT UM_BMODECHILDCLOSED = 26053;
inline constexpr UINT UM_BMODEPING = 26054;
inline constexpr UINT UM_BMODESTART = 26055;
inline constexpr UINT UM_BMODEPROGRESS = 26056;
inline constexpr UINT UM_FATALEXIT = 26059;

// The progress control's id in the status bar.
inline constexpr UINT kProgressControlId = 501;
