// The parallel-link switch: permission, the management-database copy in
// "LDMNG\", the host mapping, and the withdrawal.
#include "parallel_link_dlg.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <datahelpers/path_helpers.h>
#include <folderwarden/log_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/look_mgr.h>
#include <sharedground/menu_mgr.h>
#include <tablewarden/db_mgr.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/find.h>

namespace {

constexpr char kSource[] = "ParallelLinkDlg";
constexpr int32_t kPathSize = 261;
constexpr char kTmpFolder[] = "LDMNG\\";

// Records the error with this source and the caller's line, then returns the code so callers can
// write `return Failed(...)`.
int32_t Failed(int32_t code, int32_t line)
{
    ClMsgMgr::SetLastError(code, kSource, line);
    return code;
}

// The word inserted into the notice and guide texts: one word for the clinic application type,
// another for every other type.
const char* ProgramWord()
{
    return ClSysEnvMgr::GetAppType() == kAppTypeClinic ? "QK7" : "本製品";
}

// The operation log stays quiet while the data set changes hands.
class QuietOperationLog {
public:
    // The log types stay off from here until the destructor, so every early return of the scope
    // still switches them back on.
    QuietOperationLog()
    {
        ClOperationLogMgr::UseOutputLogType(0, 0);
        ClOperationLogMgr::UseOutputLogType(1, 0);
    }
    ~QuietOperationLog()
    {
        ClOperationLogMgr::UseOutputLogType(0, 1);
        ClOperationLogMgr::UseOutputLogType(1, 1);
    }
    QuietOperationLog(const QuietOperationLog&) = delete;
    QuietOperationLog& operator=(const QuietOperationLog&) = delete;
};

// The path without its final "\" (one that is the second byte of a
// double-byte character stays).
std::string WithoutFinalBackslash(const char* path)
{
    std::string bare = path;
    int last = static_cast<int>(bare.size()) - 1;
    // Only one backslash goes: "C:\A\LDMNG\" becomes "C:\A\LDMNG", and an empty path stays empty.
    if (last >= 0 && bare[last] == '\\' && !IsMbcsByteAt(bare.c_str(), last)) bare.pop_back();
    return bare;
}

}  // namespace

// commandFlag_ 1 makes a successful cancel write an operation-log entry.
ClParallelLinkDlg::ClParallelLinkDlg(CWnd* parent, int32_t commandFlag)
    : ClType1View(IDD_PARALLEL_LINK, parent), commandFlag_(commandFlag)
{
}

ClParallelLinkDlg::~ClParallelLinkDlg() = default;

void ClParallelLinkDlg::DoDataExchange(CDataExchange* dx)
{
    ClType1View::DoDataExchange(dx);
    DDX_Control(dx, IDC_PLINK_NOTICE, notice_);
}

