// The environment values of the product: env.ini in the settings folder over
// the built-in defaults, and what Initiate_ForApp sets.
#include <settingsvault/sys_env_mgr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <win32/call_record.h>
#include <win32/command_line.h>
#include <win32/layer_folders.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/profile.h>
#include <win32/sjis.h>

namespace {

struct Default {
    const char* key;
    bool isNumber;
    int32_t number;
    const char* text;
};

// The defaults of the product as it is shipped here.
constexpr Default kDefaults[] = {
    {"AppType", true, 2, nullptr},
    {"AppDBType", true, 1, nullptr},
    {"AppEditionType", true, 0, nullptr},
    {"AppPackageName", false, 0, "ルネカ２５ MAX"},
    {"AppPackageNameVersionLess", false, 0, "ルネカ MAX"},
    {"AppPackageStyle", true, 0, nullptr},
    {"AppPackageSubType", true, 0, nullptr},
    {"AppPackageType", true, 0, nullptr},
    {"AppPackageMode", true, 0, nullptr},
    {"LedgoraclinicMode", true, 0, nullptr},
    {"AppVer", false, 0, "25.00.00"},
    {"AppVerSymbol", false, 0, "Ledgora25"},
    {"AppBasSymbol", false, 0, "Ledgora"},
    {"BackupHiding", true, 0, nullptr},
    {"SMode", true, -1, nullptr},
    {"BMode", true, -1, nullptr},
    {"SModeNo", true, 0, nullptr},
    {"AgriEnable", true, 0, nullptr},
    {"OperationLogHiding", true, 0, nullptr},
    {"AppJetPrnDBPath", false, 0, ""},
    {"AppInitDBDir", false, 0, ""},
    {"AppJetMngDBDir", false, 0, ""},
    {"AppMngSchemaVer", false, 0, "2500"},
    {"AppSrvSchemaVer", false, 0, "2500"},
    // The database server of a database type 0 installation.
    {"SQLSvr", false, 0, ""},
    {"SQLUsr", false, 0, ""},
    {"SQLPwd", false, 0, ""},
    {"SQLCnnctMode", true, 0, nullptr},
    // The online update's and the cloud data bank's identification of this
    // installation; none is issued to a fresh installation.
    {"DefaultKivoId", false, 0, ""},
    {"UserSerialKey", false, 0, ""},
    {"InstallIdText", false, 0, ""},
};

// The service-login settings of the run: in memory only.
struct ServiceLogin {
    int32_t loaded = 0;
    int32_t enabled = 0;
    std::string memberCode;
    std::string userId;
    int32_t messagesEnabled = 1;
    std::string password;
    int32_t loginDialog = 0;
    int32_t bulkAuthentication = 0;
    int32_t showNames = 0;
    int32_t showCodes = 0;
};

ServiceLogin& Login()
{
    static ServiceLogin login;
    return login;
}

struct Values {
    std::map<std::string, int32_t, std::less<>> numbers;
    std::map<std::string, std::string, std::less<>> texts;
};

std::unique_ptr<ClSysEnvMgr>& Instance()
{
    static std::unique_ptr<ClSysEnvMgr> instance;
    return instance;
}

std::optional<Values>& Loaded()
{
    static std::optional<Values> values;
    return values;
}

// Texts handed out stay valid for the whole process, also across Release.
const char* Stable(const std::string& text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

std::optional<int32_t> ParseNumber(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

Values Read()
{
    Values values;
    auto path = layer::ToWindowsPath(layer::SettingsFolder() / "env.ini");
    if (!path)
        std::fprintf(stderr, "%s: the settings folder has no Windows form; env.ini not read\n",
                     layer::ProgramName());
    for (const Default& entry : kDefaults) {
        char buffer[1024] = {};
        if (path) GetPrivateProfileStringA("Env", entry.key, "", buffer, sizeof buffer, path->c_str());
        std::string text = buffer;
        if (!entry.isNumber) {
            values.texts[entry.key] = text.empty() ? entry.text : text;
            continue;
        }
        std::optional<int32_t> number = ParseNumber(text);
        if (!text.empty() && !number)
            std::fprintf(stderr, "%s: env.ini [Env] %s=\"%s\" is not a number; %d is used\n",
                         layer::ProgramName(), entry.key, layer::Cp932ToUtf8Lossy(text).c_str(),
                         entry.number);
        values.numbers[entry.key] = number.value_or(entry.number);
    }
    return values;
}

// Values the run set (not persisted): they stay when the values are read
// anew (Initiate_ForApp), until Release.
Values& SetInThisRun()
{
    static Values values;
    return values;
}

Values ReadWithThisRun()
{
    Values values = Read();
    for (const auto& [key, number] : SetInThisRun().numbers) values.numbers[key] = number;
    for (const auto& [key, text] : SetInThisRun().texts) values.texts[key] = text;
    return values;
}

Values& Current()
{
    if (!Loaded()) Loaded() = ReadWithThisRun();
    return *Loaded();
}

void Persist(const char* key, const std::string& text)
{
    auto path = layer::ToWindowsPath(layer::MadeSettingsFolder() / "env.ini");
    if (!path || !WritePrivateProfileStringA("Env", key, text.c_str(), path->c_str()))
        std::fprintf(stderr, "%s: env.ini [Env] %s could not be written\n", layer::ProgramName(), key);
}

int32_t SetNumber(const char* key, int32_t value, int32_t persist)
{
    Current().numbers[key] = value;
    SetInThisRun().numbers[key] = value;
    if (persist == 1) Persist(key, std::to_string(value));
    return 0;
}

int32_t SetText(const char* key, const char* value, int32_t persist)
{
    Current().texts[key] = value ? value : "";
    SetInThisRun().texts[key] = value ? value : "";
    if (persist == 1) Persist(key, value ? value : "");
    return 0;
}

int32_t Number(std::string_view key)
{
    return Current().numbers.find(key)->second;
}

const char* Text(std::string_view key)
{
    return Stable(Current().texts.find(key)->second);
}

constexpr size_t kKivoIdLimit = 25;
constexpr size_t kSerialKeyLimit = 19;

// A value with a stated limit, cut on a character boundary when env.ini
// holds a longer one.
const char* CutText(std::string_view key, size_t limit)
{
    const std::string& text = Current().texts.find(key)->second;
    return Stable(text.substr(0, layer::SjisCutLength(text, limit)));
}

// The installation's copy manager makes an ordinary instance an S-mode owner
// when it starts a copy of it; the stand-in starts none, so a run that plays
// an owner whose copies are running says so with LEDGORA_SMODE_OWNER=1.
bool PlaysSModeOwner()
{
    const char* owner = std::getenv("LEDGORA_SMODE_OWNER");
    return owner && std::string_view(owner) == "1";
}

}  // namespace

ClSysEnvMgr* ClSysEnvMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClSysEnvMgr);
    return Instance().get();
}

