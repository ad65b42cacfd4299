// The road every link component follows: its frame, its shared steps, the
// rule of the conditions dialog's answer, and its end.
#include <linkframework/link_run.h>

#include <string>

#include <bridgeport/lgr_connect.h>
#include <datahelpers/demo_books_line.h>
#include <folderwarden/file_mgr.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/uty_db_hpr.h>
#include <linkframework/core_objects.h>
#include <linkframework/indicator.h>
#include <linkframework/output_path.h>
#include <linkframework/program_level.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <win32/directory.h>
#include <win32/mbcs.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/window.h>

namespace {

// Initiate's answer when no user is logged in to the accounting data; any
// other refusal means that the management database could not be read.
constexpr int32_t kConnectNoUser = ledgerheart::kNotReady;
// Initiate's answer when nothing stands where the books should be.
constexpr int32_t kConnectNoBooks = ledgerheart::kEndOfData;
// The application folder that is the data folder itself.
constexpr int32_t kDataFolder = 10;
constexpr char kCallerPathTooLongText[] = "データの出力先が長すぎます。\n\nアプリケーションを終了します。";
constexpr char kNoUserText[] =
    "会計データにログインしている利用者が決まっていません。\n\nアプリケーションを終了します。";

// The program's own name, as the user started it ("corptaxbridge").
// Names the program and the folder it looked in, and how books are made:
// the first thing a newcomer without books meets.
std::string NoBooksText(const char* program)
{
    return "会計データが見つかりません。\n「" + std::string(program) +
           "」は次のフォルダーで会計データを探しました。\n" + ClFileMgr::GetAppFolderPath(kDataFolder) +
           "\n\n会計データのフォルダーを環境変数 LEDGORA_DATA で指定してください。\n"
           "デモの会計データは ledgora-demodata で作れます。\n"
           "例: " +
           DemoBooksCommandLine() + "\n\nアプリケーションを終了します。";
}

}  // namespace

ClLinkApp::ClLinkApp(const StComponentRow& row) : CWinApp(row.caption), row_(row)
{
    commandLine.functionId = row.functionIdAlone;
}

BOOL ClLinkApp::InitInstance()
{
    try {
        if (!RunRoad()) return FALSE;
    } catch (int) {
        // The decimal type's overflow, or an amount past 64 bits thrown the
        // same way, wherever in the run it happened: no file was replaced.
        FailRun(HWND());
        return FALSE;
    }
    return CWinApp::InitInstance();
}

int32_t ClLinkApp::ConditionsStatus(const StComponentRow& row, int answer)
{
    // The answers the dialog names and their statuses; any other answer is
    // an end without the execute.
    struct StAnswerStatus {
        int answer;
        int32_t status;
    };
    const StAnswerStatus rule[] = {{row.conditionsExecuted, 0}, {row.conditionsCancelled, 1}, {-1, 2}};
    for (const StAnswerStatus& end : rule)
        if (answer == end.answer) return end.status;
    return 1;
}

BOOL ClLinkApp::ConditionsExecuted(int answer)
{
    int32_t status = ConditionsStatus(row_, answer);
    if (status == 0) return TRUE;
    completionStatus = status;
    return FALSE;
}

BOOL ClLinkApp::OpenRoad()
{
    AfxEnableControlContainer();
    if (!Connect()) return FALSE;
    if (row_.readsCommandLine) ReadCommandLine();
    EnterProgramFolder();
    if (!CheckProgramLevel(1)) {
        completionStatus = 2;
        return FALSE;
    }
    if (!LinkToSystem()) return FALSE;
    // The caller's path is fixed: one that cannot be written whole ends the
    // run here, as the user could only cancel the conditions.
    if (commandLine.startedByCaller && !OutputPathFits(commandLine.presetPath)) {
        FailRun(commandLine.callerWindow, kCallerPathTooLongText);
        return FALSE;
    }
    return TRUE;
}

BOOL ClLinkApp::Connect()
{
    ClLgrConnect* connection = ClLgrConnect::Inst();
    connection->caption = row_.caption;
    connection->SetAppType(kLinkApplicationType);
    connection->SetUseDataType(row_.useDataType);
    int32_t result = connection->Initiate();
    if (result == 0) return TRUE;
    // A caller waits for the end of every run it started: the command line
    // is read here too, so that the end reaches it, and the user learns why.
    if (row_.readsCommandLine) ReadCommandLine();
    if (result == kConnectNoBooks)
        FailRun(commandLine.callerWindow, NoBooksText(m_pszExeName).c_str());
    else
        FailRun(commandLine.callerWindow, result == kConnectNoUser ? kNoUserText : kManagementUnreadableText);
    return FALSE;
}

void ClLinkApp::ReadCommandLine()
{
    ParseLinkCommandLine(m_lpCmdLine, commandLine);
    if (!commandLine.startedByCaller) return;
    // A window field of 0 or one that is not a number has no window object:
    // the run goes on as with a caller whose window has gone, every call on
    // it failing in the window layer.
    callerWindowObject = CWnd::FromHandle(commandLine.callerWindow);
    EnableWindow(commandLine.callerWindow, FALSE);
    ClLgrConnect::Inst()->callerWindow = commandLine.callerWindow;
}

