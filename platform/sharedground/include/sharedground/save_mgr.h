// ClSaveMgr: the saved settings of the current user ("ADX00000" window
// placement, "ADX00080" service login, ...), kept in the management
// database per user, file type and key.
//
// Results: 0; 5000 when nothing is saved under the key; -1003 for a null
// argument, a key that is empty or longer than 64 bytes, or (when reading)
// a size other than the saved record's (the buffer is then untouched);
// -1004 without a current user; -1000 when the store cannot be read or
// written.
#pragma once

#include <cstdint>

class ClSaveMgr {
public:
    static ClSaveMgr* Inst();
    static void Release();

    // Copies the saved record into `data`, which must be exactly its size;
    // `sizeOut` (may be null) receives the saved size.
    static int32_t GetSaveData(int32_t fileType, const char* key, void* data, int32_t size, int32_t* sizeOut);
    static int32_t SetSaveData(int32_t fileType, const char* key, const void* data, int32_t size);

private:
    ClSaveMgr() = default;
};
