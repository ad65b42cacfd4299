// The bank-statement program's install folder and the run-time loader of
// bankfeedlib, the online-accounting bank-statement library.
//
// Install folder: the value "InstallFolder" of
// HKEY_LOCAL_MACHINE\SOFTWARE\Zamuro\Wexo\Registration, used as a bare
// prefix: file names are appended to it as they are ("Pursefeed.exe").
//
// Library copies: mode 0 takes the shared copy, "Zamuro Shared\Common\" under
// the common program-files folder, else the one beside the running program;
// mode 1 the copy in the bank-statement program's install folder.
// Versions: a copy is accepted when its "GetAPIVersionWm" answers 20000 or
// more, or in mode 1 when "GetAPIVersion" answers more than 0; a library
// without the version entry counts as version 10000.
#pragma once

#include <cstdint>

#include <win32/library.h>

// 0 read, -1 key or value missing or empty, -2 no buffer. `out` holds at
// least 261 bytes; at most 260 are read.
int32_t GetBankFeedInstallFolder(char* out);
// 0 the program file exists, -1 it does not, -2 no install folder.
int32_t IsBankFeedInstalled();

class ClUtyBankFeedLib {
public:
    ClUtyBankFeedLib() = default;
    ~ClUtyBankFeedLib() { Unload(); }
    ClUtyBankFeedLib(const ClUtyBankFeedLib&) = delete;
    ClUtyBankFeedLib& operator=(const ClUtyBankFeedLib&) = delete;

    // Set before loading: 0 the shared copy, 1 the bank-statement program's.
    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    int GetVersion() const { return version_; }
    bool IsLoaded() const { return library_.value != 0; }

    // 0 loaded (also when it already was), -1 failure.
    int32_t Load();
    void Unload();
    // 0 found, -1 not found; `path` (261 bytes) starts empty.
    int32_t GetLibPath(char* path) const;
    // The version the library reports; 10000 when the entry is missing; -1
    // without a library or when the call fails.
    int GetAPIVersionWm() const;
    int GetAPIVersion() const;
    // The library's answer (0 success), -1 when the library or its entry
    // cannot be had.
    int KCAuthSyncJump(int32_t loginParameter, const char* text1, const char* text2, int medicalMode,
                       unsigned char id1[16], unsigned char id2[16], unsigned char id3[16]);

private:
    int VersionFrom(const char* entry) const;

    HMODULE library_;
    int version_ = -1;
    int mode_ = 0;
};
