// The in-house managers of the main program's own services that have no
// work to do here: each call is recorded (win32/call_record.h) and answers
// 0 unless a test or a run scripts another answer (sharedground/answers.h,
// by the call's name, e.g. "ClVerdaMgr::GetVerdaStartMode"). The look
// manager, the login manager and the copy-instance managers are in
// <sharedground/copy_mgrs.h> and <sharedground/look_mgr.h>.
#pragma once

#include <cstdint>

class CWnd;

// The partner system that may start the program ("Verda").
class ClVerdaMgr {
public:
    static int32_t Initiate();
    static int32_t GetVerdaStartMode();
    static int32_t ExportVerdaData(CWnd* owner, int32_t flag);
    static void Release();
};

// The floating search box.
class ClSRKMgr {
public:
    static int32_t StartSRKBox();
    static int32_t EndSRKBox();
    static int32_t ChangeDispSRKBox();
    static void Release();
    // Exit sequence: hides the box (recorded).
    static int32_t HideSRKBox(int32_t flag);
};

// The product's function-configuration link.
class ClPFCLMgr {
public:
    static int32_t Initiate();
    static int32_t Terminate();
    static void Release();
};

// Functions switched on per installation by a code ("AGRIENABLE").
class ClSFConfMgr {
public:
    static int32_t FuncIsEnabledByKikCd(const char* code);
};

// Settings taken over from an earlier version.
class ClSettingInheritor {
public:
    int32_t TakeOverSupportInf();
    int32_t MergeChohyoIni(int32_t file, const char* versionSymbol, int32_t flag);
    int32_t UpdatePrnFiles(int32_t kind, const char* versionSymbol, int32_t flag);
    int32_t TakeOverOnlineUpdateIni();
};

class ClCSBridgeHpr {
public:
    static void Release();
};
