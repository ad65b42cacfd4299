// The start-up steps of the application object: the copy options, the
// preparation object, the monitor and placement of the main window, the
// splash, the data set opened at start, the tasks opened or restored, the
// damaged-data check, the trace lines and the banners.
#include "lgr_app.h"

#include <cstring>
#include <new>
#include <string>

#include <datahelpers/cmn_proc_hpr.h>
#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/sys_user.h>
#include <noticedesk/msg_mgr.h>
#include <remoteledger/ilgr_mgr.h>
#include <services/app_types.h>
#include <services/data_aux.h>
#include <services/uty_cmd_line.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <sharedground/save_mgr.h>
#include <sharedground/splash.h>
#include <sharedground/task_mgr.h>
#include <win32/clock.h>
#include <win32/crt.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/mbcs.h>
#include <win32/memory.h>
#include <win32/monitors.h>

#include "app_cmn.h"
#include "step_texts.h"
#include "uty_monitor_list.h"

namespace {

constexpr char kSource[] = "LgrApp";
constexpr int kOptionValueSize = 522;
constexpr size_t kShortestCopyValue = 4;
constexpr uint32_t kSplashWaitStep = 100;
constexpr uint32_t kSplashWaitLimit = 10000;
constexpr int32_t kStartAgainItem = 11;
constexpr int32_t kNoticeMessage = 10050;
constexpr int32_t kDamagedDataMessage = 10591;

// Whether the option "/F" (a start by the partner system) is on the command line.
bool StartedByPartner()
{
    char value[kOptionValueSize];
    ClUtyCmdLine commandLine;
    return commandLine.GetOption("/F", value, sizeof value) != 0;
}

// The B-mode value in the form ":first,second": each number as far as it
// reads, the second only when a comma follows the first directly; a number
// that cannot be read leaves itself and those after it 0.
void ReadBModeNumbers(const char* value, uint32_t numbers[2])
{
    if (value[0] != ':') return;
    char* end = nullptr;
    uint32_t first = crt::strtoul(value + 1, &end, 10);
    if (end == value + 1) return;
    numbers[0] = first;
    if (*end != ',') return;
    const char* secondStart = end + 1;
    uint32_t second = crt::strtoul(secondStart, &end, 10);
    if (end != secondStart) numbers[1] = second;
}

// Whether this program may run as a copy, asked of a temporary preparation
// object; false (with the message shown) when that object cannot be made.
bool AskCopyAllowed(int32_t* copy)
{
    auto* temporary = new (std::nothrow) ClAppCmn(1, 1);
    if (!temporary) {
        ClMsgMgr::DispMsg(HWND(), -1001);
        return false;
    }
    *copy = temporary->IsCopyAllowed();
    delete temporary;
    return true;
}

const StDATAINFO* SelectedDataSet()
{
    auto* dataSets = dynamic_cast<ClSetData*>(ClDataMgr::Inst(nullptr)->GetSetObject(kSetKindDataSets, 0));
    return dataSets ? dataSets->GetSelectedInfo() : nullptr;
}

}  // namespace

BOOL ClLgrApp::ParseSModeCommandLine(int32_t* copy, int32_t* first, int32_t* second)
{
    *copy = 0;
    m_nSModeNo = 0;
    if (StartedByPartner()) return TRUE;
    char value[kOptionValueSize];
    ClUtyCmdLine commandLine;
    if (!commandLine.GetOption(ClSModeOwnerMgr::GetSmodeCallCmdLineString(), value, sizeof value))
        return TRUE;
    // A value too short to hold two numbers is no copy option at all.
    if (std::strlen(value) < kShortestCopyValue) return TRUE;
    // The first character separates; the numbers follow, comma by comma.
    int32_t numbers[3] = {};
    numbers[0] = crt::atol(value + 1);
    if (const char* comma = std::strchr(value + 1, ',')) {
        const char* secondStart = comma + 1;
        numbers[1] = crt::atol(secondStart);
        if (const char* next = std::strchr(secondStart, ',')) numbers[2] = crt::atol(next + 1);
    }
    if (!AskCopyAllowed(copy)) return FALSE;
    if (*copy == 1) {
        *first = numbers[0];
        *second = numbers[1];
        m_nSModeNo = numbers[2];
    }
    return TRUE;
}

