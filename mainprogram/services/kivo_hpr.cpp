// The main program's client of the cloud data-bank component.
#include <services/app_types.h>
#include <services/kivo_hpr.h>
#include <services/shell_open.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <folderwarden/file_mgr.h>
#include <mfc/wnd.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/com.h>
#include <win32/com_init.h>
#include <win32/error_info.h>
#include <win32/file.h>
#include <win32/launcher.h>
#include <win32/layer_folders.h>
#include <win32/nls.h>
#include <win32/path.h>
#include <win32/path_map.h>
#include <win32/process.h>
#include <win32/profile.h>
#include <win32/registry.h>
#include <win32/shell_folders.h>
#include <win32/sjis.h>
#include <win32/version.h>
#include <win32/window.h>

#include <services/kivo_utilities.h>

namespace {

// Keys passed to ClFileMgr::GetAppFilePath. 23 gives the settings file that LoadSettings and
// SaveSettings hand to the component. 22 gives the support file whose [URL] ADV entry
// OpenAdvertisingPage reads.
constexpr int32_t kSettingsFile = 23;
constexpr int32_t kSupportFile = 22;

// The 89 task codes whose records a reset clears, in the service's order.
constexpr const char* kTaskCodes[] = {
    "F100", "F110", "F050", "F040",      "T040", "T030", "X011", "OutC", "T140",      "I010", "I020", "I030",
    "I040", "I050", "I090", "I100",      "I130", "I140", "I150", "I190", "B100",      "B130", "B140", "B080",
    "B090", "B120", "M040", "M060",      "M070", "M080", "M090", "M310", "M313",      "M311", "M312", "M330",
    "M340", "M410", "M420", "M430",      "M440", "M450", "M460", "M530", "M540",      "S010", "S020", "S030",
    "S040", "S050", "S060", "S060EX001", "S070", "S080", "S090", "S100", "S110EX001", "C140", "C010", "C020",
    "C120", "C250", "C170", "C200",      "F010", "F080", "F150", "C030", "C080",      "C100", "C110", "X010",
    "X020", "X040", "X050", "A070",      "A180", "A010", "A011", "A020", "A030",      "A040", "A050", "A060",
    "A090", "A150", "T070", "MORV",      "F090",
};
// Keeps the list and the count in its comment in step: adding or dropping a code without changing
// the 89 stops the build.
static_assert(std::size(kTaskCodes) == 89);

// A failed status of the component, as the caller of a generated wrapper
// meets it: the status and the description the component left.
void Check(HRESULT status)
{
    // Non-negative statuses such as S_OK and S_FALSE pass. Only a failure gathers the thread's
    // error description and throws ComError, so the callers' catch blocks see every failed call.
    if (status >= 0) return;
    std::string description;
    IErrorInfo* info = nullptr;
    // GetErrorInfo answers S_FALSE with no object when none is set, and the description then stays
    // empty.
    if (GetErrorInfo(0, &info) == S_OK && info) {
        layer::ComString text;
        if (info->GetDescription(text.put()) == S_OK) {
            // A description the code page cannot hold is dropped, so a conversion error never
            // replaces the component's own failure.
            try {
                description = text.cp932();
            } catch (const ComError&) {
            }
        }
        // GetErrorInfo handed over a reference, and it is released before the throw.
        info->Release();
    }
    throw ComError(status, description);
}

// A text answer of the component, taken over and converted.
template <class Call>
std::string TextOf(Call call)
{
    layer::ComString text;
    // The status is checked before the text is converted, so a failed call never yields a text.
    Check(call(text.put()));
    return text.cp932();
}

layer::ComString Bstr(const char* text)
{
    // A null text becomes an empty COM string, so the setters never pass null on to the component.
    return layer::ComString(text ? text : "");
}

int32_t RecordComError(const ComError& error, HWND owner, int line)
{
    // Records -1000 with the component's status and description, shows the message for that status
    // and answers 0, which is the failure value of every caller that returns it.
    ClMsgMgr::SetLastError(-1000, error.Error(), error.Description().c_str(), "KivoHpr", line);
    ClMsgMgr::DispMsg(owner, error.Error());
    return 0;
}

std::string ReplaceEvery(std::string text, const std::string& find, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again; replacing "a" by "aa" in "ab" gives "aab" and stops.
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
    return text;
}

std::string Without(const char* text, char removed)
{
    std::string kept;
    // Every byte equal to `removed` is dropped. For '.' and '-' this cannot split a character,
    // since neither byte is a Shift_JIS trail byte.
    for (const char* at = text; *at; ++at)
        if (*at != removed) kept += *at;
    return kept;
}

// At most `bytes` bytes, cut on a character boundary.
std::string Cut(const std::string& text, size_t bytes)
{
    return text.substr(0, layer::SjisCutLength(text, bytes));
}

// The common application-data folder from the shell, else from the
// registry's shell folders; empty when neither tells.
std::string CommonAppDataFolder()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // On the NT family the all-users folder is asked for; other platforms get the user's
    // application-data folder.
    bool nt = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    char folder[MAX_PATH] = {};
    // Only S_OK counts; any other answer falls through to the registry.
    if (SHGetFolderPathA(HWND(), nt ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA, HANDLE(), SHGFP_TYPE_CURRENT,
                         folder) == S_OK)
        return folder;
    ClUtyRegKey key;
    char value[MAX_PATH] = {};
    // The value is read only when the key opened. ReadString leaves `value` empty on any failure,
    // and a failed read ends in the empty answer below.
    if (key.Open(HKEY_LOCAL_MACHINE,
                 "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders") == 0 &&
        key.ReadString("Common AppData", value, sizeof(value)) == 0)
        return value;
    return "";
}

