// The start-up preparation: its order, the edition, the checks of date,
// user and second instance, the single-instance objects, and the step
// reports.
#include "app_cmn.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <datahelpers/demo_books_line.h>
#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/store_access.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <services/uty_cmd_line.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/copy_mgrs.h>
#include <tablewarden/db_mgr.h>
#include <win32/clock.h>
#include <win32/crt.h>
#include <win32/format.h>
#include <win32/library.h>
#include <win32/module.h>
#include <win32/path.h>

#include "step_texts.h"
#include "uty_instance.h"

namespace {

// One row of the name table: a program file name with its application type and its edition.
struct ProgramName {
    const char* name;
    int32_t type;
    int32_t edition;
};

// Twelve rows: each type from 0 to 5 appears twice, with edition 0 for the plain name and edition
// 1 for the name ending in "SS". Each (type, edition) pair occurs exactly once, which BaseNameOf
// relies on.
constexpr ProgramName kProgramNames[] = {
    {"ledgorastd.exe", 0, 0},    {"ledgorastdSS.exe", 0, 1},    {"ledgorasolo.exe", 1, 0},
    {"ledgorasoloSS.exe", 1, 1}, {"ledgora.exe", 2, 0},         {"ledgoraSS.exe", 2, 1},
    {"ledgoranet.exe", 3, 0},    {"ledgoranetSS.exe", 3, 1},    {"ledgoracare.exe", 4, 0},
    {"ledgoracareSS.exe", 4, 1}, {"ledgoraclinic25.exe", 5, 0}, {"ledgoraclinic25SS.exe", 5, 1},
};

// Linear search that ignores case; the returned pointer points into the static table, so it stays
// valid for the whole run.
const ProgramName* FindProgramName(const char* fileName)
{
    // A null name finds nothing, the same as an unknown name.
    if (!fileName) return nullptr;
    for (const ProgramName& entry : kProgramNames)
        if (strcasecmp(entry.name, fileName) == 0) return &entry;
    return nullptr;
}

// The program's base name of a type and edition (the table's name without ".exe").
std::string BaseNameOf(int32_t type, int32_t edition)
{
    for (const ProgramName& entry : kProgramNames)
        if (entry.type == type && entry.edition == edition) {
            std::string name = entry.name;
            // Removes the last four characters, ".exe": a 14-character name gives a 10-character
            // base. When no row matches, the result is empty and the caller builds just
            // "<folder>.exe".
            return name.substr(0, name.size() - 4);
        }
    return {};
}

// The drive and folder of a path, with its final "\".
void FolderOf(const char* path, char* folder)
{
    // _splitpath keeps the trailing separator on the directory, so the folder can be joined
    // directly to a file name; a path without a drive or directory gives an empty folder.
    char drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {};
    _splitpath(path, drive, dir, nullptr, nullptr);
    // The 261-character limit matches the size of moduleFolder_, which is the only buffer passed
    // here.
    sprintf_s(folder, 261, "%s%s", drive, dir);
}

// CheckSystemDate fails for any local year after this one; a date in 2035 itself still passes.
constexpr int32_t kLastYear = 2035;
// The application folder that is the data folder itself.
constexpr int32_t kDataFolder = 10;
// The value returned by CheckSumUser that refuses the start; any other value lets it continue.
constexpr int32_t kSameLogonUser = 2;

}  // namespace

ClAppCmn::ClAppCmn(int32_t messagesOn, int32_t loggingOn) : messagesOn_(messagesOn), loggingOn_(loggingOn)
{
    // A null module handle gives the path of the process's executable; SetUpEdition may replace
    // this path later.
    GetModuleFileNameA(HMODULE(), modulePath_, sizeof modulePath_);
    FolderOf(modulePath_, moduleFolder_);
}

ClAppCmn::~ClAppCmn() = default;

