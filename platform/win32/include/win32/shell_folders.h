// The shell's special folders, in Windows form: the application-data folder
// is the settings folder, the common one "common" under the data folder, and
// the common program files "Common Files" beside the program's folder.
#pragma once

#include <win32/hresult.h>
#include <win32/types.h>

inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_PROGRAM_FILES_COMMONX86 = 0x002C;
inline constexpr int CSIDL_FLAG_CREATE = 0x8000;
inline constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// Writes the folder (no final "\") into a MAX_PATH buffer: S_OK, E_INVALIDARG
// for another folder, E_FAIL when it has no Windows form that fits.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create);