bool CanOpenForReading(const std::string& path)
{
    // The file counts only when it exists and can be opened for reading now; the handle is closed
    // at once.
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string DefaultKivoId()
{
    return ClSysEnvMgr::GetDefaultKivoId();
}
std::string UserSerialKey()
{
    return ClSysEnvMgr::GetUserSerialKey();
}

}  // namespace

ClKivoHpr::ClKivoHpr(CWnd* owner) : owner_(owner)
{
    // Each client initialises COM on its own thread, and the destructor's CoUninitialize balances
    // this call.
    CoInitialize(nullptr);
}

ClKivoHpr::~ClKivoHpr()
{
    // The component is released before COM is uninitialised on this thread.
    if (component_) component_->Release();
    CoUninitialize();
}

HWND ClKivoHpr::OwnerWindow() const
{
    // Without an owner, 0 is handed on, so messages and the component get no owner window.
    return owner_ ? owner_->GetSafeHwnd() : HWND();
}

IKivoDataBank& ClKivoHpr::Component()
{
    // The operations are only called on an initialised client; a call
    // before Init fails as a call on a missing component would.
    if (!component_) throw ComError(E_POINTER);
    return *component_;
}

int ClKivoHpr::Init()
{
    // Cleared first, so any failure below leaves the client marked uninitialised.
    initialised_ = 0;
    void* created = nullptr;
    HRESULT status =
        CoCreateInstance(CLSID_KivoDataBank, nullptr, CLSCTX_INPROC_SERVER, IID_IKivoDataBank, &created);
    // A failed creation records -1002 with the status and shows its message. Any component made by
    // an earlier Init is kept.
    if (status < 0 || !created) {
        ClMsgMgr::SetLastError(-1002, status, "KivoHpr", __LINE__);
        ClMsgMgr::DispMsg(OwnerWindow(), -1002);
        return 0;
    }
    // A repeated Init replaces the earlier component and releases its reference.
    if (component_) component_->Release();
    component_ = static_cast<IKivoDataBank*>(created);
    // LoadSettings records and shows its own failures, and Init goes on regardless of its answer.
    LoadSettings();
    try {
        Check(component_->put_OwnerWindow(static_cast<int64_t>(OwnerWindow())));
        Check(component_->put_VersionSymbol(Bstr(ClSysEnvMgr::GetAppVerSymbol()).get()));
        std::string folder = CommonAppDataFolder();
        if (!folder.empty()) {
            // With version symbol "X", for example, the file is
            // <folder>\Zamuro\OnlineUpdate_X.ini.
            std::string name = "OnlineUpdate_" + std::string(ClSysEnvMgr::GetAppVerSymbol()) + ".ini";
            std::string path = folder + "\\" + "Zamuro\\" + name;
            // The path is set only when it fits MAX_PATH and the file can be read now; otherwise
            // nothing is set.
            if (path.size() < MAX_PATH && CanOpenForReading(path))
                Check(component_->put_OnlineUpdateSettingsPath(Bstr(path.c_str()).get()));
        }
    } catch (const ComError& error) {
        return RecordComError(error, OwnerWindow(), __LINE__);
    }
    // Reached only when every property above was set.
    initialised_ = 1;
    return 1;
}

