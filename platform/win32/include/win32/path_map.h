// The one mapping between the Windows paths the system sees and the Linux
// file system. Every file call of the layer, and every other stand-in
// library that touches a file, goes through it.
//
// Rules:
//  - Drive Z: is "/"; another letter L is the folder LEDGORA_DRIVE_<L> (an
//    absolute Linux path; a relative one was made absolute at the program's
//    start, win32/folder_variables.h); an unmapped letter fails with
//    ERROR_PATH_NOT_FOUND.
//  - "\\srv\share\..." is the folder LEDGORA_UNC_<srv>_<share>, else it fails
//    with ERROR_BAD_NETPATH.
//  - Relative paths, "\..." and "X:name" resolve against the emulated current
//    directory. "." and ".." are resolved in the Windows text and never climb
//    above the drive or share root; trailing dots and blanks of a name are
//    dropped, as Windows does.
//  - The text is walked as Shift_JIS (a trail byte 0x5C is not a separator);
//    a name holding "/" or that has no UTF-8 form is refused with
//    ERROR_INVALID_NAME; a full path over 259 bytes with
//    ERROR_FILENAME_EXCED_RANGE.
//  - The long-path prefix: "\\?\X:\..." and "\\?\UNC\srv\share\..." name the
//    same paths as "X:\..." and "\\srv\share\...", with room for 32,767
//    bytes; a prefixed path that is not absolute is ERROR_INVALID_NAME.
//  - Each name is looked up exactly first, then ASCII case-insensitively
//    within its folder (the byte-wise first of several matches); a name that
//    matches nothing keeps the given case. When opening, "X.exe" that does not
//    exist falls back to "X".
// Failures set the thread's last error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <win32/types.h>

namespace layer {

enum class PathUse {
    Open,    // an existing file may be meant: "X.exe" falls back to "X"
    Create,  // the last name is created as given when nothing matches it
};

// Windows path (Shift_JIS) -> Linux path; nullopt with the last error set.
std::optional<std::filesystem::path> ToLinuxPath(std::string_view windowsPath, PathUse use = PathUse::Open);

// The absolute, normalised Windows form of a Windows path ("." and ".."
// resolved, relative paths joined to the current directory); nullopt with the
// last error set when it is malformed or too long.
std::optional<std::string> FullWindowsPath(std::string_view windowsPath);

// Absolute Linux path -> Windows form (Shift_JIS): the letter of the mapped
// folder that holds it (longest match), else "Z:" and the path with "\".
// nullopt when a name has no Shift_JIS form.
std::optional<std::string> ToWindowsPath(const std::filesystem::path& linuxPath);

// The Linux folder of drive letter `letter` (upper case): "/" for Z:, else
// LEDGORA_DRIVE_<letter> when it is an absolute path; nullopt when unmapped.
std::optional<std::filesystem::path> DriveFolder(char letter);

// The emulated current directory in Windows form: the process's Linux
// working directory until SetCurrentDirectory is first called. The real
// working directory never changes.
std::string CurrentDirectory();

// Sets the emulated current directory; false with the last error set when the
// path is not an existing folder.
bool SetCurrentDirectory(std::string_view windowsPath);

// Whether a text is written as an absolute Windows path: a drive letter, ':'
// and a backslash ("D:\out"), or two backslashes ("\\srv\share"). Settings
// that take a Linux or a Windows path tell the two apart by it.
bool IsWindowsPathForm(std::string_view text);

}  // namespace layer