void ClSysEnvMgr::Release()
{
    layer::RecordCall("ClSysEnvMgr::Release");
    Loaded().reset();
    SetInThisRun() = Values{};
    Login() = ServiceLogin{};
    Instance().reset();
}

int32_t ClSysEnvMgr::Initiate_ForApp(int32_t appType, int32_t sModeArg, int32_t bModeArg)
{
    layer::RecordCall("ClSysEnvMgr::Initiate_ForApp " + std::to_string(appType) + " " +
                      std::to_string(sModeArg) + " " + std::to_string(bModeArg));
    Inst();
    Loaded() = ReadWithThisRun();
    Loaded()->numbers["AppType"] = appType;
    Loaded()->numbers["SMode"] = sModeArg == -1 && PlaysSModeOwner() ? 1 : sModeArg;
    Loaded()->numbers["BMode"] = bModeArg;
    return 0;
}

int32_t ClSysEnvMgr::Terminate()
{
    layer::RecordCall("ClSysEnvMgr::Terminate");
    Loaded().reset();
    return 0;
}

int32_t ClSysEnvMgr::GetAppType()
{
    return Number("AppType");
}
int32_t ClSysEnvMgr::GetAppDBType()
{
    return Number("AppDBType");
}
int32_t ClSysEnvMgr::GetAppEditionType()
{
    return Number("AppEditionType");
}
const char* ClSysEnvMgr::GetAppPackageName()
{
    return Text("AppPackageName");
}
const char* ClSysEnvMgr::GetAppPackageNameVersionLess()
{
    return Text("AppPackageNameVersionLess");
}
int32_t ClSysEnvMgr::GetAppPackageStyle()
{
    return Number("AppPackageStyle");
}
int32_t ClSysEnvMgr::GetAppPackageSubType()
{
    return Number("AppPackageSubType");
}
int32_t ClSysEnvMgr::GetAppPackageType()
{
    return Number("AppPackageType");
}
int32_t ClSysEnvMgr::GetAppPackageMode()
{
    return Number("AppPackageMode");
}
int32_t ClSysEnvMgr::GetLedgoraclinicMode()
{
    return Number("LedgoraclinicMode");
}
const char* ClSysEnvMgr::GetAppVer()
{
    return Text("AppVer");
}
const char* ClSysEnvMgr::GetAppVerSymbol()
{
    return Text("AppVerSymbol");
}
const char* ClSysEnvMgr::GetAppBasSymbol()
{
    return Text("AppBasSymbol");
}
int32_t ClSysEnvMgr::GetBackupHiding()
{
    return Number("BackupHiding");
}
int32_t ClSysEnvMgr::GetSMode()
{
    return Number("SMode");
}
int32_t ClSysEnvMgr::GetBMode()
{
    return Number("BMode");
}