BOOL ClParallelLinkDlg::OnInitDialog()
{
    // Any failure in setting the texts or making the host shows the error under the parent and
    // ends the dialog with IDCANCEL. TRUE is still returned.
    ClBackyardBase::OnInitDialog();
    Init(ParentWindow());
    char notice[512];
    std::snprintf(notice, sizeof notice,
                  " ケルミ連動コンポーネントからの接続を許可します。\n "
                  "※連動コンポーネントから接続中は%sの操作は行えません。",
                  ProgramWord());
    notice_.SetText(notice);
    notice_.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    notice_.SetBackColor(GetSysColor(COLOR_INFOBK));
    notice_.SetFrameColor(GetSysColor(COLOR_BTNSHADOW));
    OnCtlColor();
    int32_t result = _ChangeCtrlText();
    if (result == 0) {
        host_.reset(new (std::nothrow) ClParallelLinkHost);
        // The host is made with nothrow, so a failed allocation becomes error -1001 instead of an
        // exception.
        if (!host_) result = Failed(-1001, __LINE__);
    }
    if (result != 0) {
        ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, ParentWindow() ? ParentWindow()->m_hWnd : HWND());
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void ClParallelLinkDlg::OnCtlColor()
{
    // The state line is drawn in red; other controls keep their colours.
    if (CWnd* stateLine = GetDlgItem(IDC_PLINK_STATE))
        layer::SetControlColors(stateLine->m_hWnd, RGB(255, 0, 0), std::nullopt, std::nullopt);
}

int32_t ClParallelLinkDlg::_ChangeCtrlText()
{
    // Only states 0 (not permitted) and 1 (permitted) have texts; any other value is error -1004
    // and leaves the controls as they were.
    if (state_ != 0 && state_ != 1) return Failed(-1004, __LINE__);
    const char* button = state_ == 0 ? "接続を許可する" : "接続許可を解除する";
    const char* stateLine = state_ == 0 ? "ケルミ連動コンポーネントからの接続を許可していません。"
                                        : "ケルミ連動コンポーネントからの接続を許可しています。";
    const char* guide = state_ == 0 ? "ケルミ連動コンポーネントから%sのデータに接続を行う場合は、\n「%"
                                      "s」ボタンをクリックしてください。"
                                    : "ケルミ連動コンポーネントからの接続を終了して%"
                                      "sの操作を行う場合は、\n「%s」ボタンをクリックしてください。";
    char guideText[512];
    // The guide's two %s take the program word and then the button's caption, in that order, for
    // both states.
    std::snprintf(guideText, sizeof guideText, guide, ProgramWord(), button);
    SetDlgItemText(IDOK, button);
    SetDlgItemText(IDC_PLINK_STATE, stateLine);
    SetDlgItemText(IDC_PLINK_GUIDE, guideText);
    return 0;
}

void ClParallelLinkDlg::_ToggleMode()
{
    // Flips 0 and 1; called only after a link or withdrawal has succeeded.
    state_ = 1 - state_;
}

void ClParallelLinkDlg::HaltFailed(int32_t code)
{
    // After a failed withdrawal the dialog shows the not-permitted state before the error appears.
    state_ = 0;
    _ChangeCtrlText();
    ClMsgMgr::CheckFatalErrorWithMsg(code, 0, 1, m_hWnd);
}

void ClParallelLinkDlg::OnOK()
{
    bool halting = state_ == 1;
    int32_t result = halting ? _DoHalt() : _DoLink();
    // Result 1 from a withdrawal means a component is still connected: only the notice shows, and
    // the state stays permitted.
    if (halting && result == 1) {
        ClMsgMgr::DispMsg(m_hWnd, 35101);
        return;
    }
    if (result == 0) {
        _ToggleMode();
        _ChangeCtrlText();
    } else if (halting) {
        HaltFailed(result);
    } else {
        ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, m_hWnd);
    }
}

void ClParallelLinkDlg::OnCancel()
{
    // Declining the question keeps the dialog open. In state 0, _DoHalt returns 0 at once, so the
    // dialog simply ends.
    if (state_ == 1 && ClMsgMgr::DispMsg(m_hWnd, 35102) == IDNO) return;
    int32_t result = _DoHalt();
    if (result == 0) {
        if (commandFlag_ == 1) ClOperationLogMgr::OutputLog(3, ClMenuMgr::GetFuncName(6, 66), -1, nullptr);
        state_ = 0;
        EndDialog(IDCANCEL);
    } else if (result == 1) {
        ClMsgMgr::DispMsg(m_hWnd, 35101);
    } else {
        HaltFailed(result);
    }
}

int32_t ClParallelLinkDlg::_DoLink()
{
    // Already permitted: nothing to do.
    if (state_ == 1) return 0;
    if (!host_) return Failed(-1004, __LINE__);
    // The selection is dropped first. Each later failure undoes the steps before it in reverse:
    // the selection comes back, then the temporary copy is removed.
    if (int32_t result = _CancelSelectedState(); result != 0) return result;
    char path[kPathSize] = {};
    if (int32_t result = _CopyMngDB(path); result != 0) {
        _RestoreSelectedState();
        return result;
    }
    if (int32_t result = host_->Open(path); result != 0) {
        _RestoreSelectedState();
        _DeleteTmpFolder();
        return result;
    }
    return 0;
}

int32_t ClParallelLinkDlg::_DoHalt()
{
    if (state_ == 0) return 0;
    // A guest that cannot be checked counts as connected: withdrawing under
    // a running component would pull its database away.
    int32_t noGuest = 0;
    // A missing host is also treated as connected and returns 1.
    if (!host_ || host_->CheckGuest(&noGuest) != 0 || noGuest == 0) return 1;
    // All three steps run even if one fails. The folder deletion's error wins over the restore's.
    int32_t first = _DeleteTmpFolder();
    host_->Close();
    int32_t restored = _RestoreSelectedState();
    return first != 0 ? first : restored;
}