void ClKivoHpr::SetOwner(CWnd* owner)
{
    owner_ = owner;
    // This is outside any try, so a failed update throws ComError to the caller.
    if (component_) Check(component_->put_OwnerWindow(static_cast<int64_t>(OwnerWindow())));
}

int ClKivoHpr::LoadSettings()
{
    // Package style 1 skips the settings file and counts as success.
    if (ClSysEnvMgr::GetAppPackageStyle() == 1) return 1;
    try {
        IKivoDataBank& component = Component();
        const char* path = ClFileMgr::GetAppFilePath(kSettingsFile, 0);
        // The answer is parsed only at the end, so the properties below are set even when loading
        // reported a failure code.
        std::string answer = TextOf([&](BSTR* out) { return component.LoadSettings(Bstr(path).get(), out); });
        // For the clinic application type or package mode 1, both options are switched off and all
        // 89 task records are reset to zeros on every load.
        if (ClSysEnvMgr::GetAppType() == kAppTypeClinic || ClSysEnvMgr::GetAppPackageMode() == 1) {
            SetFirstOption(0);
            SetSecondOption(0);
            for (const char* code : kTaskCodes) Check(component.SetTaskRecord({code, 0, 0}));
        }
        Check(component.put_SettingsPath(Bstr(path).get()));
        Check(component.put_ProgramVersion(Bstr(ClSysEnvMgr::GetAppVer()).get()));
        Check(component.put_BaseSymbol(Bstr(ClSysEnvMgr::GetAppBasSymbol()).get()));
        // Only an empty account id is replaced: by the default id cut to 25 bytes, together with
        // an empty password.
        if (TextOf([&](BSTR* out) { return component.get_AccountId(out); }).empty()) {
            Check(component.put_AccountId(Bstr(Cut(DefaultKivoId(), 25).c_str()).get()));
            Check(component.put_AccountPassword(Bstr("").get()));
        }
        return SettingsAnswered(answer);
    } catch (const ComError& error) {
        return RecordComError(error, OwnerWindow(), __LINE__);
    }
}

int ClKivoHpr::SaveSettings(int clearConfirmed)
{
    try {
        // The confirmed flag is cleared before the package-style check, so it is cleared in the
        // component even when nothing is saved.
        if (clearConfirmed) Check(Component().put_Confirmed(VARIANT_FALSE));
        if (ClSysEnvMgr::GetAppPackageStyle() == 1) return 1;
        layer::ComString path(ClFileMgr::GetAppFilePath(kSettingsFile, 0));
        std::string answer = TextOf([&](BSTR* out) { return Component().SaveSettings(path.get(), out); });
        return SettingsAnswered(answer);
    } catch (const ComError& error) {
        return RecordComError(error, OwnerWindow(), __LINE__);
    }
}

// A settings call's answer: 1 for code 1, else -1000 recorded and 0.
int ClKivoHpr::SettingsAnswered(const std::string& answer)
{
    int32_t code = 0;
    char message[256];
    // Only code 1 succeeds. "1|..." gives success, while "105|text" is recorded with the whole
    // answer, replacing the record ParseResult made.
    ParseResult(answer.c_str(), &code, message);
    if (code == 1) return 1;
    ClMsgMgr::SetLastError(-1000, code, answer.c_str(), "KivoHpr", __LINE__);
    return 0;
}

int ClKivoHpr::Login(int showMessages, int force)
{
    // An earlier successful login is reused unless `force` is set.
    if (!force && loggedIn_) return 1;
    int result = 0;
    try {
        IKivoDataBank& component = Component();
        VARIANT_BOOL first = VARIANT_FALSE, confirmed = VARIANT_FALSE;
        Check(component.get_FirstOption(&first));
        // Confirmed is read only when the first option is on; with the option off, the login
        // always runs.
        if (first != VARIANT_FALSE) Check(component.get_Confirmed(&confirmed));
        if (first == VARIANT_FALSE) {
            result = CallLogin(showMessages);
        } else if (confirmed == VARIANT_FALSE) {
            // With the first option on but not yet confirmed, the stored password is cleared
            // before logging in.
            Check(component.put_AccountPassword(Bstr("").get()));
            result = CallLogin(showMessages);
        } else {
            int32_t request = 0;
            Check(component.get_LoginRequest(&request));
            // When the option is on and confirmed, the login runs only if the component asks for
            // it with request 1; otherwise this counts as logged in.
            result = request == 1 ? CallLogin(showMessages) : 1;
        }
    } catch (const ComError& error) {
        result = RecordComError(error, OwnerWindow(), __LINE__);
    }
    // Every result, 0 included, replaces the cached state, so a failed forced login also drops an
    // earlier success.
    loggedIn_ = result;
    return result;
}

