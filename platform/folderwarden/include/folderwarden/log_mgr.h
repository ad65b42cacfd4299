// ClLogMgr: the program's log, and ClOperationLogMgr: the log of what the
// user did (recorded only).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <win32/format.h>

// Log: one file per program in the work folder (application folder 2),
// named after the program ("ledgora.log"), in Shift_JIS as the program
// writes it. StartLog opens it ("w" starts it anew, "a" adds to it);
// Output formats a line with the layer's formatter, the marker
// "FirstVariableArgument" before the first insert skipped, and replaces
// "%LOGDEF_LOGDATE%" with the local date and time ("2026/04/01 09:00:00").
// Lines are flushed as they are written. Output before StartLog, or after
// Release, writes nothing and answers -1004. Level and mode are kept.
// Calls: every operation is static.
class ClLogMgr {
public:
    static ClLogMgr* Inst();
    static void Release();

    // 0, or -1000 when the file cannot be opened.
    static int32_t StartLog(int32_t type, const char* mode);
    static int32_t SetLogLevel(int32_t level);
    static int32_t SetLogMode(int32_t mode);
    static int32_t GetLogLevel();
    static int32_t GetLogMode();

    template <class... Args>
    static int32_t Output(int32_t type, const char* format, const Args&... inserts)
    {
        const layer::FormatArg packed[] = {layer::FormatArg(inserts)..., layer::FormatArg(nullptr)};
        return OutputWith(type, format, std::span<const layer::FormatArg>(packed, sizeof...(Args)));
    }
    static int32_t OutputWith(int32_t type, const char* format, std::span<const layer::FormatArg> inserts);

private:
    ClLogMgr() = default;
};

class ClOperationLogMgr {
public:
    static ClOperationLogMgr* Inst();
    static void Release();

    static int32_t UseOutputLogType(int32_t type, int32_t on);
    static int32_t OutputLog(int32_t type, const char* name, int32_t number, const char* text);
    static int32_t TermForChangeData(char (*texts)[256], int32_t number);
    static int32_t Term();

private:
    ClOperationLogMgr() = default;
};

namespace layer {
// The log file of the running program (Linux path), for tests.
std::string LogFileName();
}  // namespace layer
