// The recorded managers of the main program's own services.
#include <sharedground/answers.h>
#include <sharedground/app_mgrs.h>

#include <string>

#include <win32/call_record.h>

namespace {

// Takes the next scripted answer for name (0 if none), records the call and returns the answer.
// The record is the name, then a space and the arguments if any, then " -> answer" only when the
// answer is nonzero. ExportVerdaData(wnd, 2) with 5 scripted records "ClVerdaMgr::ExportVerdaData
// 2 -> 5"; with nothing scripted it records "ClVerdaMgr::ExportVerdaData 2".
int32_t Call(const std::string& name, const std::string& arguments = {})
{
    int32_t answer = layer::NextAnswer(name, 0);
    layer::RecordCall(name + (arguments.empty() ? "" : " " + arguments) +
                      (answer ? " -> " + std::to_string(answer) : ""));
    return answer;
}

}  // namespace

int32_t ClVerdaMgr::Initiate()
{
    return Call("ClVerdaMgr::Initiate");
}
int32_t ClVerdaMgr::GetVerdaStartMode()
{
    // This is the only method here that takes an answer without recording the call.
    return layer::NextAnswer("ClVerdaMgr::GetVerdaStartMode", 0);
}
// The window pointer is not part of the record.
int32_t ClVerdaMgr::ExportVerdaData(CWnd*, int32_t flag)
{
    return Call("ClVerdaMgr::ExportVerdaData", std::to_string(flag));
}
void ClVerdaMgr::Release()
{
    // Release still consumes a scripted answer, even though it discards it.
    Call("ClVerdaMgr::Release");
}

int32_t ClSRKMgr::StartSRKBox()
{
    return Call("ClSRKMgr::StartSRKBox");
}
int32_t ClSRKMgr::EndSRKBox()
{
    return Call("ClSRKMgr::EndSRKBox");
}
int32_t ClSRKMgr::ChangeDispSRKBox()
{
    return Call("ClSRKMgr::ChangeDispSRKBox");
}
void ClSRKMgr::Release()
{
    Call("ClSRKMgr::Release");
}

int32_t ClPFCLMgr::Initiate()
{
    return Call("ClPFCLMgr::Initiate");
}
int32_t ClPFCLMgr::Terminate()
{
    return Call("ClPFCLMgr::Terminate");
}
void ClPFCLMgr::Release()
{
    Call("ClPFCLMgr::Release");
}

int32_t ClSFConfMgr::FuncIsEnabledByKikCd(const char* code)
{
    // A null code is recorded as empty, which leaves a trailing space.
    return Call("ClSFConfMgr::FuncIsEnabledByKikCd", code ? code : "");
}

int32_t ClSettingInheritor::TakeOverSupportInf()
{
    return Call("ClSettingInheritor::TakeOverSupportInf");
}
int32_t ClSettingInheritor::MergeChohyoIni(int32_t file, const char* versionSymbol, int32_t flag)
{
    // Arguments are joined by single spaces, so a null version symbol shows as two spaces: (3,
    // null, 1) gives "3  1".
    return Call(
        "ClSettingInheritor::MergeChohyoIni",
        std::to_string(file) + " " + (versionSymbol ? versionSymbol : "") + " " + std::to_string(flag));
}
int32_t ClSettingInheritor::UpdatePrnFiles(int32_t kind, const char* versionSymbol, int32_t flag)
{
    return Call(
        "ClSettingInheritor::UpdatePrnFiles",
        std::to_string(kind) + " " + (versionSymbol ? versionSymbol : "") + " " + std::to_string(flag));
}
int32_t ClSettingInheritor::TakeOverOnlineUpdateIni()
{
    return Call("ClSettingInheritor::TakeOverOnlineUpdateIni");
}

void ClCSBridgeHpr::Release()
{
    Call("ClCSBridgeHpr::Release");
}
