// The copy-instance managers: an S-mode copy is a second instance that an
// owner starts to work on another data set beside it; a B-mode copy runs a
// batch job for its owner and ends. Here the managers record their calls
// (win32/call_record.h) and answer as scripted (sharedground/answers.h):
// an owner instance's status is 0 (none running) unless
// "ClSModeChildMgr::GetOwnerStatus" or "ClBModeChildMgr::GetOwnerStatus"
// says otherwise.
// Command-line options: the S-mode option "/SMODE" followed by a separator
// and two or three numbers ("/SMODE:12,3,4"); the B-mode option "/BMODE"
// followed by ":%lu,%lu". Neither is the head of the other or of "/F" and
// "/LOGLv", so no option is taken for another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The copy-exchange area, a member of the application object: the journal
// lines that an S-mode owner and its copies pass each other (a slip copied
// in one instance and pasted in another) when one of them becomes active.
// The stand-in managers pass none, so the area stays empty.
struct StSwkExchangeArea {
    std::vector<std::string> lines;  // each line's record bytes
};

class ClSModeOwnerMgr {
public:
    static int32_t Initiate();
    static const char* GetSmodeCallCmdLineString();
    static int32_t EndProcessing();
    static void Release();
    // The main frame's calls: recorded; the count of running copies answers
    // as scripted, else 0. PopSwk records whether it got an area
    // ("ClSModeOwnerMgr::PopSwk_FromChild area", "... null").
    static int32_t PopSwk_FromChild(StSwkExchangeArea* exchange);
    static int32_t CloseChild(uintptr_t wParam, intptr_t lParam);
    // Exit sequence: the copies still running for this owner (scripted, else 0).
    static int32_t GetSModeCount();
};

class ClSModeChildMgr {
public:
    static int32_t Initiate();
    // 0: no owner instance runs.
    static int32_t GetOwnerStatus();
    static int32_t Start();
    static void Release();
    // The time the copy started, hhmm (scripted, else the clock's).
    static int32_t GetStartUpTime();
    static int32_t PopSwk_FromOwner(StSwkExchangeArea* exchange);
    // Exit sequence: tells the owner that this copy ends; 0, or the scripted code.
    static int32_t SendEndMessage_ToOwner();
};

class ClBModeOwnerMgr {
public:
    static int32_t Initiate();
    static const char* GetBmodeCallCmdLineString();
    static int32_t EndProcessing();
    static void Release();
    static int32_t CloseChild();
    // Exit sequence: 1 while a batch copy works for this owner (scripted, else 0).
    static int32_t GetChildStatus();
};

class ClBModeChildMgr {
public:
    static int32_t Initiate();
    static int32_t GetOwnerStatus();
    static int32_t Start();
    static int32_t SetAndNotifyProgress(int32_t state, const char* text, int32_t a, int32_t b, int32_t c,
                                        int32_t d, int32_t e);
    static void Release();
    static int32_t GetStartUpTime();
    static int32_t SetDestWnd(intptr_t destination);
    static int32_t NotifyProgress();
    static int32_t LoadDMode();
    // Exit sequence: tells the owner that this copy ends; 0, or the scripted code.
    static int32_t SendEndMessage_ToOwner();
};
