// The application object: the order of start-up and each of its steps up
// to the message loop (the copy options, the placement, the splash and the
// steps around the tasks in lgr_app_startup.cpp), the message loop and the
// order of shut-down.
#include "lgr_app.h"

#include <new>
#include <optional>

#include <chartpane/graph.h>
#include <cloudkeep/kivo_component.h>
#include <folderwarden/log_mgr.h>
#include <mfc/menu.h>
#include <noticedesk/msg_mgr.h>
#include <presswarden/prn_mgr.h>
#include <remoteledger/ilgr_mgr.h>
#include <services/app_types.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/initiator.h>
#include <sharedground/look_mgr.h>
#include <sharedground/splash.h>
#include <sharedground/task_mgr.h>
#include <tablewarden/db_mgr.h>
#include <tablewarden/row_accessor_component.h>
#include <win32/accelerator.h>
#include <win32/com_init.h>
#include <win32/file.h>
#include <win32/menu.h>

#include "app_cmn.h"
#include "back_ground.h"
#include "command_road.h"
#include "main_frame.h"
#include "resource.h"
#include "service_login.h"
#include "task_tables.h"

namespace {

// Names the source, together with __LINE__, whenever this file records an error through
// ClMsgMgr::SetLastError.
constexpr char kSource[] = "LgrApp";
// Posted to the frame at the end of InitInstance, only when B mode is 0, with start_.bFirst as its
// lParam.
constexpr UINT UM_BMODESTART = 26055;
// An answer of ClLookMgr::Initiate that CheckUpdateAndShowNotices accepts as readily as 0.
constexpr int32_t kLookAlreadyInitiated = 1025;
// The answer of ExecuteBeforeMakeMainFrame on which PrepareMainFrame runs the update check and
// then tries the step again.
constexpr int32_t kUpdateRequired = 3011;
// The exit status of a start that failed, so that whoever started the
// program can tell it from a run that ended normally.
constexpr int kExitStartFailed = 1;
// The exit status of a program that ended after an unexpected error.
constexpr int kExitUnexpectedError = 1;
// The box EndOnUnexpectedError shows, titled with the package name without its version.
constexpr const char* kUnexpectedError = "予期せぬエラーが発生しました。\nプログラムを終了します。";
// Shown by ExitInstance when the Verda export fails in Verda start mode 1; the shut-down still
// goes on.
constexpr const char* kVerdaExportFailed =
    "終了処理時に問題が発生しました。\nデータが正しく保存されなかった可能性があります。\n"
    "ヴェルダ用の一時データをシステムに残して終了します。";

// Releases the splash on every path out of start-up once it exists.
class SplashHolder {
public:
    // An early return from InitInstance after the holder is made still releases the splash here.
    ~SplashHolder() { Release(); }
    // ShowSplash and RunStepBeforeMainFrame get this address, so whatever they store there is what
    // the holder later releases.
    ClSplash** Address() { return &splash_; }
    // Safe to call twice: the pointer is cleared, so the destructor does nothing after
    // InitInstance's own call.
    void Release()
    {
        if (splash_) splash_->Release();
        splash_ = nullptr;
    }

private:
    ClSplash* splash_ = nullptr;
};

}  // namespace

ClLgrApp::ClLgrApp()
{
    // These two commands are mapped to empty handlers, so they are taken and nothing happens.
    MapCommand(57600, [] {});
    MapCommand(57601, [] {});
    // Both ranges pass whether start-up is still running, so a task opened from a command knows
    // it.
    MapCommandRange(kFirstManagerCommandId, kLastManagerCommandId,
                    [this](UINT id) { OpenTaskByCommandId(id); });
    MapCommandRange(kFirstTaskId, kLastTaskId, [this](UINT id) { OpenTaskByTaskId(id); });
}

ClLgrApp::~ClLgrApp() = default;

void ClLgrApp::OpenTaskByTaskId(UINT id)
{
    ::OpenTaskByTaskId(id, m_bStartingUp == 1);
}

void ClLgrApp::OpenTaskByCommandId(UINT id)
{
    ::OpenTaskByCommandId(id, m_bStartingUp == 1);
}

