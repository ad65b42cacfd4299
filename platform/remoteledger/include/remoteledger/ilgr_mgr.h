// remoteledger: the online-accounting service and the image and voucher
// viewers. As far as the main program's start and exit use them here, the
// managers only record their calls (win32/call_record.h).
#pragma once

#include <cstdint>

class ClILgrMgr {
public:
    static ClILgrMgr* Inst(void* unused = nullptr);
    static int32_t Init();
    static int32_t SetLgrSymbol(const char* symbol);
    static void Release();
};

class ClImageViewerMgr {
public:
    static void Release();
};

class ClShohyoViewerMgr {
public:
    static int32_t StartImageRemover();
    static void Release();
};