int32_t ClParallelLinkDlg::_CancelSelectedState()
{
    QuietOperationLog quiet;
    // If the selection cannot be read, selectedSecond_ becomes -1, so _RestoreSelectedState later
    // changes nothing.
    int32_t result = ClLoginMgr::GetCurSelectData(&selectedFirst_, &selectedSecond_);
    if (result != 0) {
        selectedSecond_ = -1;
        return Failed(result, __LINE__);
    }
    bool server = ClSysEnvMgr::GetAppDBType() == 1;
    // With the server database type (1), a first selection of 0 is stored as -1. The data change
    // then uses -1 for the first value on servers and the read value otherwise.
    if (server && selectedFirst_ == 0) selectedFirst_ = -1;
    result = ClDataMgr::ChangeData(server ? -1 : selectedFirst_, -1, 1, 1);
    if (result != 0) return Failed(result, __LINE__);
    return 0;
}

int32_t ClParallelLinkDlg::_RestoreSelectedState()
{
    // A negative second value means nothing was saved to put back.
    if (selectedSecond_ < 0) return 0;
    QuietOperationLog quiet;
    int32_t result = ClDataMgr::ChangeData(selectedFirst_, selectedSecond_, 1, 1);
    if (result != 0) return Failed(result, __LINE__);
    return 0;
}

int32_t ClParallelLinkDlg::_GetOrgMngDBPath(char* out)
{
    if (!out) return Failed(-1003, __LINE__);
    // Failures are a null buffer (-1003), no system database (-1004), or the database's own path
    // error.
    ClSysDB* database = ClDBMgr::Inst()->GetSysDB(-1);
    if (!database) return Failed(-1004, __LINE__);
    if (int32_t result = database->GetDBPath(out); result != 0) return Failed(result, __LINE__);
    return 0;
}

int32_t ClParallelLinkDlg::_GetTmpMngDBDir(char* out)
{
    if (!out) return Failed(-1003, __LINE__);
    char database[kPathSize] = {};
    if (int32_t result = _GetOrgMngDBPath(database); result != 0) return result;
    char folder[kPathSize] = {};
    if (!CopyFolderPath(database, folder, sizeof folder)) return Failed(-1000, __LINE__);
    // Folder and "LDMNG\" must leave room for the terminator within 261 bytes; otherwise error
    // -1000 is returned and `out` stays untouched.
    if (std::strlen(folder) + std::strlen(kTmpFolder) >= kPathSize) return Failed(-1000, __LINE__);
    std::strcpy(out, folder);
    std::strcat(out, kTmpFolder);
    return 0;
}

int32_t ClParallelLinkDlg::_CopyMngDB(char* out)
{
    if (!out) return Failed(-1003, __LINE__);
    // Database type 0 makes no copy, and `out` keeps what the caller put in it.
    if (ClSysEnvMgr::GetAppDBType() == 0) return 0;
    // Any earlier copy is removed first, so CopyFileA with its fail-if-exists flag meets no old
    // file.
    if (int32_t result = _DeleteTmpFolder(); result != 0) return result;
    char database[kPathSize] = {};
    char folder[kPathSize] = {};
    if (int32_t result = _GetOrgMngDBPath(database); result != 0) return result;
    if (int32_t result = _GetTmpMngDBDir(folder); result != 0) return result;
    char copy[kPathSize] = {};
    // The whole 261-byte folder buffer is copied, so the file name is appended after its
    // terminated text.
    std::memcpy(copy, folder, sizeof folder);
    CString name = GetFileNamePart(CString(database));
    if (int32_t result = _AppendFname(copy, kPathSize, name.GetString()); result != 0) return result;
    // CreateFolderPath must return exactly 1. Every later failure is reported as -10204.
    if (CreateFolderPath(folder) != 1) return Failed(-10204, __LINE__);
    // The copy holds every user's data: only its owner may reach it.
    std::string bareFolder = WithoutFinalBackslash(folder);
    if (!layer::KeepToOwner(bareFolder.c_str())) return Failed(-10204, __LINE__);
    if (!CopyFileA(database, copy, TRUE) || !layer::KeepToOwner(copy)) return Failed(-10204, __LINE__);
    // Copies all 261 bytes: `out` must hold at least kPathSize bytes.
    std::memcpy(out, copy, kPathSize);
    return 0;
}