BOOL ClLgrApp::ParseBModeCommandLine(int32_t* copy, uint32_t* first, uint32_t* second)
{
    *copy = 0;
    if (StartedByPartner()) return TRUE;
    char value[kOptionValueSize];
    ClUtyCmdLine commandLine;
    if (!commandLine.GetOption(ClBModeOwnerMgr::GetBmodeCallCmdLineString(), value, sizeof value))
        return TRUE;
    if (std::strlen(value) < kShortestCopyValue) return TRUE;
    uint32_t numbers[2] = {};
    ReadBModeNumbers(value, numbers);
    if (!AskCopyAllowed(copy)) return FALSE;
    if (*copy == 1) {
        *first = numbers[0];
        *second = numbers[1];
    }
    return TRUE;
}

BOOL ClLgrApp::CreateAppCommon(int32_t sCopy, int32_t bCopy)
{
    m_pAppCmn = new (std::nothrow) ClAppCmn(1, 1);
    if (!m_pAppCmn) {
        ClMsgMgr::DispMsg(HWND(), -1001);
        return FALSE;
    }
    return m_pAppCmn->Prepare(-1, sCopy, bCopy, m_nSModeNo) == 0;
}

namespace {

// The saved window placement ("ADX00000"); zeros when it cannot be read.
WINDOWPLACEMENT SavedPlacement(bool* read)
{
    WINDOWPLACEMENT placement{};
    int32_t result = ClSaveMgr::GetSaveData(1, "ADX00000", &placement, sizeof placement, nullptr);
    if (read) *read = result == 0;
    return placement;
}

bool TopCornerOnWorkArea(const ClUtyMonitorList& monitors, const RECT& r)
{
    return monitors.IsOnWorkArea(r.left, r.top, 0) || monitors.IsOnWorkArea(r.right, r.top, 1);
}

}  // namespace

HMONITOR ClLgrApp::GetPlacementMonitor()
{
    WINDOWPLACEMENT placement = SavedPlacement(nullptr);
    ClUtyMonitorList monitors;
    if (TopCornerOnWorkArea(monitors, placement.rcNormalPosition))
        return monitors.MonitorFromRect(&placement.rcNormalPosition, 1, nullptr, nullptr);
    return monitors.GetFirstMonitor();
}

void ClLgrApp::RestoreWindowPlacement(CWnd* frame)
{
    StRYKINFO environment{};
    ClSysUser user;
    if (user.GetUserEnv(&environment) != 0 || environment.WndStatusSave == 0) return;
    bool read = false;
    WINDOWPLACEMENT placement = SavedPlacement(&read);
    ClUtyMonitorList monitors;
    if (!read || !TopCornerOnWorkArea(monitors, placement.rcNormalPosition)) return;
    UINT saved = placement.showCmd;
    placement.showCmd = SW_HIDE;
    SetWindowPlacement(frame->m_hWnd, &placement);
    // A minimised frame comes back normal, and so does one saved with a show
    // command that would leave it invisible (a hidden copy saves 0).
    m_nCmdShow =
        (saved == SW_SHOWNORMAL || saved == SW_SHOWMAXIMIZED) ? static_cast<int>(saved) : SW_SHOWNORMAL;
}

void ClLgrApp::ShowSplash(ClSplash** splash)
{
    std::string folder = ClFileMgr::GetAppFolderPath(9);
    auto withFallback = [&folder](const char* name) {
        std::string path = folder + name;
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? path : folder + "Splash.bmp";
    };
    int32_t subType = ClSysEnvMgr::GetAppPackageSubType();
    std::string bitmap;
    if (subType == 0 || subType == 1)
        bitmap = withFallback("Splash_lan.bmp");
    else if (ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClSysEnvMgr::GetLedgoraclinicMode() == 1)
        bitmap = withFallback("Splash_Qvl.bmp");
    else
        bitmap = folder + "Splash.bmp";
    std::string event = layer::FormatToString("WndCreated%s", ClSysEnvMgr::GetAppVerSymbol()).value_or("");
    new ClSplash(bitmap.c_str(), ClSysEnvMgr::GetAppPackageName(), 0, 1, splash, event.c_str(),
                 m_hMainMonitor);
    // The splash window is waited for, checking every 100 ms, at most 10 s;
    // then start-up goes on with or without it.
    for (uint32_t waited = 0; *splash && !(*splash)->m_pMainWnd && waited < kSplashWaitLimit;
         waited += kSplashWaitStep)
        Sleep(kSplashWaitStep);
    if (*splash && (*splash)->m_pMainWnd) BringWindowForward((*splash)->m_pMainWnd->m_hWnd);
}

