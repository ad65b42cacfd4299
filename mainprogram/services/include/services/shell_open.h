// Opening a file or an address with the shell.
#pragma once

class ClUtyShellOpen {
public:
    // ShellExecuteA "open" with SW_SHOWNORMAL: 0 when the shell reports
    // success (an answer above 32), 1 when it reports failure (callers then
    // show message 10565).
    int Open(const char* fileOrAddress);
};