// The login call itself; on success the confirmed flag is set and the
// settings file saved at once, so the next client finds the state.
int ClKivoHpr::CallLogin(int showMessages)
{
    std::string answer = TextOf([&](BSTR* out) { return Component().Login(out); });
    int32_t code = 0;
    char message[256];
    ParseResult(answer.c_str(), &code, message);
    // ShowResult turns the code into 1 or 0 and shows the matching message.
    int result = ShowResult(code, message, showMessages);
    if (result == 0) {
        ClMsgMgr::SetLastError(-1000, code, "KivoHpr", __LINE__);
        return 0;
    }
    // A throw here reaches Login's catch, since CallLogin is only called inside its try.
    Check(Component().put_Confirmed(VARIANT_TRUE));
    // SaveSettings records its own failure; that failure does not change this result.
    SaveSettings(0);
    return result;
}

void ClKivoHpr::ParseResult(const char* answer, int32_t* code, char* message)
{
    // The caller's buffer must hold 256 bytes. It is zeroed whole, so the message always ends with
    // a NUL.
    std::memset(message, 0, 256);
    std::string text = answer ? answer : "";
    size_t bar = text.find('|');
    std::string first = text.substr(0, bar);
    *code = static_cast<int32_t>(std::strtol(first.c_str(), nullptr, 10));
    // Codes below 100 carry no message and are not recorded here.
    if (*code < 100) return;
    if (bar != std::string::npos) {
        std::string second = text.substr(bar + 1);
        // Only the second field is kept: "105|Server busy|x" gives "Server busy", cut to 255 bytes
        // on a character boundary.
        second = second.substr(0, second.find('|'));
        std::string cut = Cut(second, 255);
        std::memcpy(message, cut.data(), cut.size());
    }
    // Codes of 100 and above are recorded with the whole answer, even when it has no second field.
    ClMsgMgr::SetLastError(-1000, *code, text.c_str(), "KivoHpr", __LINE__);
}

int ClKivoHpr::ShowResult(int32_t code, const char* message, int showMessages)
{
    // Codes 1 and 3 succeed, and 3 also saves the settings. Codes 2 and 100 always show their
    // fixed messages. Codes above 100 show the component's message only with showMessages. Any
    // other code, 0 included, fails without a message.
    switch (code) {
        case 1:
            return 1;
        case 3:
            SaveSettings(0);
            return 1;
        case 2:
            ClMsgMgr::DispMsg(OwnerWindow(), 10047);
            return 0;
        case 100:
            ClMsgMgr::DispMsg(OwnerWindow(), 12757);
            return 0;
        default:
            if (code > 100 && showMessages)
                ClMsgMgr::DispMsg(OwnerWindow(), 10959, "FirstVariableArgument", message ? message : "");
            return 0;
    }
}

void ClKivoHpr::SetAccountId(const char* id)
{
    Check(Component().put_AccountId(Bstr(id).get()));
}

void ClKivoHpr::SetAccountPassword(const char* password)
{
    Check(Component().put_AccountPassword(Bstr(password).get()));
}

int ClKivoHpr::GetFirstOption()
{
    VARIANT_BOOL value = VARIANT_FALSE;
    Check(Component().get_FirstOption(&value));
    return value != VARIANT_FALSE;
}

void ClKivoHpr::SetFirstOption(int value)
{
    Check(Component().put_FirstOption(value ? VARIANT_TRUE : VARIANT_FALSE));
}

void ClKivoHpr::SetSecondOption(int value)
{
    Check(Component().put_SecondOption(value ? VARIANT_TRUE : VARIANT_FALSE));
}