// Each failing step ends through EndStartUp, which answers FALSE so that Run never starts. Copy
// options come first, because CreateAppCommon needs sCopy, bCopy and the m_nSModeNo the parse
// sets.
BOOL ClLgrApp::InitInstance()
{
    InitFrameworkAndCom();
    if (!ReadCopyOptions()) return EndStartUp(StartEnd::Failed);
    if (!CreateAppCommon(start_.sCopy, start_.bCopy)) return EndStartUp(StartEnd::Failed);
    // The monitor is chosen before the splash exists, and ShowSplash places the splash on it.
    m_hMainMonitor = GetPlacementMonitor();
    InitAppManagers();
    TakeOverUpgrade();
    if (std::optional<StartEnd> end = CheckUpdateAndShowNotices()) return EndStartUp(*end);
    if (!LoadDefinitionFiles()) return EndStartUp(StartEnd::Failed);
    // Loaded only when not already loaded; ExitInstance saves them only when loaded.
    if (ClSysEnvMgr::GetILgrSettingInfoLoaded() == 0) LoadServiceLoginSettings();

    SplashHolder splash;
    // With B mode 0 there is no splash, and ShowMainFrame keeps the frame hidden as well.
    if (ClSysEnvMgr::GetBMode() != 0) ShowSplash(splash.Address());
    LoadMenuAndLibraries();
    if (std::optional<StartEnd> end = RunStepBeforeMainFrame(splash.Address())) return EndStartUp(*end);
    ClSysEnvMgr::SetAgriEnable(ClSFConfMgr::FuncIsEnabledByKikCd("AGRIENABLE"), 0);
    // From here to the reset below, the command handlers pass true, while the data is selected and
    // the start tasks open.
    m_bStartingUp = 1;

    SelectStartData();
    if (!CreateMainFrame()) return EndStartUp(StartEnd::Failed);
    // Released once the frame exists and before it is shown.
    splash.Release();
    ShowMainFrame();
    OpenStartTasks();
    m_bStartingUp = 0;

    StartCopyManagers();
    WriteBanner("起動完了");
    ClLogMgr::SetLogMode(1);
    // The message is posted, so the frame handles it only once Run's loop starts.
    if (ClSysEnvMgr::GetBMode() == 0)
        m_pMainWnd->PostMessage(UM_BMODESTART, 0, static_cast<LPARAM>(start_.bFirst));
    TraceUserEnvironment();
    TraceVersion();
    return TRUE;
}

void ClLgrApp::InitFrameworkAndCom()
{
    AfxEnableControlContainer();
    AfxDaoInit();
    SetRegistryKey("Zamuro");
    // Matched by CoUninitialize near the end of ExitInstance.
    CoInitialize(nullptr);
    // The in-house components an installation registers.
    layer::RegisterRowAccessorComponent();
    layer::InstallKivoDataBank();
}

BOOL ClLgrApp::ReadCopyOptions()
{
    // Each mode's managers are initiated before its command line is parsed, since the parse asks
    // the owner manager for its option string.
    ClSModeOwnerMgr::Initiate();
    ClSModeChildMgr::Initiate();
    if (!ParseSModeCommandLine(&start_.sCopy, &start_.sFirst, &start_.sSecond)) return FALSE;
    ClBModeOwnerMgr::Initiate();
    ClBModeChildMgr::Initiate();
    if (!ParseBModeCommandLine(&start_.bCopy, &start_.bFirst, &start_.bSecond)) return FALSE;
    // A B-mode copy whose second number is 1 is told "Lgr Interrupted." and goes on with that
    // number cleared to 0.
    if (start_.bCopy == 1 && start_.bSecond == 1) {
        AfxMessageBox("Lgr Interrupted.", MB_OK);
        start_.bSecond = 0;
    }
    return TRUE;
}

void ClLgrApp::InitAppManagers()
{
    ClLgrAppMgr::Init(0);
    ClVerdaMgr::Initiate();
    ClSysEnvMgr::ChangeAppJetMngDB(0);
}

void ClLgrApp::TakeOverUpgrade()
{
    // Only the clinic type reads an upgrade record, filling start_.viaOnlineUpdate and
    // start_.upgradePath for later steps.
    if (ClSysEnvMgr::GetAppType() == kAppTypeClinic) {
        char oldSymbol[16] = {};
        if (ReadUpgradeInfo(oldSymbol, &start_.viaOnlineUpdate, start_.upgradePath))
            TakeOverSettingsFile(oldSymbol);
    } else {
        ClSettingInheritor inheritor;
        inheritor.TakeOverOnlineUpdateIni();
    }
    ClILgrMgr::Init();
    ClILgrMgr::SetLgrSymbol(ClSysEnvMgr::GetAppVerSymbol());
}

