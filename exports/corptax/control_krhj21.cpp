// The run of the corporation-tax programs up to the conditions dialog, and
// the end of the run.
#include "control_krhj21.h"

#include <cstring>
#include <string>

#include <bridgeport/lgr_connect.h>
#include <ledgerheart/uty_db_hpr.h>
#include <linkframework/program_level.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <win32/directory.h>
#include <win32/mbcs.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/window.h>

#include "condition_entry.h"
#include "resource.h"

namespace corptax {

namespace {

constexpr int16_t kPastResults = 99;

}  // namespace

ClControlKRHJ21::ClControlKRHJ21(const StBridgeConstants& constants)
    : CWinApp(kCaption), constants_(constants)
{
    commandLine.functionId = kFunctionIdAlone;
}

BOOL ClControlKRHJ21::InitInstance()
{
    try {
        return RunRoad();
    } catch (int) {
        // The decimal type's overflow, wherever in the run it happened.
        Fail();
        return FALSE;
    }
}

BOOL ClControlKRHJ21::RunRoad()
{
    AfxEnableControlContainer();
    if (!Connect()) {
        // Nobody is told (the command line is unread), but the exit status says it.
        completionStatus = 2;
        return FALSE;
    }
    ReadCommandLine();
    EnterOwnFolder();
    if (!CheckProgramLevel(1)) {
        completionStatus = 2;
        return FALSE;
    }
    int32_t linked = ClLgrConnect::Inst()->ExpSysLink();
    if (linked != 0) {
        completionStatus = linked == 1 ? 1 : 2;
        return FALSE;
    }
    if (dataSet == nullptr) dataSet = dynamic_cast<ClSetData*>(ClDataMgr::Inst(nullptr)->GetSetObject(5, 1));
    ReadSelectedDataSet();
    ReadTaxSettings();

    if (layer::StopRequested()) {
        completionStatus = 2;
        return FALSE;
    }
    ClConditionEntry conditions(callerWindowObject);
    FillConditions(conditions);
    int answer = static_cast<int>(conditions.DoModal());
    if (answer == kCancelled) {
        completionStatus = 1;
        return FALSE;
    }
    if (answer == -1) {
        completionStatus = 2;
        return FALSE;
    }
    if (!Export(conditions)) return FALSE;
    return CWinApp::InitInstance();
}

BOOL ClControlKRHJ21::Connect()
{
    ClLgrConnect* connection = ClLgrConnect::Inst();
    connection->caption = kCaption;
    connection->SetAppType(kApplicationType);
    connection->SetUseDataType(kUseDataType);
    return connection->Initiate() == 0;
}

void ClControlKRHJ21::ReadCommandLine()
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

void ClControlKRHJ21::EnterOwnFolder()
{
    // KerumiDef.ini and SUPPORT.INF are read from the program's own folder.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(HMODULE(), path, MAX_PATH);
    if (char* slash = _mbsrchr(path, '\\')) slash[1] = '\0';
    SetCurrentDirectoryA(path);
}

int ClControlKRHJ21::CheckProgramLevel(int showMessage)
{
    return ::CheckProgramLevel(constants_.programLevelKey, constants_.programLevelDefault, showMessage,
                               commandLine.callerWindow);
}

void ClControlKRHJ21::ReadSelectedDataSet()
{
    char userId[65] = {};
    int32_t first = 0, second = 0;
    ClSysUser* user = ClDataMgr::Inst(nullptr)->GetSysUserObject();
    user->GetCurUserID(userId);
    user->GetSelectedNo(userId, &first, &second);
    if (dataSet == nullptr) return;
    uint32_t cursor = 0;
    dataSet->GetDatCursor(&cursor);
    dataSet->ReadyDat(cursor, 0);
    bool found = false;
    for (StDATAINFO record{}; dataSet->WalkDat(&record, cursor) == 0; record = StDATAINFO{}) {
        if (!found && record.dataNo == second) {
            selected_ = record;
            found = true;
        }
    }
    dataSet->ReleaseDatCursor(cursor);
}

void ClControlKRHJ21::ReadTaxSettings()
{
    auto* tax = dynamic_cast<ClSetShohizei*>(ClDataMgr::Inst(nullptr)->GetSetObject(4, 1));
    if (tax == nullptr) return;
    tax->AttachSetMgr(ClDataMgr::Inst(nullptr)->GetSetMgr());
    tax->SetCurDataID(selected_.dataId);
    StSHOHIZEIINFO settings{};
    if (tax->Get(&settings) == 0) std::memcpy(taxSettings_, &settings, sizeof taxSettings_);
}

void ClControlKRHJ21::FillConditions(ClConditionEntry& conditions)
{
    conditions.settingsFileName = constants_.settingsFileName;
    ClSysUser* user = ClDataMgr::Inst(nullptr)->GetSysUserObject();
    user->GetCurUserID(conditions.userId);
    user->GetSelectedNo(conditions.userId, &conditions.firstSelectedNo, &conditions.secondSelectedNo);
    const StDATAINFO* current = dataSet != nullptr ? dataSet->GetSelectedInfo() : nullptr;
    ClUtyDBHpr::Inst()->MakeIDStr(current != nullptr ? current->dataId : selected_.dataId,
                                  conditions.dataIdText);
    conditions.pastResults = selected_.introMonth == kPastResults ? 1 : 0;
    if (commandLine.startedByCaller) conditions.presetPath = commandLine.presetPath;
    conditions.periodStart = selected_.fiscalFirstDay;
    conditions.periodEnd = selected_.fiscalLastDay;
    conditions.introMonth = selected_.introMonth;
    conditions.companyText.Format(" %s", std::string(FieldText(selected_.name)).c_str());
    int32_t from = selected_.fiscalFirstDay, to = selected_.fiscalLastDay;
    conditions.periodText.Format(" %04d/%02d/%02d～%04d/%02d/%02d", from / 10000, from / 100 % 100,
                                 from % 100, to / 10000, to / 100 % 100, to % 100);
    conditions.companiesAct = selected_.companiesAct;
}

void ClControlKRHJ21::Fail()
{
    MessageBoxA(HWND(), kFailure, kCaption, MB_ICONWARNING);
    completionStatus = 2;
}

int ClControlKRHJ21::ExitInstance()
{
    FreeLists();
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

void ClControlKRHJ21::FreeLists()
{
    for (StACCOUNTITEM* item : accountItems) delete item;
    accountItems.clear();
    ledgerLines.Clear();
}

}  // namespace corptax