const char* ClAppCmn::ProgramFileName() const
{
    char name[_MAX_FNAME] = {}, ext[_MAX_EXT] = {};
    // A thread-local buffer: the returned pointer stays valid until the next call on the same
    // thread, which overwrites it.
    static thread_local char fileName[_MAX_FNAME + _MAX_EXT];
    // Reads modulePath_, so after SetUpEdition has rewritten it, the result is the table's name
    // rather than the file actually started.
    _splitpath(modulePath_, nullptr, nullptr, name, ext);
    sprintf_s(fileName, sizeof fileName, "%s%s", name, ext);
    return fileName;
}

int32_t ClAppCmn::GetAppTypeFromName(const char* fileName)
{
    const ProgramName* entry = FindProgramName(fileName);
    // -1 for an unknown name; SetUpEdition and IsCopyAllowed then skip Initiate_ForApp.
    return entry ? entry->type : -1;
}

int32_t ClAppCmn::GetEditionFromName(const char* fileName)
{
    const ProgramName* entry = FindProgramName(fileName);
    // An unknown name gives 0, the same as a row without "SS".
    return entry ? entry->edition : 0;
}

// Runs the steps in a fixed order and returns the first non-zero code, so 0 means every step
// passed and the single-instance objects exist; later steps assume the earlier ones succeeded.
int32_t ClAppCmn::Prepare(int32_t appType, int32_t sCopy, int32_t bCopy, int32_t sModeNo)
{
    // Keeps the steps before StartLog from writing to the log; StartLog sets it to 1 once the log
    // is open.
    logFlag_ = 0;
    appType_ = appType;
    sCopy_ = sCopy;
    bCopy_ = bCopy;
    // Only an S-mode copy with a positive number sets it; otherwise the stored number is left as
    // it was.
    if (sCopy == 1 && sModeNo > 0) ClSysEnvMgr::SetSModeNo(sModeNo, 0);
    // The edition is passed as 0, so SetUpEdition always reads it from the program's file name.
    SetUpEdition(appType, 0, sCopy, bCopy);
    if (sCopy == 1) {
        // An S-mode copy needs its owner running: when the owner status is 0, the start ends with
        // 3014 and shows its message directly, without ReportStep, so nothing is logged.
        if (ClSModeChildMgr::GetOwnerStatus() == 0) {
            ClMsgMgr::DispMsg(HWND(), 10988);
            return 3014;
        }
        // From here InstanceKind treats the run as kind 2, which selects the S-mode names for the
        // mapping and the mutex.
        ClSysEnvMgr::SetSMode(0, 0);
    }
    if (bCopy == 1) {
        // The B-mode owner check follows the same pattern and ends the start with 3017.
        if (ClBModeChildMgr::GetOwnerStatus() == 0) {
            ClMsgMgr::DispMsg(HWND(), 10991);
            return 3017;
        }
        ClSysEnvMgr::SetBMode(0, 0);
    }
    // A second start ends before it touches what the running instance uses.
    if (sCopy != 1)
        if (int32_t code = CheckDoubleStart1(); code != 0) return code;
    if (int32_t code = CheckBooks(); code != 0) return code;
    if (int32_t code = PrepareWorkFolders(); code != 0) return code;
    if (int32_t code = PrepareEnvFiles(); code != 0) return code;
    if (int32_t code = CheckWritePermission(); code != 0) return code;
    if (int32_t code = PreparePrintDB(); code != 0) return code;
    {
        // The inheritor's result is reported but never checked, so a failed take-over does not end
        // the start; the inner scope destroys the inheritor before the log starts.
        ClSettingInheritor inheritor;
        ReportStep(inheritor.TakeOverSupportInf(), kStepSupport, 0);
    }
    // After this step logFlag_ is 1, so every later step also writes its OK or NG line.
    if (int32_t code = StartLog(); code != 0) return code;
    if (int32_t code = CheckAppRegistry(); code != 0) return code;
    if (int32_t code = InitAppEnv(); code != 0) return code;
    if (int32_t code = CheckMngDB(); code != 0) return code;
    // An S-mode copy ends with the date check: it gets no logon-user check, no second double-start
    // checks and no instance objects, so mapping_ and mutex_ stay as constructed.
    if (sCopy == 1) return CheckSystemDate();
    if (int32_t code = CheckSystemDate(); code != 0) return code;
    if (int32_t code = CheckLogonUser(); code != 0) return code;
    // The mapping check runs again, now logged, just before the objects are created: a rival start
    // that passed the first check while this one was preparing is refused here.
    if (int32_t code = CheckDoubleStart1(); code != 0) return code;
    if (int32_t code = CheckDoubleStart2(); code != 0) return code;
    // The objects come last, so a start refused by any earlier step leaves none behind.
    return CreateInstanceObjects();
}

