// Accelerator tables: keys that stand for commands, from the program's
// registered resources or made in code, and their translation.
#pragma once

#include <span>
#include <vector>

#include <win32/message.h>
#include <win32/types.h>

struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

// A new table from the registered resource `id`; null with
// ERROR_RESOURCE_NAME_NOT_FOUND when there is none.
HACCEL LoadAcceleratorsA(HINSTANCE instance, UINT id);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// A key-down (WM_KEYDOWN or WM_SYSKEYDOWN) whose virtual key and modifiers
// (GetKeyState of Shift, Ctrl and Alt) match an entry is sent to `hwnd` as
// WM_COMMAND with the entry's command and code 1; the answer is 1 then, 0
// for any other message or key.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg);

namespace layer {

struct AcceleratorResource {
    UINT id;
    std::span<const ACCEL> entries;
};

void RegisterAcceleratorTable(std::span<const AcceleratorResource> tables);
void UnregisterAcceleratorTable(std::span<const AcceleratorResource> tables);

// The entries of a table, empty for an unknown one.
std::vector<ACCEL> AcceleratorEntries(HACCEL table);

}  // namespace layer
