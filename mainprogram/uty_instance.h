// ClUtyInstance: the primitives of the single-instance guard, a named file
// mapping and a named mutex that mark a running instance of one kind.
#pragma once

#include <cstdint>

#include <win32/handles.h>
#include <win32/version.h>

class ClUtyInstance {
public:
    virtual ~ClUtyInstance() = default;

    // 1 when a mapping of that name exists (opened and closed again), else 0.
    int32_t ExistsMapping(const char* name);
    // 0 when the gate is closed or no mutex of that name exists; 1 when one
    // exists; -1 when it can be neither created nor opened.
    int32_t ProbeMutex(const char* name);
    // 0 and the handle of a new 256-byte mapping; -1 (out null) when it
    // could not be made or existed already.
    int32_t CreateMapping(const char* name, HANDLE* mapping);
    // 0 when the gate is closed (outs null) or a new mutex was made (the
    // authenticated users may wait on it and release it); -1 when it existed
    // already (its handle still given) or could not be made (access list
    // freed).
    int32_t CreateMutex(const char* name, HANDLE* mutex, void** accessList);
    void CloseMapping(HANDLE mapping);
    void CloseMutex(HANDLE mutex, void* accessList);
    // The operating-system gate: FALSE below version 5, at 5.0, and for NT
    // with the terminal-services suite bit.
    BOOL IsSecurityAvailable();
    static BOOL IsSecurityAvailable(const OSVERSIONINFOEXA& version);
};