void ClKivoHpr::SetLoginRequired(int value)
{
    // The request is stored only while the first option is on; otherwise the call does nothing.
    if (GetFirstOption()) Check(Component().put_LoginRequest(value));
}

void ClKivoHpr::SetInteraction(int value)
{
    Check(Component().put_Interaction(value));
}

int ClKivoHpr::GetTotalCapacity(_CDecimal* bytes)
{
    return ReadCapacity(true, bytes);
}

int ClKivoHpr::GetUsedCapacity(_CDecimal* bytes)
{
    return ReadCapacity(false, bytes);
}

int ClKivoHpr::ReadCapacity(bool total, _CDecimal* bytes)
{
    try {
        IKivoDataBank& component = Component();
        std::string text = TextOf([&](BSTR* out) {
            return total ? component.get_TotalCapacity(out) : component.get_UsedCapacity(out);
        });
        // A count of bytes is digits only, within the decimal's range (14
        // digits); anything else is no capacity rather than a made-up one.
        if (text.empty() || text.size() > 14 || text.find_first_not_of("0123456789") != std::string::npos) {
            // The rejected text is recorded with status 0, and `bytes` is left untouched.
            ClMsgMgr::SetLastError(-1000, 0, text.c_str(), "KivoHpr", __LINE__);
            return 0;
        }
        bytes->SetText(text.c_str());
        return 1;
    } catch (const ComError& error) {
        return RecordComError(error, OwnerWindow(), __LINE__);
    }
}

KivoTaskRecord ClKivoHpr::GetTaskRecord(const char* code)
{
    KivoTaskRecord record;
    // A failed call throws ComError, so the record is handed back only after success.
    Check(Component().GetTaskRecord(code, &record));
    return record;
}

int ClKivoHpr::SetTaskRecord(const KivoTaskRecord& record)
{
    Check(Component().SetTaskRecord(record));
    // The answer is always 1; every failure throws instead.
    return 1;
}

std::string KivoAdvertisingUrl(const char* address, const char* baseSymbol, const char* version,
                               const char* userKey, int32_t packageStyle)
{
    char symbol[128] = {};
    // A base symbol that cannot be lowercased into 128 bytes leaves the symbol empty, never partly
    // mapped.
    if (LCMapText(baseSymbol, symbol, sizeof(symbol), LCMAP_LOWERCASE) != 0) symbol[0] = '\0';
    std::string url = ReplaceEvery(address, "%SYMBOL%", symbol);
    // The version loses its dots and is cut to 127 bytes, so "3.10.2" becomes "3102".
    url = ReplaceEvery(url, "%VERSION%", Cut(Without(version, '.'), 127));
    // Without a key, or for package style 1, the whole "&id=%USER_SERIAL_KEY%" pair is removed;
    // otherwise the key is put in without its hyphens.
    if (packageStyle == 1 || !userKey || !*userKey)
        url = ReplaceEvery(url, "&id=%USER_SERIAL_KEY%", "");
    else
        url = ReplaceEvery(url, "%USER_SERIAL_KEY%", Without(userKey, '-'));
    // Cut to 511 bytes, the result fits the 512-byte address limit with its NUL.
    return Cut(url, 511);
}

void ClKivoHpr::OpenAdvertisingPage()
{
    char address[512] = {};
    // A missing entry or support file gives about:blank; a longer entry is cut to fit the 512-byte
    // buffer.
    GetPrivateProfileStringA("URL", "ADV", "about:blank", address, sizeof(address),
                             ClFileMgr::GetAppFilePath(kSupportFile, 0));
    // The serial key is cut to 19 bytes before its hyphens are removed.
    std::string url = KivoAdvertisingUrl(address, ClSysEnvMgr::GetAppBasSymbol(), ClSysEnvMgr::GetAppVer(),
                                         Cut(UserSerialKey(), 19).c_str(), ClSysEnvMgr::GetAppPackageStyle());
    // The address comes from a file anyone may edit: only a secure web page
    // or the blank page is handed to the shell, never a program or a file.
    if (!layer::IsWebPageAddress(url)) {
        ClMsgMgr::SetLastError(-1003, 0, url.c_str(), "KivoHpr", __LINE__);
        ClMsgMgr::DispMsg(OwnerWindow(), 10565);
        return;
    }
    // The shell's answer is not looked at here.
    ClUtyShellOpen().Open(url.c_str());
}
