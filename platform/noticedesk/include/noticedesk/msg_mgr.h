// ClMsgMgr: the last error of the process, and the check that tells a fatal
// failure code from a result the caller goes on with and shows its message.
#pragma once

#include <cstdint>
#include <string>

#include <win32/types.h>

// Last error: one record per process {code, status, text, source, line};
// SetLastError replaces it and returns the code it was given, so callers can
// write `return ClMsgMgr::SetLastError(...)`; code 0 clears it.
// Fatal codes: the negative ones. 0, 5000 (end of data) and every other
// positive code are results a caller goes on with.
// Calls: every operation is static, so `ClMsgMgr::SetLastError(...)` and
// `ClMsgMgr::Inst()->SetLastError(...)` both work.
class ClMsgMgr {
public:
    static ClMsgMgr* Inst();
    static void Release();

    static int32_t SetLastError(int32_t code, const char* source, int32_t line);
    // `status`: the COM or other status that came with the failure, when one is known.
    static int32_t SetLastError(int32_t code, int32_t status, const char* source, int32_t line);
    static int32_t SetLastError(int32_t code, int32_t status, const char* text, const char* source,
                                int32_t line);

    // 0 for code >= 0; 1 for a negative code, whose message is shown (owner
    // may be null) when `show` is 1. `messageArgument` is accepted and has no
    // effect.
    static int32_t CheckFatalErrorWithMsg(int32_t code, int32_t messageArgument, int32_t show, HWND owner);

private:
    ClMsgMgr() = default;
};

namespace layer {

struct RecordedError {
    int32_t code = 0;
    int32_t status = 0;
    std::string text;
    std::string source;
    int32_t line = 0;
};

// The record the last SetLastError left (all zero and empty when cleared).
RecordedError LastRecordedError();

// The message shown for a fatal code: its text and, on a line of its own,
// the code.
std::string FatalErrorMessage(int32_t code);

}  // namespace layer
