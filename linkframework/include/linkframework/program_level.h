// The compatibility check between a link component and the installed filing
// program: [ProgramLevel] of KerumiDef.ini in the current folder (the
// component's own after start-up), key = the component's business code.
#pragma once

#include <win32/types.h>

enum class ProgramLevel {
    Missing = -1,             // no file, or an empty value
    Compatible = 0,           // the value 1
    FilingProgramTooOld = 1,  // a value below 1, or text that is not a number
    ComponentTooOld = 2,      // a value above 1
};

// The level read for `key`; `fallback` stands in for a missing key.
ProgramLevel ReadProgramLevel(const char* key, const char* fallback);

// The message of a level that is not compatible (null for Compatible).
const char* ProgramLevelMessage(ProgramLevel level);

// 1 when compatible; else 0, after showing the level's message (when
// `showMessage` is non-zero) through the connection, owned by `owner`, with
// the connection's caption and the warning icon.
int CheckProgramLevel(const char* key, const char* fallback, int showMessage, HWND owner);
