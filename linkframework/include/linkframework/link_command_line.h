// The command line a filing program starts a link component with,
// "window,message,function id,path", and the caller's window at the end of
// the run.
#pragma once

#include <cstdint>

#include <mfc/cstring.h>
#include <win32/types.h>

struct StLinkCommandLine {
    // TRUE when all three commas were present.
    BOOL startedByCaller = FALSE;
    HWND callerWindow;
    UINT completionMessage = 0;
    // Kept in 16 bits, as the completion message carries it.
    int16_t functionId = 0;
    // The rest of the line behind the third comma, commas included.
    CString presetPath;
};

// Reads the line into `fields`, which holds the component's defaults: each
// field is stored as soon as its comma is found (numbers in decimal, with
// the C runtime's rules); the path only when it is not empty. The line is
// read whole, so a long path is never cut short into another name.
void ParseLinkCommandLine(const char* commandLine, StLinkCommandLine& fields);

// The end of a run started by a caller: the caller's window comes to the
// front and is enabled, and gets `message` with wParam = the function id
// sign-extended and lParam = the status (0 written, 1 cancelled, 2 error).
// A window field of 0 (or not a number) names no window: the calls on it
// fail as on a window that has gone, and nothing is posted.
void PostLinkCompletion(const StLinkCommandLine& fields, int32_t status);