int32_t ClParallelLinkDlg::_DeleteTmpFolder()
{
    char folder[kPathSize] = {};
    if (int32_t result = _GetTmpMngDBDir(folder); result != 0) return result;
    // A folder that does not exist counts as deleted and gives 0.
    return _DeleteFolder(folder);
}

int32_t ClParallelLinkDlg::_AppendFname(char* path, int32_t size, const char* name)
{
    if (!path || !name || size <= 0) return Failed(-1003, __LINE__);
    // The sum must stay below `size` so the terminator fits. For a size of 261 the texts may total
    // at most 260 bytes.
    if (std::strlen(path) + std::strlen(name) >= static_cast<size_t>(size)) return Failed(-1003, __LINE__);
    std::strcat(path, name);
    return 0;
}

int32_t ClParallelLinkDlg::_AppendSubFolderName(char* path, int32_t size, const char* name)
{
    if (!path || !name || size <= 0) return Failed(-1003, __LINE__);
    // One more byte is needed for the trailing backslash, which keeps each child folder usable as
    // a prefix in the recursive walk.
    if (std::strlen(path) + std::strlen(name) + 1 >= static_cast<size_t>(size))
        return Failed(-1003, __LINE__);
    std::strcat(path, name);
    std::strcat(path, "\\");
    return 0;
}

// Never through a symbolic link: the folder walk reports a link as a file,
// and a link standing where the folder is goes itself, its target untouched.
int32_t ClParallelLinkDlg::_DeleteFolder(const char* path)
{
    // An empty or null path deletes nothing and succeeds.
    if (!path || path[0] == '\0') return 0;
    std::string bare = WithoutFinalBackslash(path);
    WIN32_FIND_DATAA self{};
    HANDLE found = FindFirstFileA(bare.c_str(), &self);
    // Nothing found at the path counts as already deleted.
    if (found == INVALID_HANDLE_VALUE) return 0;
    FindClose(found);
    if (!(self.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileA(bare.c_str()) ? 0 : Failed(-10204, __LINE__);

    // `path` must end with a backslash here, because the pattern and each child are formed by
    // appending straight to it.
    char pattern[kPathSize] = {};
    std::snprintf(pattern, sizeof pattern, "%s", path);
    if (_AppendFname(pattern, kPathSize, "*.*") != 0) return Failed(-10200, __LINE__);
    WIN32_FIND_DATAA entry{};
    HANDLE walk = FindFirstFileA(pattern, &entry);
    if (walk == INVALID_HANDLE_VALUE) return Failed(-10200, __LINE__);
    for (;;) {
        bool dots = std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0;
        if (!dots) {
            char child[kPathSize] = {};
            std::snprintf(child, sizeof child, "%s", path);
            int32_t result = 0;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                result = _AppendSubFolderName(child, kPathSize, entry.cFileName);
                // Child folders get a trailing backslash before recursing, so the same appending
                // works one level down.
                if (result == 0) result = _DeleteFolder(child);
            } else {
                result = _AppendFname(child, kPathSize, entry.cFileName);
                if (result == 0 && !DeleteFileA(child)) result = -10204;
            }
            // Any child failure closes the walk and is reported as -10204, whatever its own code.
            if (result != 0) {
                FindClose(walk);
                return Failed(-10204, __LINE__);
            }
        }
        if (!FindNextFileA(walk, &entry)) {
            // Only ERROR_NO_MORE_FILES ends the walk normally; any other stop is a failure.
            bool ended = GetLastError() == ERROR_NO_MORE_FILES;
            FindClose(walk);
            if (!ended) return Failed(-10204, __LINE__);
            break;
        }
    }
    // The folder itself goes last, once the walk has deleted its contents.
    if (!RemoveDirectoryA(bare.c_str())) return Failed(-10204, __LINE__);
    return 0;
}