void ClLinkApp::EnterProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(HMODULE(), path, MAX_PATH);
    if (char* slash = _mbsrchr(path, '\\')) slash[1] = '\0';
    SetCurrentDirectoryA(path);
}

int ClLinkApp::CheckProgramLevel(int showMessage)
{
    return ::CheckProgramLevel(row_.programLevelKey, row_.programLevelDefault, showMessage,
                               commandLine.callerWindow);
}

BOOL ClLinkApp::LinkToSystem()
{
    int32_t linked = ClLgrConnect::Inst()->ExpSysLink();
    if (linked == 0) return TRUE;
    completionStatus = linked == 1 ? 1 : 2;
    return FALSE;
}

BOOL ClLinkApp::StopIfRequested()
{
    if (!layer::StopRequested()) return FALSE;
    completionStatus = 2;
    return TRUE;
}

ClLinkApp::Selected ClLinkApp::ReadSelectedDataSet(StDATAINFO& record)
{
    record = StDATAINFO{};
    if (dataSet == nullptr) dataSet = core::DataSetList();
    char userId[65] = {};
    int32_t first = 0, second = 0;
    ClSysUser* user = ClDataMgr::Inst(nullptr)->GetSysUserObject();
    bool read = user->GetCurUserID(userId) == ledgerheart::kOk &&
                user->GetSelectedNo(userId, &first, &second) == ledgerheart::kOk && dataSet != nullptr;
    uint32_t cursor = 0;
    read = read && dataSet->GetDatCursor(&cursor) == ledgerheart::kOk;
    bool found = false;
    if (read) {
        int32_t walked = dataSet->ReadyDat(cursor, 0);
        for (StDATAINFO next{}; walked == ledgerheart::kOk; next = StDATAINFO{}) {
            walked = dataSet->WalkDat(&next, cursor);
            if (walked == ledgerheart::kOk && !found && next.dataNo == second) {
                record = next;
                found = true;
            }
        }
        dataSet->ReleaseDatCursor(cursor);
        read = walked == ledgerheart::kEndOfData;
    }
    if (!read) {
        record = StDATAINFO{};
        FailRun(commandLine.callerWindow, kManagementUnreadableText);
        return Selected::Unreadable;
    }
    return found ? Selected::Found : Selected::None;
}

BOOL ClLinkApp::ReadConditionsGiven(StConditionsGiven& given, const StDATAINFO& selected)
{
    StSettingsKey& key = given.key;
    key.row = &row_;
    ClSysUser* user = ClDataMgr::Inst(nullptr)->GetSysUserObject();
    if (user->GetCurUserID(key.userId) != ledgerheart::kOk ||
        user->GetSelectedNo(key.userId, &key.firstSelectedNo, &key.secondSelectedNo) != ledgerheart::kOk) {
        FailRun(commandLine.callerWindow, kManagementUnreadableText);
        return FALSE;
    }
    const StDATAINFO* current = dataSet != nullptr ? dataSet->GetSelectedInfo() : nullptr;
    ClUtyDBHpr::Inst()->MakeIDStr(current != nullptr ? current->dataId : selected.dataId, key.dataIdText);
    given.pastResults = selected.introMonth == kPastResultsMonth ? 1 : 0;
    if (commandLine.startedByCaller) given.presetPath = commandLine.presetPath;
    given.periodStart = selected.fiscalFirstDay;
    given.periodEnd = selected.fiscalLastDay;
    return TRUE;
}

void ClLinkApp::FailRun(HWND owner, const char* text)
{
    // A run stopped by a signal ends at once: nobody is asked to confirm.
    if (!layer::StopRequested())
        MessageBoxA(owner, text != nullptr ? text : row_.failureText, row_.caption, MB_ICONWARNING);
    completionStatus = 2;
}

BOOL ClLinkApp::OpenProgress(ClIndicator& progress)
{
    if (!progress.CreateModeless()) {
        FailRun(HWND());
        return FALSE;
    }
    if (commandLine.startedByCaller) progress.SetParent(callerWindowObject);
    progress.ShowWindow(SW_SHOW);
    BeginWaitCursor();
    progress.InitProgress();
    return TRUE;
}

void ClLinkApp::CloseProgress(ClIndicator& progress)
{
    progress.Close();
    EndWaitCursor();
}

int ClLinkApp::ExitInstance()
{
    ClLgrConnect* connection = ClLgrConnect::Inst();
    connection->LogOut();
    connection->Terminate();
    ClLgrConnect::Release();
    // Whatever escaped the run, the caller learns that it failed.
    if (layer::ApplicationFailed()) completionStatus = 2;
    PostLinkCompletion(commandLine, completionStatus);
    CWinApp::ExitInstance();
    // A script that runs the component alone learns the end from the exit
    // status: the completion status itself.
    return completionStatus;
}