void ClAppCmn::SetUpEdition(int32_t appType, int32_t edition, int32_t sCopy, int32_t bCopy)
{
    // -1 for the type and 0 for the edition both mean "take it from the file name"; because of the
    // 0 rule, an explicit edition 0 cannot override a name ending in "SS".
    if (appType == -1) appType = GetAppTypeFromName(ProgramFileName());
    if (edition == 0) edition = GetEditionFromName(ProgramFileName());
    if (appType >= 0 && appType <= 5) {
        // Each copy flag becomes 0 for a copy and -1 otherwise; only known types 0 to 5 initialise
        // the environment and rewrite the module path.
        ClSysEnvMgr::Initiate_ForApp(appType, sCopy == 1 ? 0 : -1, bCopy == 1 ? 0 : -1);
        // Rebuilds the path from the install folder and the table's base name. Afterwards,
        // moduleFolder_ (used by CheckLogonUser) and ProgramFileName follow this path.
        sprintf_s(modulePath_, sizeof modulePath_, "%s%s.exe", ClSysEnvMgr::GetAppInstDir(),
                  BaseNameOf(appType, edition).c_str());
        FolderOf(modulePath_, moduleFolder_);
    }
    ClSysEnvMgr::SetAppEditionType(edition, 0);
    if (edition == 1) {
        char name[256];
        // _TRUNCATE cuts a long name to 255 characters instead of failing.
        _snprintf_s(name, sizeof name, _TRUNCATE, "%s SaaS Edition", ClSysEnvMgr::GetAppPackageName());
        ClSysEnvMgr::SetAppPackageName(name, 0);
    }
}

// Sets up the environment and the Verda manager only to answer this question, then terminates and
// releases them, so it can be called without Prepare.
int32_t ClAppCmn::IsCopyAllowed()
{
    int32_t type = GetAppTypeFromName(ProgramFileName());
    if (type >= 0 && type <= 5) ClSysEnvMgr::Initiate_ForApp(type, -1, -1);
    ClVerdaMgr::Initiate();
    // The result is 1 only when the start mode is not 1, the package style is not 1 and the name
    // maps to kAppTypeClinic; an unknown name (type -1) gives 0.
    int32_t allowed = ClVerdaMgr::GetVerdaStartMode() != 1 && ClSysEnvMgr::GetAppPackageStyle() != 1 &&
                      type == kAppTypeClinic;
    ClSysEnvMgr::Terminate();
    ClSysEnvMgr::Release();
    ClVerdaMgr::Release();
    return allowed;
}

int32_t ClAppCmn::StartLog()
{
    char level[32] = {};
    ClUtyCmdLine commandLine;
    // Without the /LOGLv option the level stays empty, and atol turns it into level 0.
    commandLine.GetOption("/LOGLv", level, sizeof level);
    // A copy adds to the log its owner writes.
    bool copy = sCopy_ == 1 || bCopy_ == 1;
    // "w" starts a fresh log for an ordinary start; a failure to open shows its message directly
    // and returns 3010 without ReportStep, because there is no log to write to.
    if (ClLogMgr::StartLog(0, copy ? "a" : "w") != 0) {
        ClMsgMgr::DispMsg(HWND(), 10831);
        return 3010;
    }
    ClLogMgr::SetLogLevel(crt::atol(level));
    ClLogMgr::SetLogMode(0);
    ClLogMgr::Output(0, kBannerFormat, "FirstVariableArgument", "開始");
    // Set only after the banner line, so every step after this one logs its result.
    logFlag_ = 1;
    return 0;
}

