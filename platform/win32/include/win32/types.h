// The Win32 base types with the widths the system was written for: the system
// is ILP32, so every Windows `long`, DWORD and handle here is 32 bits wide.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using LONG = int32_t;
using INT = int32_t;
using HRESULT = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using COLORREF = uint32_t;
using LCID = uint32_t;
using SHORT = int16_t;
using WORD = uint16_t;
using USHORT = uint16_t;
using BYTE = uint8_t;
using UCHAR = uint8_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPBOOL = BOOL*;

// UTF-16 code units, as Windows' 16-bit wchar_t (Linux's is 32 bits).
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

// Pointer-sized message parameters, as on 64-bit Windows; only 32 bits of
// them ever travel between processes.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// A 32-bit handle value of one kind. Distinct kinds keep overloads apart;
// `(HWND)atol(text)`, `HWND h = NULL` and `h == NULL` compile as the system
// writes them.
template <class Kind>
struct Win32Handle {
    uint32_t value = 0;

    constexpr Win32Handle() = default;
    constexpr Win32Handle(std::nullptr_t) {}
    constexpr explicit Win32Handle(int32_t v) : value(static_cast<uint32_t>(v)) {}
    constexpr explicit Win32Handle(uint32_t v) : value(v) {}
    constexpr explicit Win32Handle(int64_t v) : value(static_cast<uint32_t>(v)) {}
    constexpr explicit Win32Handle(uint64_t v) : value(static_cast<uint32_t>(v)) {}

    constexpr explicit operator bool() const { return value != 0; }
    constexpr explicit operator uint32_t() const { return value; }
    constexpr explicit operator int32_t() const { return static_cast<int32_t>(value); }
    constexpr explicit operator uint64_t() const { return value; }
    constexpr explicit operator int64_t() const { return static_cast<int32_t>(value); }
    constexpr bool operator!() const { return value == 0; }

    friend constexpr bool operator==(Win32Handle a, Win32Handle b) { return a.value == b.value; }
    friend constexpr bool operator<(Win32Handle a, Win32Handle b) { return a.value < b.value; }
};

struct WindowHandleKind;
struct KernelHandleKind;
struct ModuleHandleKind;
struct MenuHandleKind;
struct KeyHandleKind;
struct GlobalHandleKind;
struct GdiHandleKind;
struct MonitorHandleKind;
struct AcceleratorHandleKind;
struct DeviceContextHandleKind;

using HWND = Win32Handle<WindowHandleKind>;
using HANDLE = Win32Handle<KernelHandleKind>;
using HINSTANCE = Win32Handle<ModuleHandleKind>;
using HMODULE = HINSTANCE;
using HMENU = Win32Handle<MenuHandleKind>;
using HKEY = Win32Handle<KeyHandleKind>;
using HGLOBAL = Win32Handle<GlobalHandleKind>;
using HICON = Win32Handle<GdiHandleKind>;
using HBITMAP = Win32Handle<GdiHandleKind>;
using HMONITOR = Win32Handle<MonitorHandleKind>;
using HACCEL = Win32Handle<AcceleratorHandleKind>;
using HDC = Win32Handle<DeviceContextHandleKind>;

inline const HANDLE INVALID_HANDLE_VALUE{static_cast<uint32_t>(0xFFFFFFFFu)};

// The in-house currency value: a signed count of 1/10000 yen. A distinct type
// so that constructors taking a currency value, a double and a pair of 32-bit
// words never collide.
struct CY {
    int64_t int64 = 0;

    constexpr CY() = default;
    constexpr explicit CY(int64_t v) : int64(v) {}
    friend constexpr bool operator==(CY a, CY b) { return a.int64 == b.int64; }
};