void ClLgrApp::SelectStartData()
{
    if (start_.sCopy == 1) {
        ClDataMgr::ChangeData(start_.sFirst, start_.sSecond, 1, 1);
        return;
    }
    if (start_.bCopy == 1) {
        m_bStartedAsBModeCopy = 1;
        return;
    }
    if (ClVerdaMgr::GetVerdaStartMode() == 1) return;
    const StDATAINFO* selected = SelectedDataSet();
    if (!selected) return;
    ClUtyDataAux aux;
    int32_t offset = 0, length = 0;
    aux.GetItemPos(kStartAgainItem, &offset, &length);
    uint8_t item[4] = {};
    aux.ReadArea(selected, offset, length, item);
    if (item[0] == 0) return;
    int32_t number = ClSysEnvMgr::GetAppDBType() == 1 ? -1 : selected->selectionFirstNo;
    ClDataMgr::ChangeData(number, -1, 1, 1);
}

void ClLgrApp::OpenStartupTask()
{
    ClCmnProcHpr helper;
    if (helper.CheckDepreciationOption(SelectedDataSet()) > 0) ClTaskMgr::CreateTask(3, 6, nullptr, 0, 0);
}

void ClLgrApp::MarkStartData()
{
    const StDATAINFO* selected = SelectedDataSet();
    if (!selected) return;
    StDATAINFO record = *selected;
    ClCmnProcHpr helper;
    if (helper.MarkDataFlag7(&record) != 1) return;
    CWnd* client = m_pMainWnd ? m_pMainWnd->GetWindow(GW_CHILD) : nullptr;
    ClMsgMgr::DispMsg(client ? client->m_hWnd : HWND(), kNoticeMessage);
}

void ClLgrApp::CheckDamagedData()
{
    std::vector<StCRUSHKSHINFO*> damaged;
    int32_t result = ClDataMgr::CheckCrushed(&damaged, 0, 0);
    if (result == 0 && !damaged.empty()) {
        std::string text;
        for (const StCRUSHKSHINFO* record : damaged) {
            const char* name = record->name[0] ? record->name : record->shortName;
            text = layer::FormatToString("%s\n%04d-%04d：%s", text.c_str(), record->number1, record->number2,
                                         name)
                       .value_or(text);
        }
        CWnd* client = m_pMainWnd ? m_pMainWnd->GetWindow(GW_CHILD) : nullptr;
        ClMsgMgr::DispMsg(client ? client->m_hWnd : HWND(), kDamagedDataMessage, "FirstVariableArgument",
                          text.c_str());
    } else if (result != 0) {
        ClMsgMgr::SetLastError(result, kSource, __LINE__);
    }
    for (StCRUSHKSHINFO* record : damaged) CoTaskMemFree(record);
}

void ClLgrApp::RestoreTasks()
{
    StRYKINFO environment{};
    ClSysUser user;
    user.GetUserEnv(&environment);
    ClTaskMgr::LoadTasks(environment.WndStatusSave == 0 ? 1 : 0);
}

void ClLgrApp::StartImageRemover()
{
    if (ClSysEnvMgr::GetSMode() == 0 || ClSysEnvMgr::GetBMode() == 0) return;
    if (ClSysEnvMgr::GetAppType() != kAppTypeClinic || *ClSysEnvMgr::GetILgrMemberCd() != '\0')
        ClShohyoViewerMgr::StartImageRemover();
}

void ClLgrApp::WriteBanner(const char* text)
{
    ClLogMgr::Output(0, kBannerFormat, "FirstVariableArgument", text);
}

void BringWindowForward(HWND hwnd)
{
    if (!::IsWindow(hwnd)) return;
    DWORD foreground = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD own = GetCurrentThreadId();
    if (foreground == 0 || own == 0) return;
    if (!AttachThreadInput(own, foreground, TRUE)) return;
    BringWindowToTop(hwnd);
    AttachThreadInput(own, foreground, FALSE);
}
