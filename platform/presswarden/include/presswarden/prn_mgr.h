// presswarden: the print manager. As far as the main program's start and
// exit use it here, its calls are only recorded (win32/call_record.h).
#pragma once

#include <cstdint>

// Initialises the print library with the address of an application member
// (kept for the program's life) and the main frame's resource number.
int32_t InitClPrnMgrDLL(void* member, int32_t frameResource);

class ClPrnMgr {
public:
    static int32_t EnablePrevWnd();
    static void Release();
};

class ClPrnLogMgr {
public:
    static void Release();
};