int32_t ClAppCmn::CheckAppRegistry()
{
    // Both schema versions must be non-empty; if either is empty, the step fails with 3009.
    bool present = *ClSysEnvMgr::GetAppMngSchemaVer() != '\0' && *ClSysEnvMgr::GetAppSrvSchemaVer() != '\0';
    return ReportStep(present ? 0 : 3009, kStepRegistry, logFlag_);
}

// Everything after the preparation reads the management database (the saved
// placement, the login), and a failed read there passed for books without a
// chosen user: one that stands there but cannot be read ends the start here,
// named to the user. Books not made at all are left to the login to tell.
// Like the environment step it writes a line only when it fails, so the log
// of a sound start stays as it was.
int32_t ClAppCmn::CheckMngDB()
{
    // Any result of 0 or more passes; only a negative result is reported.
    if (layer::CheckManagementDatabase() >= 0) return 0;
    return ReportStep(kStepCodeMngDBUnreadable, kStepMngDB, logFlag_);
}

// The work folders, environment files and log all live in the data folder:
// a start on a folder without books would fill it with them and then only
// say that no user was chosen. It is told here instead, before anything is
// written, and so before the log exists.
int32_t ClAppCmn::CheckBooks()
{
    // Only whether books were made: whether they read is the next step's.
    if (layer::ManagementDatabaseStands()) return 0;
    // logFlag_ is still 0 at this point, so a failure only shows its message.
    return ReportStep(kStepCodeNoBooks, kStepBooks, logFlag_);
}

int32_t ClAppCmn::CheckSystemDate()
{
    int64_t now = _time64(nullptr);
    // A null result from the conversion is treated like a date that is too late. Example: a year
    // of 2036 gives tm_year 136, and 136 + 1900 > 2035, so the code is 3001.
    const struct tm* local = _localtime64(&now);
    int32_t code = (!local || local->tm_year + 1900 > kLastYear) ? 3001 : 0;
    return ReportStep(code, kStepDate, logFlag_);
}

int32_t ClAppCmn::CheckLogonUser()
{
    // The library is looked up in moduleFolder_, which may be the install folder after
    // SetUpEdition.
    std::string library = std::string(moduleFolder_) + "logonwatch.dll";
    HMODULE module = LoadLibraryA(library.c_str());
    // When the library or its export is missing, the step passes silently, with no message and no
    // log line.
    if (!module) return 0;
    using CheckSumUserEntry = int (*)(const char*);
    auto entry = reinterpret_cast<CheckSumUserEntry>(GetProcAddress(module, "CheckSumUser"));
    if (!entry) {
        FreeLibrary(module);
        return 0;
    }
    int32_t code = entry(ProgramFileName()) == kSameLogonUser ? 3002 : 0;
    FreeLibrary(module);
    return ReportStep(code, kStepLogonUser, logFlag_);
}

int32_t ClAppCmn::InstanceKind() const
{
    // An S mode of 0 takes precedence over a B mode of 0; kind 0 is an ordinary start. The kind
    // selects which mapping and mutex names are used.
    if (ClSysEnvMgr::GetSMode() == 0) return 2;
    if (ClSysEnvMgr::GetBMode() == 0) return 3;
    return 0;
}

int32_t ClAppCmn::CheckDoubleStart1()
{
    int32_t kind = InstanceKind();
    ClUtyInstance instance;
    int32_t code = 0;
    // Only the existence of the named mapping is tested. Example: with kind 3 and the mapping
    // present, the code is 3018.
    if (instance.ExistsMapping(ClSysEnvMgr::GetAppShareMemName(kind)))
        code = kind == 2   ? kStepCodeSCopyRunning
               : kind == 3 ? kStepCodeBCopyRunning
                           : kStepCodeAlreadyRunning;
    return ReportStep(code, kStepDoubleStart1, logFlag_);
}

int32_t ClAppCmn::CheckDoubleStart2()
{
    ClUtyInstance instance;
    int32_t probe = instance.ProbeMutex(ClSysEnvMgr::GetAppMutexName(InstanceKind()));
    // A probe of 0 means free, 1 means the mutex is held (3005), and any other value gives 3006.
    int32_t code = probe == 0 ? 0 : probe == 1 ? kStepCodeMutexHeld : 3006;
    return ReportStep(code, kStepDoubleStart2, logFlag_);
}

