// The start-up preparation's folders and files: the work folders, the
// environment files from their templates, the write check, the print
// database and the environment file's own step.
#include "app_cmn.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <datahelpers/path_helpers.h>
#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/copy_grant.h>
#include <services/path_checks.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <win32/clock.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/module.h>
#include <win32/profile.h>

#include "step_texts.h"

namespace {

// The source name passed, with the line number, to SetLastError when a merge fails.
constexpr char kSource[] = "AppCmn";
// At most nine pauses of 100 ms, so 900 ms of waiting before PreparePrintDB gives up.
constexpr int kPrintCopyTries = 10;
constexpr uint32_t kPrintCopyPause = 100;

struct WorkFolder {
    int32_t folder;
    // A non-zero grant creates the folder with the grant and reapplies access on every start, even
    // when the folder already exists.
    int grant;
};

constexpr WorkFolder kWorkFolders[] = {{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}, {6, 0}};
// Files replaced from their templates when the template's version is newer.
constexpr int32_t kVersionedFiles[] = {9, 12, 13, 14, 15};
// The write check covers the registration file 0 and the versioned files; file 17 is not checked.
constexpr int32_t kCheckedFiles[] = {0, 9, 12, 13, 14, 15};

// The file of the same name as `target` in application folder 4.
std::string TemplateOf(const std::string& target)
{
    CString name = GetFileNamePart(CString(target.c_str()));
    return std::string(ClFileMgr::GetAppFolderPath(4)) + static_cast<const char*>(name);
}

std::string VersionOf(const std::string& file)
{
    char version[20] = {};
    // Reads the VER key of section FILE_INFORMATION, up to 19 characters; a missing key gives an
    // empty string.
    GetPrivateProfileStringA("FILE_INFORMATION", "VER", "", version, sizeof version, file.c_str());
    return version;
}

bool Exists(const std::string& file)
{
    // Any readable attributes count as existing, so a folder of that name also counts.
    return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The target's folder made and the template copied over it.
bool CopyTemplate(const std::string& from, const std::string& to)
{
    // The copy is not attempted when the folder cannot be made.
    return CreateFolderPath(to.c_str(), 0) && CopyFileWithGrant(from.c_str(), to.c_str(), FALSE);
}

}  // namespace

int32_t ClAppCmn::PrepareWorkFolders()
{
    int32_t code = 0;
    for (const WorkFolder& work : kWorkFolders) {
        const char* folder = ClFileMgr::GetAppFolderPath(work.folder);
        // An empty folder path counts as a failure; the loop stops at the first failing folder
        // with 3007.
        if (*folder == '\0' || (!PathIsDirectoryA(folder) && !CreateFolderPath(folder, work.grant))) {
            code = 3007;
            break;
        }
        if (work.grant) GrantAccess(folder);
    }
    return ReportStep(code, kStepWorkFolders, 0);
}

int32_t ClAppCmn::PrepareEnvFiles()
{
    int32_t code = 0;
    // File 17 is not tried when file 0 fails, and because code is tested first, the versioned
    // files stop at the first failure.
    if (PrepareRegistrationFile(0) != 0 || PrepareRegistrationFile(17) != 0) code = 3008;
    for (int32_t file : kVersionedFiles)
        if (code == 0 && UpdateVersionedFile(file) != 0) code = 3008;
    return ReportStep(code, kStepEnvFiles, 0);
}

int32_t ClAppCmn::PrepareRegistrationFile(int32_t file)
{
    int32_t databaseType = ClSysEnvMgr::GetAppDBType();
    // File 17 only matters for database type 1; for other types it passes untouched.
    if (file == 17 && databaseType != 1) return 0;
    std::string target = ClFileMgr::GetAppFilePath(file, 0);
    std::string source = TemplateOf(target);
    // A missing template fails even when the target file already exists.
    if (target.empty() || !Exists(source)) return -1;
    // An existing target is kept; only a missing one is created from the template.
    if (!Exists(target) && !CopyTemplate(source, target)) return -1;
    const char* path = target.c_str();
    if (file == 0) {
        // A null value deletes the key, so the stored folder no longer comes from the file.
        WritePrivateProfileStringA("Registration", "JetMngDBFolder", nullptr, path);
        if (databaseType != 1) WritePrivateProfileStringA("Registration", "JetPrnDBPath", nullptr, path);
        if (databaseType == 1) WritePrivateProfileStringA("Registration", "Server", nullptr, path);
        // Empty settings are filled with the default folder or path and stored (the second
        // argument 1).
        if (*ClSysEnvMgr::GetAppInitDBDir() == '\0')
            ClSysEnvMgr::SetAppInitDBDir(ClFileMgr::GetAppFolderPath(11), 1);
        if (databaseType == 1 && *ClSysEnvMgr::GetAppJetPrnDBPath() == '\0')
            ClSysEnvMgr::SetAppJetPrnDBPath(ClFileMgr::GetAppFilePath(18, 1), 1);
        return 0;
    }
    // The same deletion of keys for file 17.
    for (const char* key : {"Server", "InitDBFolder", "PackageType"})
        WritePrivateProfileStringA("Registration", key, nullptr, path);
    if (*ClSysEnvMgr::GetAppJetMngDBDir() == '\0')
        ClSysEnvMgr::SetAppJetMngDBDir(ClFileMgr::GetAppFolderPath(10), 1);
    return 0;
}

int32_t ClAppCmn::UpdateVersionedFile(int32_t file)
{
    std::string target = ClFileMgr::GetAppFilePath(file, 0);
    std::string source = TemplateOf(target);
    if (target.empty() || !Exists(source)) return -1;
    std::string newVersion = VersionOf(source);
    if (newVersion.empty()) return -1;
    // Versions compare byte by byte: "2" is newer than "10".
    bool newer = std::strcmp(newVersion.c_str(), VersionOf(target).c_str()) > 0;
    // An existing file 9 is merged rather than overwritten; after a successful merge the print
    // files are updated and no copy is made. A failed merge records the error and falls through to
    // the overwrite.
    if (file == 9 && newer && Exists(target)) {
        ClSettingInheritor inheritor;
        int32_t merged = inheritor.MergeChohyoIni(9, ClSysEnvMgr::GetAppVerSymbol(), 1);
        if (merged == 0) {
            inheritor.UpdatePrnFiles(31, ClSysEnvMgr::GetAppVerSymbol(), 0);
            return 0;
        }
        ClMsgMgr::SetLastError(merged, kSource, __LINE__);
    }
    if (newer && !CopyTemplate(source, target)) return -1;
    return 0;
}

int32_t ClAppCmn::CheckWritePermission()
{
    int32_t code = 0;
    for (int32_t file : kCheckedFiles)
        if (!CanWritePath(ClFileMgr::GetAppFilePath(file, 0))) {
            code = 3012;
            break;
        }
    return ReportStep(code, kStepWritePermission, 0);
}

int32_t ClAppCmn::PreparePrintDB()
{
    // Other database types have no print database to prepare, and nothing is reported.
    if (ClSysEnvMgr::GetAppDBType() != 1) return 0;
    std::string database = ClSysEnvMgr::GetAppJetPrnDBPath();
    // A copy leaves its owner's print database as it is.
    bool copy = sCopy_ == 1 || bCopy_ == 1;
    if (database.empty() || (copy && Exists(database))) return ReportStep(0, kStepPrintDB, 0);
    // The old database and its ".ldb" lock file are deleted before the fresh copy from the install
    // folder.
    DeleteFileA(database.c_str());
    char lock[261] = {};
    if (ReplaceExtension(database.c_str(), lock, ".ldb")) DeleteFileA(lock);
    std::string source = std::string(ClSysEnvMgr::GetAppInstDir()) + "TmpPrnDB.mdb";
    int tried = CopyWithRetries([&] { return CopyFileA(source.c_str(), database.c_str(), FALSE) != 0; },
                                [](uint32_t pause) { Sleep(pause); }, kPrintCopyTries, kPrintCopyPause);
    // The step reports 0 even then, as the print library makes its own
    // database when none is there.
    if (tried == 0)
        std::fprintf(stderr, "%s: the print database could not be prepared after %d tries\n",
                     layer::ProgramName(), kPrintCopyTries);
    return ReportStep(0, kStepPrintDB, 0);
}

int32_t ClAppCmn::InitAppEnv()
{
    std::string target = ClFileMgr::GetAppFilePath(0, 0);
    // An existing environment file passes without a report or a log line.
    if (Exists(target)) return 0;
    std::string source = TemplateOf(target);
    if (!Exists(source) || !CopyFileWithGrant(source.c_str(), target.c_str(), FALSE))
        return ReportStep(3007, kStepEnvironment, logFlag_);
    ReportStep(0, kStepEnvironment, logFlag_);
    // After a fresh environment file, the edition set-up runs again with the stored type and copy
    // flags.
    SetUpEdition(appType_, 0, sCopy_, bCopy_);
    return 0;
}