std::optional<ClLgrApp::StartEnd> ClLgrApp::CheckUpdateAndShowNotices()
{
    // The first start after an upgrade through the online update: that
    // update has just been applied.
    if (start_.viaOnlineUpdate) return std::nullopt;
    // The look manager lives only for the update check and is terminated before the notices.
    int32_t look = ClLookMgr::Initiate();
    if (look != 0 && look != kLookAlreadyInitiated) {
        ClMsgMgr::DispFatalErrorMsg(look, -1, nullptr);
        ClMsgMgr::SetLastError(look, kSource, __LINE__);
        return StartEnd::Failed;
    }
    BOOL exitRequest = FALSE;
    // TRUE: an installer or updater was started, so the start ends as chosen and keeps exit status
    // 0.
    if (CheckOnlineUpdate(0, &exitRequest)) {
        ClLookMgr::Terminate();
        return StartEnd::Chosen;
    }
    if (exitRequest) return EndAskedByUpdate();
    ClLookMgr::Terminate();
    // A failure to show the notices is only recorded (-1000); the start goes on.
    if (!ShowNoticeInfo()) ClMsgMgr::SetLastError(-1000, kSource, __LINE__);
    return std::nullopt;
}

BOOL ClLgrApp::LoadDefinitionFiles()
{
    // Other types read no definition files; only the operation-log hiding is set.
    if (ClSysEnvMgr::GetAppType() != kAppTypeClinic) {
        ClSysEnvMgr::SetOperationLogHiding(0, 0);
        return TRUE;
    }
    // Backup first, then operation log; the first non-zero result is recorded, shown and fails the
    // start.
    for (int32_t (*load)() : {&ClSysEnvMgr::LoadUseBackupDefFile, &ClSysEnvMgr::LoadUseOperationLogDefFile}) {
        if (int32_t result = load(); result != 0) {
            ClMsgMgr::SetLastError(result, kSource, __LINE__);
            ClMsgMgr::DispFatalErrorMsg(result, -1, nullptr);
            return FALSE;
        }
    }
    return TRUE;
}

void ClLgrApp::LoadMenuAndLibraries()
{
    // Menu and accelerators come from the same resource; ExitInstance destroys both.
    m_hMainMenu = LoadMenuA(AfxGetResourceHandle(), kMenuResource);
    m_hMainAccel = LoadAcceleratorsA(AfxGetResourceHandle(), kMenuResource);
    // Members of the application object are passed because the libraries keep the addresses for
    // the program's lifetime.
    InitCGraphDLL(&graphMember_);
    InitClPrnMgrDLL(&printMember_, static_cast<int32_t>(kFrameResource));
    ClTaskMgr::SetTCBGrp(TaskTables());
}

std::optional<ClLgrApp::StartEnd> ClLgrApp::RunStepBeforeMainFrame(ClSplash** splash)
{
    ClInitiator::AttachSplashWnd(splash);
    ClInitiator::SetViaOnlineUpdate(start_.viaOnlineUpdate);
    std::optional<StartEnd> end = PrepareMainFrame();
    // The upgrade record is done with, whether the start goes on or not.
    if (*start_.upgradePath) DeleteFileA(start_.upgradePath);
    return end;
}

std::optional<ClLgrApp::StartEnd> ClLgrApp::PrepareMainFrame()
{
    int32_t result = ClInitiator::ExecuteBeforeMakeMainFrame(0);
    // E.g. 3011 then 0: one update check with mode 1 and the start goes on; any other non-zero
    // answer fails it.
    while (result == kUpdateRequired) {
        BOOL exitRequest = FALSE;
        if (CheckOnlineUpdate(1, &exitRequest)) return StartEnd::Chosen;
        if (exitRequest) return EndAskedByUpdate();
        result = ClInitiator::ExecuteBeforeMakeMainFrame(0);
    }
    if (result != 0) return StartEnd::Failed;
    return std::nullopt;
}