int32_t ClAppCmn::CreateInstanceObjects()
{
    int32_t kind = InstanceKind();
    ClUtyInstance instance;
    // The mapping is what CheckDoubleStart1 of a later start finds; it stays open until
    // CloseInstanceObjects. Both failures give -1001, which ReportStep has no message for, so they
    // are only logged.
    int32_t code = instance.CreateMapping(ClSysEnvMgr::GetAppShareMemName(kind), &mapping_) == 0 ? 0 : -1001;
    ReportStep(code, kStepInstance1, logFlag_);
    // When the mapping fails, the mutex is not attempted.
    if (code != 0) return code;
    code = instance.CreateMutex(ClSysEnvMgr::GetAppMutexName(kind), &mutex_, &accessList_) == 0 ? 0 : -1001;
    return ReportStep(code, kStepInstance2, logFlag_);
}

int32_t ClAppCmn::CloseInstanceObjects()
{
    ClUtyInstance instance;
    instance.CloseMapping(mapping_);
    instance.CloseMutex(mutex_, accessList_);
    // The fields are reset so the object no longer holds the closed handles.
    mapping_ = HANDLE();
    mutex_ = HANDLE();
    accessList_ = nullptr;
    return 0;
}

// Returns the code unchanged, so a step can end with return ReportStep(...). A code without its
// own case, 0 included, shows nothing.
int32_t ClAppCmn::ReportStep(int32_t code, const char* format, int32_t logFlag)
{
    if (messagesOn_) {
        switch (code) {
            case 3001:
                ClMsgMgr::DispMsg(HWND(), 10832);
                break;
            case 3002:
                ClMsgMgr::DispMsg(HWND(), 10833);
                break;
            case 3003:
            case 3006:
                // Both codes share one message, which receives the code as its argument.
                ClMsgMgr::DispMsg(HWND(), 10841, "FirstVariableArgument", code);
                break;
            case kStepCodeAlreadyRunning:
                ClMsgMgr::DispMsg(HWND(), 10834);
                break;
            case kStepCodeMutexHeld:
                ClMsgMgr::DispMsg(HWND(), 10835);
                break;
            case 3007:
            case 3008:
                ClMsgMgr::DispMsg(HWND(), 10838);
                break;
            case 3009:
                ClMsgMgr::DispMsg(HWND(), 10840);
                break;
            case 3012:
                ClMsgMgr::DispMsg(HWND(), 10839, "FirstVariableArgument", ClFileMgr::GetAppFolderPath(1));
                break;
            case kStepCodeMngDBUnreadable: {
                char database[261] = {};
                // The message names the system database's path.
                ClDBMgr::Inst()->GetSysDB(-1)->GetDBPath(database);
                ClMsgMgr::DispMsg(HWND(), 10836, "FirstVariableArgument", database);
                break;
            }
            case kStepCodeNoBooks:
                ClMsgMgr::DispMsg(HWND(), 10837, "FirstVariableArgument",
                                  ClFileMgr::GetAppFolderPath(kDataFolder), DemoBooksCommandLine().c_str());
                break;
            case kStepCodeSCopyRunning:
                ClMsgMgr::DispMsg(HWND(), 10987);
                break;
            default:
                break;
        }
    }
    // A line is written only when logging is on and the caller passes a non-zero logFlag; steps
    // run before StartLog pass 0.
    if (loggingOn_ && logFlag)
        ClLogMgr::Output(0, format, "FirstVariableArgument", code == 0 ? "OK" : "NG", code);
    return code;
}

// Sleeps only between tries, never after the last one. Example: with 10 tries and a pause of 100,
// success on the third try returns 3 after two pauses. A tries value of 0 or less returns 0
// without calling copy.
int CopyWithRetries(const std::function<bool()>& copy, const std::function<void(uint32_t)>& sleep, int tries,
                    uint32_t pause)
{
    for (int attempt = 1; attempt <= tries; ++attempt) {
        if (copy()) return attempt;
        if (attempt < tries) sleep(pause);
    }
    return 0;
}
