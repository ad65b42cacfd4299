// The Edit commands: cut, copy, voucher copy and paste are the function
// window's own work, so each command only forwards its message to the view
// inside the active task's window.
#pragma once

#include <cstdint>

#include <win32/types.h>

#include "own_proc.h"

inline constexpr UINT UM_EDITCUT = 24031;
inline constexpr UINT UM_EDITCOPY = 24032;
inline constexpr UINT UM_EDITSLIPCOPY = 24033;
inline constexpr UINT UM_EDITPASTE = 24034;

// Posts `message` (wParam 0, lParam 0) to the first child window of the
// active task's window: 0 when posted; 1 without an active function window,
// its task or its view.
int32_t PostEditMessage(UINT message);

class ClE010Proc : public OwnProc<ClE010Proc> {
public:
    static constexpr const char* kClassName = "ClE010Proc";
    int32_t Execute() override { return PostEditMessage(UM_EDITCUT); }
};

class ClE020Proc : public OwnProc<ClE020Proc> {
public:
    static constexpr const char* kClassName = "ClE020Proc";
    int32_t Execute() override { return PostEditMessage(UM_EDITCOPY); }
};

class ClE030Proc : public OwnProc<ClE030Proc> {
public:
    static constexpr const char* kClassName = "ClE030Proc";
    int32_t Execute() override { return PostEditMessage(UM_EDITSLIPCOPY); }
};

class ClE040Proc : public OwnProc<ClE040Proc> {
public:
    static constexpr const char* kClassName = "ClE040Proc";
    int32_t Execute() override { return PostEditMessage(UM_EDITPASTE); }
};