BOOL ClLgrApp::CreateMainFrame()
{
    auto* frame = new (std::nothrow) ClMainFrame;
    if (!frame) {
        ClMsgMgr::DispMsg(HWND(), -1001);
        return FALSE;
    }
    // Set before LoadFrame, so the frame is the main window while it is being made.
    m_pMainWnd = frame;
    // A frame that cannot be made is gone with its window, m_pMainWnd cleared.
    if (!frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        return FALSE;
    // The frame's first child window gets the background; without one there is none, and
    // ExitInstance skips it.
    if (HWND client = ::GetWindow(frame->m_hWnd, GW_CHILD)) {
        m_pBackGround = new (std::nothrow) ClBackGround;
        if (!m_pBackGround) {
            ClMsgMgr::DispMsg(HWND(), -1001);
            return FALSE;
        }
        m_pBackGround->SubclassWindow(client);
        ClLookMgr::AttachBackGroundWnd(m_pBackGround);
    }
    // Only 0 from the step after the frame counts as success.
    return ClInitiator::ExecuteAfterMakeMainFrame() == 0;
}

void ClLgrApp::ShowMainFrame()
{
    RestoreWindowPlacement(m_pMainWnd);
    // m_nCmdShow may have been replaced by RestoreWindowPlacement just before.
    m_pMainWnd->ShowWindow(ClSysEnvMgr::GetBMode() == 0 ? SW_HIDE : m_nCmdShow);
    BringWindowForward(m_pMainWnd->m_hWnd);
    m_pMainWnd->UpdateWindow();
}

void ClLgrApp::OpenStartTasks()
{
    // While the tasks are restored the frame can be neither closed nor minimised.
    CWnd* frame = m_pMainWnd;
    CMenu* systemMenu = frame->GetSystemMenu(FALSE);
    systemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    frame->ModifyStyle(WS_MINIMIZEBOX, 0);
    RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    int32_t restoreAnswer = ClInitiator::ShowRestoreWnd();
    // The minimise box returns as soon as the restore window is answered; the close item stays
    // grey until all the start tasks are open.
    frame->ModifyStyle(0, WS_MINIMIZEBOX);
    RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);

    OpenStartupTask();
    MarkStartData();
    // Only a start that is no copy, and not in Verda start mode 1, checks for damaged data.
    if (start_.sCopy == 0 && start_.bCopy == 0 && ClVerdaMgr::GetVerdaStartMode() != 1) CheckDamagedData();
    // Tasks are restored only when the restore window answered 0 and both modes are non-zero.
    if (restoreAnswer == 0 && ClSysEnvMgr::GetSMode() != 0 && ClSysEnvMgr::GetBMode() != 0) RestoreTasks();
    systemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}

void ClLgrApp::StartCopyManagers()
{
    // The SRK box runs only when B mode is non-zero; each child manager starts only when its mode
    // is 0.
    if (ClSysEnvMgr::GetBMode() != 0) ClSRKMgr::StartSRKBox();
    ClPFCLMgr::Initiate();
    if (ClSysEnvMgr::GetSMode() == 0) ClSModeChildMgr::Start();
    if (ClSysEnvMgr::GetBMode() == 0) ClBModeChildMgr::Start();
}

BOOL ClLgrApp::EndStartUp(StartEnd end)
{
    // A chosen end leaves quitCode_ as it is, so the framework's 0 stands.
    if (end == StartEnd::Failed) quitCode_ = kExitStartFailed;
    return FALSE;
}

ClLgrApp::StartEnd ClLgrApp::EndAskedByUpdate() const
{
    // updateStartFailed_ belongs to the last update check, so this must run right after it.
    return updateStartFailed_ ? StartEnd::Failed : StartEnd::Chosen;
}