const char* ClSysEnvMgr::GetDefaultKivoId()
{
    return CutText("DefaultKivoId", kKivoIdLimit);
}
const char* ClSysEnvMgr::GetUserSerialKey()
{
    return CutText("UserSerialKey", kSerialKeyLimit);
}
const char* ClSysEnvMgr::GetInstallIdText()
{
    return Text("InstallIdText");
}

const char* ClSysEnvMgr::GetAppShareMemName(int32_t kind)
{
    return Stable(layer::EditionName() + "_SHM_" + std::to_string(kind));
}

const char* ClSysEnvMgr::GetAppMutexName(int32_t kind)
{
    return Stable(layer::EditionName() + "_MTX_" + std::to_string(kind));
}

const char* ClSysEnvMgr::GetAppInstDir()
{
    auto folder = layer::ToWindowsPath(layer::ModuleFolder());
    std::string text = folder ? *folder : std::string();
    if (!text.empty() && !(text.back() == '\\' && layer::SjisIsCharStart(text, text.size() - 1)))
        text += '\\';
    return Stable(text);
}

const char* ClSysEnvMgr::GetCmdLine()
{
    return GetCommandLineA();
}

const char* ClSysEnvMgr::GetAppJetPrnDBPath()
{
    return Text("AppJetPrnDBPath");
}
const char* ClSysEnvMgr::GetAppInitDBDir()
{
    return Text("AppInitDBDir");
}
const char* ClSysEnvMgr::GetAppJetMngDBDir()
{
    return Text("AppJetMngDBDir");
}
const char* ClSysEnvMgr::GetAppMngSchemaVer()
{
    return Text("AppMngSchemaVer");
}
const char* ClSysEnvMgr::GetAppSrvSchemaVer()
{
    return Text("AppSrvSchemaVer");
}
int32_t ClSysEnvMgr::GetSModeNo()
{
    return Number("SModeNo");
}
int32_t ClSysEnvMgr::GetAgriEnable()
{
    return Number("AgriEnable");
}

int32_t ClSysEnvMgr::SetAppEditionType(int32_t edition, int32_t persist)
{
    return SetNumber("AppEditionType", edition, persist);
}
int32_t ClSysEnvMgr::SetAppPackageName(const char* name, int32_t persist)
{
    return SetText("AppPackageName", name, persist);
}
int32_t ClSysEnvMgr::SetSModeNo(int32_t number, int32_t persist)
{
    return SetNumber("SModeNo", number, persist);
}
int32_t ClSysEnvMgr::SetSMode(int32_t mode, int32_t persist)
{
    return SetNumber("SMode", mode, persist);
}
int32_t ClSysEnvMgr::SetBMode(int32_t mode, int32_t persist)
{
    return SetNumber("BMode", mode, persist);
}
int32_t ClSysEnvMgr::SetAppJetPrnDBPath(const char* path, int32_t persist)
{
    return SetText("AppJetPrnDBPath", path, persist);
}
int32_t ClSysEnvMgr::SetAppInitDBDir(const char* path, int32_t persist)
{
    return SetText("AppInitDBDir", path, persist);
}
int32_t ClSysEnvMgr::SetAppJetMngDBDir(const char* path, int32_t persist)
{
    return SetText("AppJetMngDBDir", path, persist);
}
int32_t ClSysEnvMgr::SetAgriEnable(int32_t enabled, int32_t persist)
{
    return SetNumber("AgriEnable", enabled, persist);
}
int32_t ClSysEnvMgr::SetOperationLogHiding(int32_t hidden, int32_t persist)
{
    return SetNumber("OperationLogHiding", hidden, persist);
}

