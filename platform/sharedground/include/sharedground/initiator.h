// The in-house start-up and exit steps: the preparation before and after
// the main frame is made (the login of the user), the terminator, and the
// application manager. Every call is recorded (win32/call_record.h).
#pragma once

#include <cstdint>

class ClSplash;

// ExecuteBeforeMakeMainFrame logs the user in: the user is LEDGORA_USER
// when it is set, else the books' session user; a user the books do not
// hold is refused with message 10042 (no user at all: 10043) and the step
// answers -1004; the user is then recorded as the session user, whom the
// link components connect as (-1000 when that cannot be written). Scripted
// answers (sharedground/answers.h, "ClInitiator::ExecuteBeforeMakeMainFrame")
// come first: a non-zero one (3011: an update is required) is answered
// without a login. ExecuteAfterMakeMainFrame and ShowRestoreWnd answer 0
// unless scripted.
class ClInitiator {
public:
    static ClInitiator* Inst();
    static void Release();

    static int32_t AttachSplashWnd(ClSplash** splash);
    static int32_t SetViaOnlineUpdate(int32_t via);
    static int32_t ExecuteBeforeMakeMainFrame(int32_t flag);
    static int32_t ExecuteAfterMakeMainFrame();
    static int32_t ShowRestoreWnd();

private:
    ClInitiator() = default;
};

class ClTerminator {
public:
    static ClTerminator* Inst();
    static void Release();
    static int32_t Execute();

private:
    ClTerminator() = default;
};

class ClLgrAppMgr {
public:
    static ClLgrAppMgr* Inst();
    static void Release();
    static int32_t Init(int32_t flag);
    static int32_t Term();

private:
    ClLgrAppMgr() = default;
};
