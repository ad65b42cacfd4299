// ClUtyOnlineUpdate: one call into the maker's update library "updategate"
// (loaded by name from the program's folder and freed when the call ends):
// the update check, the notices, and the start of the installer or the
// updater "updaterunner" that the check asked for.
//
// Owner: the owner window handed to the library is 0 at construction; when
// it is 0 and a monitor is given, a hidden window ("STATIC", transparent)
// is made over that monitor's work area for the one call and destroyed
// again, so that the library's windows appear on the main window's monitor.
// Starts: the texts spliced into the updater's quoted parameters (the
// library's result text, the module path, the partner's "/F" value, the
// names) must not hold a double quote: such a start is refused with result
// 87. Backslashes that end the result text or the module path are doubled
// inside their quotes, so that the updater's runtime gives them back as they
// are and keeps the closing quote. The installer the library names is started only when it is an
// absolute path ("X:\...") to an existing file (else result 2); its
// verification stays with the library.
#pragma once

#include <cstdint>

#include <win32/types.h>

class ClUtyOnlineUpdate {
public:
    // `owner` is 0 in every use; `modulePath` is the program file's path.
    // The folder is the path's drive and folder with its final "\", empty
    // when the path has none or would not fit 261 bytes.
    ClUtyOnlineUpdate(HWND owner, const char* modulePath);
    ~ClUtyOnlineUpdate();
    ClUtyOnlineUpdate(const ClUtyOnlineUpdate&) = delete;
    ClUtyOnlineUpdate& operator=(const ClUtyOnlineUpdate&) = delete;

    // Asks "OnlineUpdate" (mode 0 at start-up, 1 after an update-required
    // answer and from the update command). TRUE for an answer of 0 or more
    // (an installer or the updater is to be started; 1 marks the installer);
    // FALSE for a negative answer, or without the library or its entry.
    // `exitRequest` (may be null) becomes TRUE for -9 and 2, else stays.
    BOOL CheckUpdate(const char* symbol, int32_t mode, HMONITOR monitor, BOOL* exitRequest);
    // "ZamuroNoticeInfo": TRUE when it answers 0.
    BOOL ShowNotices(const char* symbol, const char* idText, const char* baseSymbol,
                     const char* versionDigits, HMONITOR monitor);
    // Starts the installer the check named, or the updater copied into
    // application folder 1 (the one beside the program when the copy
    // fails). TRUE when started; `result` (33 at first) receives the
    // shell's answer of a failed start, -1001 when the updater's path does
    // not fit, -1003 when the old-system start fails, 87 or 2 as above.
    BOOL RunUpdater(const char* shareMemName, const char* mutexName, int32_t* result);
    // The module folder followed by `fileName`, into `output` (`size`
    // bytes): FALSE without a folder, when the two reach 261 bytes, or when
    // they do not fit `size`.
    BOOL GetModuleFilePath(const char* fileName, char* output, int32_t size) const;

    HWND m_hOwner;
    char m_szModulePath[261];
    char m_szModuleFolder[261];
    char m_szResult[300];
    int32_t m_bRunInstaller;

private:
    HWND MakeOwnerOver(HMONITOR monitor, const char* title);
};