int32_t ClSysEnvMgr::ChangeAppJetMngDB(int32_t flag)
{
    layer::RecordCall("ClSysEnvMgr::ChangeAppJetMngDB " + std::to_string(flag));
    return 0;
}
int32_t ClSysEnvMgr::LoadUseBackupDefFile()
{
    layer::RecordCall("ClSysEnvMgr::LoadUseBackupDefFile");
    return 0;
}
int32_t ClSysEnvMgr::LoadUseOperationLogDefFile()
{
    layer::RecordCall("ClSysEnvMgr::LoadUseOperationLogDefFile");
    return 0;
}

int32_t ClSysEnvMgr::GetILgrSettingInfoLoaded()
{
    return Login().loaded;
}
int32_t ClSysEnvMgr::SetILgrSettingInfoLoaded(int32_t loaded, int32_t)
{
    Login().loaded = loaded;
    return 0;
}
int32_t ClSysEnvMgr::GetILgrEnabled()
{
    return Login().enabled;
}
int32_t ClSysEnvMgr::SetILgrEnabled(int32_t value, int32_t)
{
    Login().enabled = value;
    return 0;
}
const char* ClSysEnvMgr::GetILgrMemberCd()
{
    return Stable(Login().memberCode);
}
int32_t ClSysEnvMgr::SetILgrMemberCd(const char* value, int32_t)
{
    Login().memberCode = value ? value : "";
    return 0;
}
const char* ClSysEnvMgr::GetILgrUserId()
{
    return Stable(Login().userId);
}
int32_t ClSysEnvMgr::SetILgrUserId(const char* value, int32_t)
{
    Login().userId = value ? value : "";
    return 0;
}
int32_t ClSysEnvMgr::GetILgrMsgEnabled()
{
    return Login().messagesEnabled;
}
int32_t ClSysEnvMgr::SetILgrMsgEnabled(int32_t value, int32_t)
{
    Login().messagesEnabled = value;
    return 0;
}
const char* ClSysEnvMgr::GetILgrPassword()
{
    // Not kept among the stable texts: the password is handed out from the
    // one string that holds it, which the next setter overwrites.
    return Login().password.c_str();
}
int32_t ClSysEnvMgr::SetILgrPassword(const char* value, int32_t)
{
    Login().password = value ? value : "";
    return 0;
}
int32_t ClSysEnvMgr::GetILgrLoginDlgDisp()
{
    return Login().loginDialog;
}
int32_t ClSysEnvMgr::SetILgrLoginDlgDisp(int32_t value, int32_t)
{
    Login().loginDialog = value;
    return 0;
}
int32_t ClSysEnvMgr::GetILgrAuthBulk()
{
    return Login().bulkAuthentication;
}
int32_t ClSysEnvMgr::SetILgrAuthBulk(int32_t value, int32_t)
{
    Login().bulkAuthentication = value;
    return 0;
}
int32_t ClSysEnvMgr::GetILgrNameDisp()
{
    return Login().showNames;
}
int32_t ClSysEnvMgr::SetILgrNameDisp(int32_t value, int32_t)
{
    Login().showNames = value;
    return 0;
}
int32_t ClSysEnvMgr::GetILgrCodeDisp()
{
    return Login().showCodes;
}
int32_t ClSysEnvMgr::SetILgrCodeDisp(int32_t value, int32_t)
{
    Login().showCodes = value;
    return 0;
}

const char* ClSysEnvMgr::GetSQLSvr()
{
    return Text("SQLSvr");
}
const char* ClSysEnvMgr::GetSQLUsr()
{
    return Text("SQLUsr");
}
const char* ClSysEnvMgr::GetSQLPwd()
{
    return Text("SQLPwd");
}
int32_t ClSysEnvMgr::GetSQLCnnctMode()
{
    return Number("SQLCnnctMode");
}
