// One call into the update library: the check, the notices, and the start
// of the installer or the updater that the check asked for.
#include <services/app_types.h>
#include <services/uty_online_update.h>

#include <cstring>
#include <string>
#include <string_view>

#include <datahelpers/path_helpers.h>
#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <services/copy_grant.h>
#include <services/uty_cmd_line.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/library.h>
#include <win32/monitors.h>
#include <win32/path.h>
#include <win32/process.h>
#include <win32/sjis.h>
#include <win32/version.h>
#include <win32/window.h>

namespace {

constexpr char kSource[] = "UtyOnlineUpdate";
constexpr char kLibrary[] = "updategate.dll";
constexpr char kUpdater[] = "updaterunner.exe";
// Size of the path buffers. GetModuleFilePath also refuses any folder-plus-name path of this many
// characters or more, whatever size the caller passes.
constexpr int kPathSize = 261;
// Starting value of the answer: the smallest value that the greater-than-32 test on
// ShellExecuteA's result counts as a start.
constexpr int32_t kFirstResult = 33;
// Answers of the OnlineUpdate entry that CheckUpdate acts on. kExitNow requests exit and fails,
// kRunInstaller marks the installer for RunUpdater, and kRunUpdaterAndEnd requests exit and
// succeeds.
constexpr int32_t kExitNow = -9;
constexpr int32_t kRunInstaller = 1;
constexpr int32_t kRunUpdaterAndEnd = 2;
constexpr int32_t kQuoteInParameter = 87;  // ERROR_INVALID_PARAMETER
constexpr int32_t kInstallerNotFound = 2;  // SE_ERR_FNF
// Copy errors from 1 to this value are added to 100000 when recorded; any other error is recorded
// as 100000 alone.
constexpr DWORD kLargestRecordedError = 20000;

using OnlineUpdateEntry = int (*)(HWND owner, const char* symbol, int mode, const char* moduleFolder,
                                  char* result, int partnerStart, int flag);
using NoticeInfoEntry = int (*)(const char* symbol, const char* idText, const char* baseSymbol,
                                const char* versionDigits, HWND owner);

// The library for one call, freed on every path.
class LoadedLibrary {
public:
    // A failed load is kept as a null module, so Entry returns null and the caller returns FALSE
    // before making any call.
    explicit LoadedLibrary(const char* path) : module_(LoadLibraryA(path)) {}
    ~LoadedLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    FARPROC Entry(const char* name) const { return module_ ? GetProcAddress(module_, name) : nullptr; }

private:
    HMODULE module_;
};

// The hidden owner of one call, destroyed on every path; the object's
// owner goes back to what it was.
class CallOwner {
public:
    // With no made window the owner stays as it was; the destructor still writes the saved value
    // back.
    CallOwner(HWND& owner, HWND made) : owner_(owner), previous_(owner), made_(made)
    {
        if (made_) owner_ = made_;
    }
    ~CallOwner()
    {
        if (made_) DestroyWindow(made_);
        owner_ = previous_;
    }
    CallOwner(const CallOwner&) = delete;
    CallOwner& operator=(const CallOwner&) = delete;

private:
    // A reference to the caller's field, so an entry call made through m_hOwner sees the made
    // window for as long as this object lives.
    HWND& owner_;
    HWND previous_;
    HWND made_;
};

// `text` between quotes as the updater's runtime splits its command line:
// backslashes that end the text are doubled, else the last of them would
// take the closing quote as a character and run the next parameter in (a
// folder ends in one). A trail byte 0x5C is no backslash.
std::string Quoted(std::string_view text)
{
    size_t backslashes = 0;
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at))
        backslashes = text[at] == '\\' && layer::SjisCharLength(text, at) == 1 ? backslashes + 1 : 0;
    return '"' + std::string(text) + std::string(backslashes, '\\') + '"';
}

bool HoldsQuote(const char* text)
{
    // A null text counts as holding no quote.
    return text != nullptr && std::strchr(text, '"') != nullptr;
}

// "X:\..." naming an existing file (not a folder).
bool IsLocalFile(const char* path)
{
    // The && chain stops at the first failing test, so a one-character path reads no byte after
    // its NUL; the path itself must not be null.
    bool absolute = path[0] != '\0' && path[1] == ':' && path[2] == '\\' &&
                    ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!absolute) return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsNewerNt()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // An NT platform with a major version above 5 makes RunUpdater use ShellExecuteA. Any other
    // answer, a failed query included, takes the CreateProcessA path.
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion > 5;
}

