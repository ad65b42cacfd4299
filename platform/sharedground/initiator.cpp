// The in-house start-up and exit steps, with the login of the user.
#include <sharedground/answers.h>
#include <sharedground/initiator.h>

#include <cstdlib>
#include <string>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store_access.h>
#include <noticedesk/msg_mgr.h>
#include <win32/call_record.h>

using namespace ledgerheart;

namespace {

// Message numbers for a user the books do not hold and for no user at all. Both lead the login to
// answer kNotReady.
constexpr int32_t kUnknownUser = 10042;
constexpr int32_t kNoUser = 10043;

// Records the call with its answer, e.g. "ClInitiator::ExecuteAfterMakeMainFrame -> 0", and passes
// the answer through unchanged.
int32_t Answered(const std::string& call, int32_t answer)
{
    layer::RecordCall(call + " -> " + std::to_string(answer));
    return answer;
}

// The user who works in this run, recorded for the link components.
int32_t LogIn()
{
    // The environment variable wins only when it is set and non-empty, so an empty LEDGORA_USER
    // falls back to the session user.
    std::string user;
    if (const char* fromEnvironment = std::getenv("LEDGORA_USER"); fromEnvironment && *fromEnvironment)
        user = fromEnvironment;
    else if (auto session = layer::CurrentLedgerUser())
        user = *session;
    if (user.empty()) {
        ClMsgMgr::DispMsg(HWND(), kNoUser);
        return kNotReady;
    }
    // kFailure from the lookup is passed up with no message. Any other result that is not kOk
    // counts as an unknown user, and the user's name is shown as the first variable argument.
    int32_t found = layer::FindLedgerUser(user);
    if (found == kFailure) return kFailure;
    if (found != kOk) {
        ClMsgMgr::DispMsg(HWND(), kUnknownUser, "FirstVariableArgument", user.c_str());
        return kNotReady;
    }
    // The result of recording the session user becomes the step's result.
    return layer::RecordSessionUser(user);
}

}  // namespace

ClInitiator* ClInitiator::Inst()
{
    // One object for the process; Release only records and never destroys it.
    static ClInitiator initiator;
    return &initiator;
}

void ClInitiator::Release()
{
    layer::RecordCall("ClInitiator::Release");
}

// The splash pointer is ignored; only the call is recorded.
int32_t ClInitiator::AttachSplashWnd(ClSplash**)
{
    layer::RecordCall("ClInitiator::AttachSplashWnd");
    return 0;
}

int32_t ClInitiator::SetViaOnlineUpdate(int32_t via)
{
    layer::RecordCall("ClInitiator::SetViaOnlineUpdate " + std::to_string(via));
    return 0;
}

int32_t ClInitiator::ExecuteBeforeMakeMainFrame(int32_t flag)
{
    std::string call = "ClInitiator::ExecuteBeforeMakeMainFrame " + std::to_string(flag);
    // A scripted 0 counts as no answer, so the login runs. With flag 1 and a scripted 3011,
    // "ClInitiator::ExecuteBeforeMakeMainFrame 1 -> 3011" is recorded and LogIn is skipped.
    int32_t scripted = layer::NextAnswer("ClInitiator::ExecuteBeforeMakeMainFrame", 0);
    if (scripted != 0) return Answered(call, scripted);
    return Answered(call, LogIn());
}

int32_t ClInitiator::ExecuteAfterMakeMainFrame()
{
    return Answered("ClInitiator::ExecuteAfterMakeMainFrame",
                    layer::NextAnswer("ClInitiator::ExecuteAfterMakeMainFrame", 0));
}

int32_t ClInitiator::ShowRestoreWnd()
{
    return Answered("ClInitiator::ShowRestoreWnd", layer::NextAnswer("ClInitiator::ShowRestoreWnd", 0));
}

ClTerminator* ClTerminator::Inst()
{
    static ClTerminator terminator;
    return &terminator;
}

void ClTerminator::Release()
{
    layer::RecordCall("ClTerminator::Release");
}

int32_t ClTerminator::Execute()
{
    layer::RecordCall("ClTerminator::Execute");
    return 0;
}

ClLgrAppMgr* ClLgrAppMgr::Inst()
{
    static ClLgrAppMgr manager;
    return &manager;
}

void ClLgrAppMgr::Release()
{
    layer::RecordCall("ClLgrAppMgr::Release");
}

int32_t ClLgrAppMgr::Init(int32_t flag)
{
    layer::RecordCall("ClLgrAppMgr::Init " + std::to_string(flag));
    return 0;
}

int32_t ClLgrAppMgr::Term()
{
    layer::RecordCall("ClLgrAppMgr::Term");
    return 0;
}
