// ClMsgMgr: the last error of the process, and the check that tells a fatal
// failure code from a result the caller goes on with and shows its message.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <win32/format.h>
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

    // Numbered messages: the text, buttons and icon of `number` from the
    // message table (a negative number shows the fatal text of that code),
    // captioned with the package name and owned by `owner` (may be null).
    // Inserts follow the marker "FirstVariableArgument" and fill the text's
    // %s and %d. The answer is the button pressed (IDOK, IDYES, ...).
    template <class... Args>
    static int32_t DispMsg(HWND owner, int32_t number, const Args&... inserts)
    {
        const layer::FormatArg packed[] = {layer::FormatArg(inserts)..., layer::FormatArg(nullptr)};
        return DispMsgWith(owner, number, std::span<const layer::FormatArg>(packed, sizeof...(Args)));
    }
    static int32_t DispMsgWith(HWND owner, int32_t number, std::span<const layer::FormatArg> inserts);
    // The fatal message of a code; the other two arguments are accepted.
    static int32_t DispFatalErrorMsg(int32_t code, int32_t messageArgument, const char* text);
    // One line of the trace file (trace.log in the work folder, application
    // folder 2); source and line are kept with it.
    static int32_t SetTraceLog(const char* text, const char* source = nullptr, int32_t line = 0,
                               int32_t flag = 0);
    // The text of a numbered message as the table holds it (inserts left
    // as written), cut on a character boundary to fit `size` with its NUL;
    // 0, or -1003 for a null buffer or size 0.
    static int32_t GetMsgString(int32_t number, char* text, int32_t size);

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

// The text a numbered message shows (inserts not yet filled in), with its
// number on a line of its own; the box flags come with it.
struct NumberedMessage {
    std::string text;
    UINT flags = 0;
};
NumberedMessage FindNumberedMessage(int32_t number);

}  // namespace layer
