// ClUtyDBHpr: the text form of a data id (file names and settings keys
// depend on it, so it never changes).
#pragma once

#include <cstdint>

class ClUtyDBHpr {
public:
    static ClUtyDBHpr* Inst();
    static void Release();

    // "0x" + 32 lower-case hex digits in storage order + NUL (35 bytes).
    int32_t MakeIDStr(const void* dataId, char* text);
    // "0x" + 32 upper-case hex digits + NUL.
    int32_t MakeIDUpperStr(const void* dataId, char* text);

private:
    ClUtyDBHpr() = default;
};