bool PartnerStart()
{
    return ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClVerdaMgr::GetVerdaStartMode() == 1;
}

}  // namespace

ClUtyOnlineUpdate::ClUtyOnlineUpdate(HWND owner, const char* modulePath)
    : m_hOwner(owner), m_szModulePath{}, m_szModuleFolder{}, m_szResult{}, m_bRunInstaller(0)
{
    // A null or too long module path leaves both arrays empty, and every later GetModuleFilePath
    // call then fails.
    if (modulePath == nullptr || std::strlen(modulePath) >= sizeof m_szModulePath) return;
    std::strcpy(m_szModulePath, modulePath);
    // The folder is stored only if it is not empty and fits with its NUL. GetModuleFilePath
    // appends file names to it directly.
    CString folder = GetFolderPart(CString(modulePath));
    if (folder.GetLength() > 0 && folder.GetLength() < static_cast<int>(sizeof m_szModuleFolder))
        std::strcpy(m_szModuleFolder, folder.GetString());
}

ClUtyOnlineUpdate::~ClUtyOnlineUpdate() = default;

BOOL ClUtyOnlineUpdate::GetModuleFilePath(const char* fileName, char* output, int32_t size) const
{
    if (fileName == nullptr || output == nullptr || m_szModuleFolder[0] == '\0') return FALSE;
    size_t length = std::strlen(m_szModuleFolder) + std::strlen(fileName);
    // For example, a 250-character folder plus updategate.dll (14 characters) makes 264, which is
    // over the limit, so FALSE is returned and output is left untouched.
    if (length >= static_cast<size_t>(kPathSize) || size <= 0 || length >= static_cast<size_t>(size))
        return FALSE;
    std::strcpy(output, m_szModuleFolder);
    std::strcat(output, fileName);
    return TRUE;
}

HWND ClUtyOnlineUpdate::MakeOwnerOver(HMONITOR monitor, const char* title)
{
    // A window is made only when no owner was given and a monitor is passed; otherwise null is
    // returned and CallOwner leaves m_hOwner alone.
    if (m_hOwner || !monitor) return HWND();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return HWND();
    const RECT& work = info.rcWork;
    // A STATIC window without WS_VISIBLE, placed over the monitor's work area, becomes the owner
    // handed to the library.
    return CreateWindowExA(WS_EX_TRANSPARENT, "STATIC", title, 0, work.left, work.top, work.right - work.left,
                           work.bottom - work.top, HWND(), HMENU(), HINSTANCE(), nullptr);
}

BOOL ClUtyOnlineUpdate::CheckUpdate(const char* symbol, int32_t mode, HMONITOR monitor, BOOL* exitRequest)
{
    char path[kPathSize] = {};
    if (!GetModuleFilePath(kLibrary, path, sizeof path)) return FALSE;
    LoadedLibrary library(path);
    auto entry = reinterpret_cast<OnlineUpdateEntry>(library.Entry("OnlineUpdate"));
    if (entry == nullptr) return FALSE;
    int partnerStart = PartnerStart() ? 1 : 0;
    // Declared after library, so on every return below the made window is destroyed and m_hOwner
    // restored before the library is freed.
    CallOwner owner(m_hOwner, MakeOwnerOver(monitor, "OnLineUpdate"));
    int answer = entry(m_hOwner, symbol, mode, m_szModuleFolder, m_szResult, partnerStart, 1);
    // The library writes m_szResult. Its last byte is forced to NUL so that later text reads stop
    // inside the array.
    m_szResult[sizeof m_szResult - 1] = '\0';
    if (answer == kExitNow) {
        if (exitRequest) *exitRequest = TRUE;
        return FALSE;
    }
    // Any other negative answer fails without an exit request. 0 and answers above 2 succeed with
    // nothing marked.
    if (answer < 0) return FALSE;
    if (answer == kRunInstaller) m_bRunInstaller = 1;
    if (answer == kRunUpdaterAndEnd && exitRequest) *exitRequest = TRUE;
    return TRUE;
}

