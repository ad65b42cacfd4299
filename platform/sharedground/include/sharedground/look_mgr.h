// The look manager (the background of the main frame's client area) and
// the login manager (the user's selection). Calls are recorded
// (win32/call_record.h); Initiate answers 0 unless "ClLookMgr::Initiate" is
// scripted (sharedground/answers.h). The look manager may be used after
// Terminate.
#pragma once

#include <cstdint>

class CWnd;

class ClLookMgr {
public:
    static ClLookMgr* Inst();
    static void Release();
    static int32_t Initiate();
    static int32_t Terminate();
    static int32_t AttachBackGroundWnd(CWnd* background);

private:
    ClLookMgr() = default;
};

class ClLoginMgr {
public:
    static ClLoginMgr* Inst();
    static void Release();
    // 0 and the current user's selection (second -1: none); -1004 without a
    // current user.
    static int32_t GetCurSelectData(int32_t* first, int32_t* second);

private:
    ClLoginMgr() = default;
};
