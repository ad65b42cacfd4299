// Path texts in Windows form (shlwapi and CRT): all of them walk Shift_JIS,
// so the trail byte 0x5C of a double-byte character is never a separator.
// Where they ask the file system, paths go through the layer's mapping.
#pragma once

#include <win32/types.h>

inline constexpr DWORD MAX_PATH = 260;
inline constexpr size_t _MAX_PATH = 260;
inline constexpr size_t _MAX_DRIVE = 3;
inline constexpr size_t _MAX_DIR = 256;
inline constexpr size_t _MAX_FNAME = 256;
inline constexpr size_t _MAX_EXT = 256;

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

// FILE_ATTRIBUTE_DIRECTORY for an existing folder (a trailing "\" allowed),
// else FALSE.
BOOL PathIsDirectoryA(LPCSTR path);
BOOL PathFileExistsA(LPCSTR path);
// TRUE for "\\..." paths.
BOOL PathIsUNCA(LPCSTR path);
// Behind "X:\" or "\\srv\share\"; null when the path has no such root or
// nothing follows a share root.
const char* PathSkipRootA(const char* path);
char* PathSkipRootA(char* path);
// Cuts the text to "X:\", "\\srv\share" or "\"; FALSE (text unchanged) for a
// relative path.
BOOL PathStripToRootA(LPSTR path);
// Joins with exactly one "\"; FALSE (text unchanged) when the result would not
// fit MAX_PATH.
BOOL PathAppendA(LPSTR path, LPCSTR more);
// Replaces the extension of the last name, or adds one; FALSE (text unchanged)
// when the result would not fit MAX_PATH.
BOOL PathRenameExtensionA(LPSTR path, LPCSTR extension);
// Removes one pair of enclosing double quotes; TRUE when it removed them.
BOOL PathUnquoteSpacesA(LPSTR path);

// drive "X:", dir up to and with its last "\" or "/", fname, ext with its
// "."; a UNC path has no drive and "\\srv\share\..." as dir. Each output may
// be null; a part longer than its _MAX_ size is cut on a character boundary.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// Windows form of $TMPDIR (else /tmp) with a final "\" (e.g. "Z:\tmp\").
// The length without the NUL, or the size needed with it when `size` is too
// small (nothing written).
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// The absolute form of a path ("." and ".." resolved, a relative path joined
// to the current directory, a final "\" kept); sizes as GetTempPathA, 0 with
// the last error for a malformed or too long path. `filePart` (may be null)
// points at the last name in `buffer`, null when the path ends in "\".
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart);
// LEDGORA_WINDIR, else "C:\Windows"; sizes as GetTempPathA.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
// For "X:\" (or "X:"): DRIVE_FIXED for Z: and mapped letters, unless
// LEDGORA_DRIVE_<L>_TYPE names 2, 4, 5 or 6; DRIVE_NO_ROOT_DIR for an
// unmapped letter. "\\srv\share\": DRIVE_REMOTE when mapped. DRIVE_UNKNOWN
// for anything else. Null asks for the drive of the current directory.
UINT GetDriveTypeA(LPCSTR root);