BOOL ClUtyOnlineUpdate::ShowNotices(const char* symbol, const char* idText, const char* baseSymbol,
                                    const char* versionDigits, HMONITOR monitor)
{
    char path[kPathSize] = {};
    if (!GetModuleFilePath(kLibrary, path, sizeof path)) return FALSE;
    LoadedLibrary library(path);
    auto entry = reinterpret_cast<NoticeInfoEntry>(library.Entry("ZamuroNoticeInfo"));
    if (entry == nullptr) return FALSE;
    CallOwner owner(m_hOwner, MakeOwnerOver(monitor, "NoticeInfo"));
    // Only a zero answer from the library counts as success.
    return entry(symbol, idText, baseSymbol, versionDigits, m_hOwner) == 0 ? TRUE : FALSE;
}

BOOL ClUtyOnlineUpdate::RunUpdater(const char* shareMemName, const char* mutexName, int32_t* result)
{
    int32_t ignored = 0;
    // answer refers to the caller's result or to a local, so the writes below need no null check.
    int32_t& answer = result ? *result : ignored;
    answer = kFirstResult;

    // Set only by CheckUpdate. The installer path is whatever the library left in m_szResult, and
    // it must name an existing local file.
    if (m_bRunInstaller == 1) {
        if (!IsLocalFile(m_szResult)) {
            answer = kInstallerNotFound;
            return FALSE;
        }
        // The HINSTANCE is narrowed through uint32_t. Values of 32 or less are ShellExecuteA error
        // codes and are handed back as the answer.
        auto started = static_cast<int32_t>(static_cast<uint32_t>(
            ShellExecuteA(HWND(), "open", m_szResult, nullptr, nullptr, SW_SHOWNORMAL)));
        answer = started;
        return started > 32 ? TRUE : FALSE;
    }

    char source[kPathSize] = {};
    if (!GetModuleFilePath(kUpdater, source, sizeof source)) {
        // -1001 when the updater path cannot be built, as when the module folder is empty.
        answer = -1001;
        return FALSE;
    }
    // In partner start mode the value after /F on this program's command line is passed on.
    // GetOption clears partnerPath first, so a missing option leaves it empty.
    bool partner = ClVerdaMgr::GetVerdaStartMode() == 1;
    char partnerPath[kPathSize] = {};
    if (partner) {
        ClUtyCmdLine commandLine(ClSysEnvMgr::GetCmdLine());
        commandLine.GetOption("/F", partnerPath, sizeof partnerPath);
        PathUnquoteSpacesA(partnerPath);
    }
    // The parameters below wrap these texts in quotes, so a double quote in any of them fails with
    // kQuoteInParameter before anything is copied or started.
    for (const char* text :
         {shareMemName, mutexName, static_cast<const char*>(m_szResult),
          static_cast<const char*>(m_szModulePath), static_cast<const char*>(partnerPath)}) {
        if (HoldsQuote(text)) {
            answer = kQuoteInParameter;
            return FALSE;
        }
    }

    // The updater runs from a copy in the application folder. When the copy fails, the error is
    // recorded and the module folder's updater runs instead; error 5, for example, is recorded as
    // 100005.
    std::string program = std::string(ClFileMgr::GetAppFolderPath(1)) + kUpdater;
    if (!CopyFileWithGrant(source, program.c_str(), FALSE)) {
        DWORD error = GetLastError();
        int32_t code =
            100000 + (error >= 1 && error <= kLargestRecordedError ? static_cast<int32_t>(error) : 0);
        ClMsgMgr::SetLastError(code, kSource, __LINE__);
        program = source;
    }
    std::string parameters = std::string("/f:") + (shareMemName ? shareMemName : "") +
                             " /m:" + (mutexName ? mutexName : "") + " /s:" + Quoted(m_szResult) +
                             " /a:" + Quoted(m_szModulePath);
    // The /b value is quoted as a whole with escaped inner quotes, so the updater's runtime
    // receives /F"path" as one parameter.
    if (partner) parameters += std::string(" /b:\"/F\\\"") + partnerPath + "\\\"\"";

    if (IsNewerNt()) {
        auto started = static_cast<int32_t>(static_cast<uint32_t>(
            ShellExecuteA(HWND(), "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL)));
        if (started <= 32) {
            answer = started;
            return FALSE;
        }
        return TRUE;
    }
    // The program path goes in unquoted before the parameters. CreateProcessA may write to the
    // command line, so a writable string buffer is passed.
    std::string commandLine = program + " " + parameters;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // A failed start answers -1003. On success both handles are closed at once and the process is
    // not waited for.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        nullptr, &startup, &process)) {
        answer = -1003;
        return FALSE;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return TRUE;
}
