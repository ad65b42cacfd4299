// ClParallelLinkHost: the host mapping "<edition>_PLINKHOST" by which the
// main program tells the link components where its copy of the management
// database is, and the test for the guest mapping "<edition>_PLINKGUEST"
// that a connected component holds.
#pragma once

#include <cstdint>

#include <win32/handles.h>

// Names: the edition name of the application type (ledgorastd, ledgorasolo,
// ledgora, ledgoranet, ledgoracare, ledgoraclinic25) followed by the
// suffix; an unknown type gives "".
// Mapping: 261 bytes backed by the paging file, holding a NUL-terminated
// path (empty for database type 0); it lives while the holder keeps its
// handle. A mapping of that name that already exists belongs to someone
// else (another copy of the program, or a stale writer): Open refuses it
// rather than write over it.
class ClParallelLinkHost {
public:
    ClParallelLinkHost() = default;
    // Closes the handle still open.
    ~ClParallelLinkHost();
    ClParallelLinkHost(const ClParallelLinkHost&) = delete;
    ClParallelLinkHost& operator=(const ClParallelLinkHost&) = delete;

    // 0, or -1003 for a null buffer (261 bytes).
    int32_t GetHostName(char* name);
    int32_t GetGuestName(char* name);
    // 0 with `noGuest` 0 when the guest mapping exists (a component is
    // connected), 1 when it does not; -1003 for a null argument, -1000 when
    // the name cannot be built.
    int32_t CheckGuest(int32_t* noGuest);
    // Any open handle is closed first; 0, or -1000 when the name is empty,
    // the mapping cannot be made or written, or it already exists.
    int32_t Open(const char* path);
    void Close();
    bool IsOpen() const { return static_cast<bool>(mapping_); }

private:
    int32_t BuildName(char* name, const char* suffix);

    HANDLE mapping_;
};
