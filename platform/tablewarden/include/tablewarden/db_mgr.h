// The database manager: where the management database is, as the main
// program names it when it copies the database for the link components.
#pragma once

#include <cstdint>

class ClSysDB {
public:
    // 0 and the path of the management database in Windows form into a
    // 261-byte buffer; -1003 for a null buffer; -1000 when the path has no
    // Windows form or is longer than 260 bytes (the buffer is then "").
    int32_t GetDBPath(char* path);
};

// Process-wide, made on first use; Inst() after Release() makes it anew.
class ClDBMgr {
public:
    static ClDBMgr* Inst();
    static void Release();

    // -1: the management database; any other number has none (null).
    ClSysDB* GetSysDB(int32_t database);

private:
    ClDBMgr() = default;
    ClSysDB sysDB_;
};