int ClLgrApp::Run()
{
    MSG msg;
    for (;;) {
        // Worked out before dispatch so the catch knows whether the message that threw was a
        // pending close.
        bool fatalClose = false;
        try {
            if (!::GetMessageA(&msg, HWND(), 0, 0)) break;
            fatalClose = IsPendingFatalClose(msg);
            if (!PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // Once the last of them is handled, a close the user refused
            // leaves none pending: a later close of the frame is the user's.
            if (fatalClose) --pendingFatalCloses_;
        } catch (...) {
            // A close an escape asked for threw in its turn (its exit
            // question too): asking again would repeat it for ever, so the
            // loop ends and ExitInstance runs. An escape from any other
            // message, even one queued before that close, is told and asks
            // for a close of its own.
            if (fatalClose) break;
            // Without a main window nothing is marked pending, and no close is posted.
            if (m_pMainWnd) {
                fatalCloseFrame_ = m_pMainWnd->m_hWnd;
                ++pendingFatalCloses_;
            }
            EndOnUnexpectedError(m_pMainWnd);
        }
    }
    // Once an unexpected error has been shown, the status is 1 whatever ends the loop; otherwise
    // WM_QUIT's wParam.
    quitCode_ = endedOnUnexpectedError_ ? kExitUnexpectedError : static_cast<int>(msg.wParam);
    exitInstanceCalled_ = true;
    return ExitInstance();
}

bool ClLgrApp::IsPendingFatalClose(const MSG& msg) const
{
    // E.g. after one escape the count is 1; a WM_CLOSE to that frame matches, a WM_CLOSE to any
    // other window does not.
    return pendingFatalCloses_ > 0 && msg.message == WM_CLOSE && msg.hwnd == fatalCloseFrame_;
}

void ClLgrApp::EndOnUnexpectedError(CWnd* mainWindow)
{
    // Set first, so the exit status is 1 even if the steps after it throw.
    endedOnUnexpectedError_ = true;
    if (mainWindow) mainWindow->EnableWindow(TRUE);
    ::MessageBoxA(HWND(), kUnexpectedError, ClSysEnvMgr::GetAppPackageNameVersionLess(),
                  MB_SETFOREGROUND | MB_ICONWARNING);
    ClTaskMgr::DeleteAllTasks(0, 0, 0);
    // Posted rather than sent, so the close comes back through Run, where IsPendingFatalClose
    // recognises it.
    if (mainWindow) mainWindow->PostMessage(WM_CLOSE);
}

int ClLgrApp::ExitInstance()
{
    // A B-mode child reports all-zero progress before its managers are released.
    if (ClSysEnvMgr::GetBMode() == 0) ClBModeChildMgr::SetAndNotifyProgress(0, nullptr, 0, 0, 0, 0, 0);
    ClSModeOwnerMgr::EndProcessing();
    ClSModeOwnerMgr::Release();
    ClSModeChildMgr::Release();
    ClBModeOwnerMgr::EndProcessing();
    ClBModeOwnerMgr::Release();
    ClBModeChildMgr::Release();
    ClPFCLMgr::Terminate();
    ClPFCLMgr::Release();
    ClImageViewerMgr::Release();
    ClSRKMgr::EndSRKBox();
    // Saved only when loaded, matching InitInstance.
    if (ClSysEnvMgr::GetILgrSettingInfoLoaded()) SaveServiceLoginSettings();
    if (ClVerdaMgr::GetVerdaStartMode() == 1 && ClVerdaMgr::ExportVerdaData(m_pBackGround, 0) != 0)
        ::MessageBoxA(HWND(), kVerdaExportFailed, ClSysEnvMgr::GetAppPackageNameVersionLess(),
                      MB_ICONWARNING);
    ClVerdaMgr::Release();
    ClSRKMgr::Release();
    if (m_hMainMenu) DestroyMenu(m_hMainMenu);
    if (m_hMainAccel) DestroyAcceleratorTable(m_hMainAccel);
    m_hMainMenu = HMENU();
    m_hMainAccel = HACCEL();
    // Undone in the reverse order of CreateMainFrame: detached, unsubclassed, then deleted.
    if (m_pBackGround) {
        ClLookMgr::DetachBackGroundWnd(m_pBackGround);
        m_pBackGround->Unsubclass();
        delete m_pBackGround;
        m_pBackGround = nullptr;
    }
    // The direct-menu library is loaded only for these two calls and freed straight after.
    ClDMenuMgr::Load_DirectMenuDLL();
    ClDMenuMgr::SetDMenu_ClearAlarmDate(0);
    ClDMenuMgr::OutputDxToolStatesLog();
    ClDMenuMgr::Free_DirectMenuDLL();
    // Four zeroed strings, filled by the data manager, handed to the operation log before it
    // terminates.
    char dataInfo[4][256] = {};
    ClDataMgr::GetKaikeiDataInfo(dataInfo);
    ClOperationLogMgr::TermForChangeData(dataInfo, -1);
    ClOperationLogMgr::Term();
    ClOperationLogMgr::Release();
    // Written while the log manager is still alive; with both modes non-zero the banner is written
    // twice, with both 0 not at all.
    if (ClSysEnvMgr::GetSMode() != 0) WriteBanner("終了");
    if (ClSysEnvMgr::GetBMode() != 0) WriteBanner("終了");
    ClTerminator::Execute();
    ClTerminator::Release();
    ClDBMgr::Release();
    ClInitiator::Release();
    ClPrnMgr::Release();
    ClPrnLogMgr::Release();
    ClLgrAppMgr::Term();
    ClLgrAppMgr::Release();
    StartImageRemover();
    ClMsgMgr::Release();
    ClSysEnvMgr::Terminate();
    ClSysEnvMgr::Release();
    ClLogMgr::Release();
    ClCSBridgeHpr::Release();
    ClShohyoViewerMgr::Release();
    ClILgrMgr::Release();
    CoUninitialize();
    AfxDaoTerm();
    // Null when the start failed before CreateAppCommon, or the object could not be made; its
    // instance objects are closed before the delete.
    if (m_pAppCmn) {
        m_pAppCmn->CloseInstanceObjects();
        delete m_pAppCmn;
        m_pAppCmn = nullptr;
    }
    return CWinApp::ExitInstance();
}
