// The bank-statement program's install folder and the bankfeedlib loader.
#include <services/bank_feed_lib.h>

#include <cstring>
#include <string>

#include <win32/error.h>
#include <win32/mbcs.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/registry.h>
#include <win32/shell_folders.h>

namespace {

constexpr const char* kRegistrationKey = "SOFTWARE\\Zamuro\\Wexo\\Registration";
constexpr const char* kLibraryName = "bankfeedlib.dll";
// Every path buffer here holds 260 characters and a NUL.
constexpr size_t kPathSize = 261;

using VersionEntry = void (*)(int*);
using SyncJumpEntry = int (*)(int32_t, const char*, const char*, int, unsigned char*, unsigned char*,
                              unsigned char*);

// Copies `path` into the caller's 261-byte buffer when it fits and the file
// is there.
bool TakeWhenPresent(const std::string& path, char* out)
{
    // A path of 261 characters or more is refused, so with its NUL it always fits the 261-byte
    // buffer.
    if (path.size() >= kPathSize || !PathFileExistsA(path.c_str())) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

int32_t GetBankFeedInstallFolder(char* out)
{
    // -2 for a null buffer; -1 when the key cannot be opened or the value is missing, not a
    // string, or empty.
    if (out == nullptr) return -2;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRegistrationKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
    char value[kPathSize] = {};
    // One byte short of the buffer, so the zero-filled last byte terminates the value even if the
    // stored string has no NUL; a longer value fails the read and gives -1.
    DWORD size = kPathSize - 1;
    DWORD type = REG_NONE;
    LONG read =
        RegQueryValueExA(key, "InstallFolder", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ || value[0] == '\0') return -1;
    std::memcpy(out, value, std::strlen(value) + 1);
    return 0;
}

int32_t IsBankFeedInstalled()
{
    char folder[kPathSize] = {};
    if (GetBankFeedInstallFolder(folder) != 0) return -2;
    // The file name is appended directly to the registered folder, with no separator added.
    std::string program = std::string(folder) + "Pursefeed.exe";
    // 0 when the program exists, -1 when it is absent or its path is too long, -2 when the folder
    // is unknown.
    return program.size() < kPathSize && PathFileExistsA(program.c_str()) ? 0 : -1;
}

int32_t ClUtyBankFeedLib::GetLibPath(char* path) const
{
    if (path == nullptr) return -1;
    path[0] = '\0';
    if (mode_ == 1) {
        char folder[kPathSize] = {};
        if (GetBankFeedInstallFolder(folder) != 0) return -1;
        return TakeWhenPresent(std::string(folder) + kLibraryName, path) ? 0 : -1;
    }
    // Modes other than 1 try the shared common-files folder first, then the folder of this
    // program.
    char common[kPathSize] = {};
    if (SHGetFolderPathA(HWND(), CSIDL_PROGRAM_FILES_COMMONX86, HANDLE(), SHGFP_TYPE_CURRENT, common) ==
            S_OK &&
        TakeWhenPresent(std::string(common) + "\\Zamuro Shared\\Common\\" + kLibraryName, path))
        return 0;
    char program[kPathSize] = {};
    if (GetModuleFileNameA(HMODULE(), program, kPathSize) != 0) {
        // _mbsrchr finds the last real backslash, never a trail byte of a double-byte character,
        // and cutting there leaves the folder.
        if (char* slash = _mbsrchr(program, '\\')) *slash = '\0';
        if (TakeWhenPresent(std::string(program) + "\\" + kLibraryName, path)) return 0;
    }
    path[0] = '\0';
    return -1;
}

int32_t ClUtyBankFeedLib::Load()
{
    // Loading at most once lets KCAuthSyncJump call Load before every use.
    if (IsLoaded()) return 0;
    try {
        char path[kPathSize] = {};
        if (GetLibPath(path) != 0) return -1;
        library_ = LoadLibraryA(path);
        if (!IsLoaded()) return -1;
        version_ = GetAPIVersionWm();
        if (mode_ == 1) version_ = GetAPIVersion();
        // Mode 1 keeps GetAPIVersion's answer and passes above 0, so a library without that entry
        // (10000) passes; other modes need GetAPIVersionWm above 19999, so a library without it is
        // refused.
        if (version_ > 19999 || (mode_ == 1 && version_ > 0)) return 0;
        // A refused library is freed so IsLoaded is false and the next Load tries again.
        Unload();
        return -1;
    } catch (...) {
        Unload();
        return -1;
    }
}

void ClUtyBankFeedLib::Unload()
{
    if (IsLoaded()) FreeLibrary(library_);
    library_ = HMODULE();
}

int ClUtyBankFeedLib::VersionFrom(const char* entry) const
{
    if (!IsLoaded()) return -1;
    try {
        auto call = reinterpret_cast<VersionEntry>(GetProcAddress(library_, entry));
        // A missing entry answers 10000, set apart from -1 for no library or a throw.
        if (call == nullptr) return 10000;
        // Starts at -1 so an entry that writes nothing reports -1.
        int version = -1;
        call(&version);
        return version;
    } catch (...) {
        return -1;
    }
}

int ClUtyBankFeedLib::GetAPIVersionWm() const
{
    return VersionFrom("GetAPIVersionWm");
}

int ClUtyBankFeedLib::GetAPIVersion() const
{
    return VersionFrom("GetAPIVersion");
}

int ClUtyBankFeedLib::KCAuthSyncJump(int32_t loginParameter, const char* text1, const char* text2,
                                     int medicalMode, unsigned char id1[16], unsigned char id2[16],
                                     unsigned char id3[16])
{
    if (Load() != 0 || !IsLoaded()) return -1;
    try {
        auto call = reinterpret_cast<SyncJumpEntry>(GetProcAddress(library_, "KCAuthSyncJump"));
        if (call == nullptr) return -1;
        return call(loginParameter, text1, text2, medicalMode, id1, id2, id3);
    } catch (...) {
        return -1;
    }
}
