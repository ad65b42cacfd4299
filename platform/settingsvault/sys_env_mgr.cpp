// The environment values of the product: env.ini in the settings folder over
// the built-in defaults, and what Initiate_ForApp sets.
#include <settingsvault/sys_env_mgr.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The keys of [Env], each named once here; a getter or setter names its
// key by enumerator, so a key that is not in the table does not compile.
enum class NumberKey {
    AppType,
    AppDBType,
    AppEditionType,
    AppPackageStyle,
    AppPackageSubType,
    AppPackageType,
    AppPackageMode,
    LedgoraclinicMode,
    BackupHiding,
    SMode,
    BMode,
    SModeNo,
    AgriEnable,
    OperationLogHiding,
    SQLCnnctMode,
    Count,  // not a key: the number of keys
};

enum class TextKey {
    AppPackageName,
    AppPackageNameVersionLess,
    AppVer,
    AppVerSymbol,
    AppBasSymbol,
    AppJetPrnDBPath,
    AppInitDBDir,
    AppJetMngDBDir,
    AppMngSchemaVer,
    AppSrvSchemaVer,
    SQLSvr,
    SQLUsr,
    SQLPwd,
    DefaultKivoId,
    UserSerialKey,
    InstallIdText,
    Count,  // not a key: the number of keys
};

template <class Key, class Value>
struct KeyRow {
    Key key;
    const char* name;
    Value fallback;
};

// The defaults of the product as it is shipped here, in the order of the
// enumerators.
constexpr KeyRow<NumberKey, int32_t> kNumberKeys[] = {
    {NumberKey::AppType, "AppType", 2},
    {NumberKey::AppDBType, "AppDBType", 1},
    {NumberKey::AppEditionType, "AppEditionType", 0},
    {NumberKey::AppPackageStyle, "AppPackageStyle", 0},
    {NumberKey::AppPackageSubType, "AppPackageSubType", 0},
    {NumberKey::AppPackageType, "AppPackageType", 0},
    {NumberKey::AppPackageMode, "AppPackageMode", 0},
    {NumberKey::LedgoraclinicMode, "LedgoraclinicMode", 0},
    {NumberKey::BackupHiding, "BackupHiding", 0},
    {NumberKey::SMode, "SMode", -1},
    {NumberKey::BMode, "BMode", -1},
    {NumberKey::SModeNo, "SModeNo", 0},
    {NumberKey::AgriEnable, "AgriEnable", 0},
    {NumberKey::OperationLogHiding, "OperationLogHiding", 0},
    // The database server of a database type 0 installation.
    {NumberKey::SQLCnnctMode, "SQLCnnctMode", 0},
};

constexpr KeyRow<TextKey, const char*> kTextKeys[] = {
    {TextKey::AppPackageName, "AppPackageName", "ルネカ２５ MAX"},
    {TextKey::AppPackageNameVersionLess, "AppPackageNameVersionLess", "ルネカ MAX"},
    {TextKey::AppVer, "AppVer", "25.00.00"},
    {TextKey::AppVerSymbol, "AppVerSymbol", "Ledgora25"},
    {TextKey::AppBasSymbol, "AppBasSymbol", "Ledgora"},
    {TextKey::AppJetPrnDBPath, "AppJetPrnDBPath", ""},
    {TextKey::AppInitDBDir, "AppInitDBDir", ""},
    {TextKey::AppJetMngDBDir, "AppJetMngDBDir", ""},
    {TextKey::AppMngSchemaVer, "AppMngSchemaVer", "2500"},
    {TextKey::AppSrvSchemaVer, "AppSrvSchemaVer", "2500"},
    // The database server of a database type 0 installation.
    {TextKey::SQLSvr, "SQLSvr", ""},
    {TextKey::SQLUsr, "SQLUsr", ""},
    {TextKey::SQLPwd, "SQLPwd", ""},
    // The online update's and the cloud data bank's identification of this
    // installation; none is issued to a fresh installation.
    {TextKey::DefaultKivoId, "DefaultKivoId", ""},
    {TextKey::UserSerialKey, "UserSerialKey", ""},
    {TextKey::InstallIdText, "InstallIdText", ""},
};

constexpr size_t kNumberCount = std::size(kNumberKeys);
constexpr size_t kTextCount = std::size(kTextKeys);

// Row i holds enumerator i, and every key has its row: a value is found by
// its key's index, which the accessors below check when they are compiled,
// so no lookup can run past the table.
template <class Row, size_t N>
constexpr bool EachKeyInItsRow(const Row (&rows)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(rows[i].key) != i) return false;
    return true;
}
static_assert(EachKeyInItsRow(kNumberKeys) && static_cast<size_t>(NumberKey::Count) == kNumberCount);
static_assert(EachKeyInItsRow(kTextKeys) && static_cast<size_t>(TextKey::Count) == kTextCount);

template <NumberKey key>
constexpr size_t IndexOf()
{
    static_assert(static_cast<size_t>(key) < kNumberCount, "not a key of the table");
    return static_cast<size_t>(key);
}
template <TextKey key>
constexpr size_t IndexOf()
{
    static_assert(static_cast<size_t>(key) < kTextCount, "not a key of the table");
    return static_cast<size_t>(key);
}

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
    std::array<int32_t, kNumberCount> numbers{};
    std::array<std::string, kTextCount> texts;
};

// What the run set (not persisted), over whatever env.ini holds.
struct SetValues {
    std::array<std::optional<int32_t>, kNumberCount> numbers;
    std::array<std::optional<std::string>, kTextCount> texts;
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

// The value of `name` in [Env] of env.ini; empty when it is missing or
// empty, or when there is no env.ini to read.
std::string EnvIniValue(const std::optional<layer::ProfileSnapshot>& envIni, const char* name)
{
    char buffer[1024] = {};
    if (envIni) envIni->GetString("Env", name, "", buffer, sizeof buffer);
    return buffer;
}

// Every key comes from one read of env.ini: the file is opened once for all
// of them, and they all come from the file as it stood at that moment.
Values Read()
{
    Values values;
    auto path = layer::ToWindowsPath(layer::SettingsFolder() / "env.ini");
    std::optional<layer::ProfileSnapshot> envIni;
    if (path)
        envIni.emplace(path->c_str());
    else
        std::fprintf(stderr, "%s: the settings folder has no Windows form; env.ini not read\n",
                     layer::ProgramName());
    for (const auto& row : kNumberKeys) {
        std::string text = EnvIniValue(envIni, row.name);
        std::optional<int32_t> number = ParseNumber(text);
        if (!text.empty() && !number)
            std::fprintf(stderr, "%s: env.ini [Env] %s=\"%s\" is not a number; %d is used\n",
                         layer::ProgramName(), row.name, layer::Cp932ToUtf8Lossy(text).c_str(), row.fallback);
        values.numbers[static_cast<size_t>(row.key)] = number.value_or(row.fallback);
    }
    for (const auto& row : kTextKeys) {
        std::string text = EnvIniValue(envIni, row.name);
        values.texts[static_cast<size_t>(row.key)] = text.empty() ? row.fallback : text;
    }
    return values;
}

// Values the run set (not persisted): they stay when the values are read
// anew (Initiate_ForApp), until Release.
SetValues& SetInThisRun()
{
    static SetValues values;
    return values;
}

Values ReadWithThisRun()
{
    Values values = Read();
    const SetValues& set = SetInThisRun();
    for (size_t i = 0; i < kNumberCount; ++i)
        if (set.numbers[i]) values.numbers[i] = *set.numbers[i];
    for (size_t i = 0; i < kTextCount; ++i)
        if (set.texts[i]) values.texts[i] = *set.texts[i];
    return values;
}

Values& Current()
{
    if (!Loaded()) Loaded() = ReadWithThisRun();
    return *Loaded();
}

void Persist(const char* name, const std::string& text)
{
    auto path = layer::ToWindowsPath(layer::MadeSettingsFolder() / "env.ini");
    if (!path || !WritePrivateProfileStringA("Env", name, text.c_str(), path->c_str()))
        std::fprintf(stderr, "%s: env.ini [Env] %s could not be written\n", layer::ProgramName(), name);
}

template <NumberKey key>
int32_t SetNumber(int32_t value, int32_t persist)
{
    constexpr size_t index = IndexOf<key>();
    Current().numbers[index] = value;
    SetInThisRun().numbers[index] = value;
    if (persist == 1) Persist(kNumberKeys[index].name, std::to_string(value));
    return 0;
}

template <TextKey key>
int32_t SetText(const char* value, int32_t persist)
{
    constexpr size_t index = IndexOf<key>();
    const std::string text = value ? value : "";
    Current().texts[index] = text;
    SetInThisRun().texts[index] = text;
    if (persist == 1) Persist(kTextKeys[index].name, text);
    return 0;
}

template <NumberKey key>
int32_t Number()
{
    return Current().numbers[IndexOf<key>()];
}

template <TextKey key>
const char* Text()
{
    return Stable(Current().texts[IndexOf<key>()]);
}

constexpr size_t kKivoIdLimit = 25;
constexpr size_t kSerialKeyLimit = 19;

// A value with a stated limit, cut on a character boundary when env.ini
// holds a longer one.
template <TextKey key>
const char* CutText(size_t limit)
{
    const std::string& text = Current().texts[IndexOf<key>()];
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
    SetInThisRun() = SetValues{};
    Login() = ServiceLogin{};
    Instance().reset();
}

int32_t ClSysEnvMgr::Initiate_ForApp(int32_t appType, int32_t sModeArg, int32_t bModeArg)
{
    layer::RecordCall("ClSysEnvMgr::Initiate_ForApp " + std::to_string(appType) + " " +
                      std::to_string(sModeArg) + " " + std::to_string(bModeArg));
    Inst();
    Loaded() = ReadWithThisRun();
    Loaded()->numbers[IndexOf<NumberKey::AppType>()] = appType;
    Loaded()->numbers[IndexOf<NumberKey::SMode>()] = sModeArg == -1 && PlaysSModeOwner() ? 1 : sModeArg;
    Loaded()->numbers[IndexOf<NumberKey::BMode>()] = bModeArg;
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
    return Number<NumberKey::AppType>();
}
int32_t ClSysEnvMgr::GetAppDBType()
{
    return Number<NumberKey::AppDBType>();
}
int32_t ClSysEnvMgr::GetAppEditionType()
{
    return Number<NumberKey::AppEditionType>();
}
const char* ClSysEnvMgr::GetAppPackageName()
{
    return Text<TextKey::AppPackageName>();
}
const char* ClSysEnvMgr::GetAppPackageNameVersionLess()
{
    return Text<TextKey::AppPackageNameVersionLess>();
}
int32_t ClSysEnvMgr::GetAppPackageStyle()
{
    return Number<NumberKey::AppPackageStyle>();
}
int32_t ClSysEnvMgr::GetAppPackageSubType()
{
    return Number<NumberKey::AppPackageSubType>();
}
int32_t ClSysEnvMgr::GetAppPackageType()
{
    return Number<NumberKey::AppPackageType>();
}
int32_t ClSysEnvMgr::GetAppPackageMode()
{
    return Number<NumberKey::AppPackageMode>();
}
int32_t ClSysEnvMgr::GetLedgoraclinicMode()
{
    return Number<NumberKey::LedgoraclinicMode>();
}
const char* ClSysEnvMgr::GetAppVer()
{
    return Text<TextKey::AppVer>();
}
const char* ClSysEnvMgr::GetAppVerSymbol()
{
    return Text<TextKey::AppVerSymbol>();
}
const char* ClSysEnvMgr::GetAppBasSymbol()
{
    return Text<TextKey::AppBasSymbol>();
}
int32_t ClSysEnvMgr::GetBackupHiding()
{
    return Number<NumberKey::BackupHiding>();
}
int32_t ClSysEnvMgr::GetSMode()
{
    return Number<NumberKey::SMode>();
}
int32_t ClSysEnvMgr::GetBMode()
{
    return Number<NumberKey::BMode>();
}

const char* ClSysEnvMgr::GetDefaultKivoId()
{
    return CutText<TextKey::DefaultKivoId>(kKivoIdLimit);
}
const char* ClSysEnvMgr::GetUserSerialKey()
{
    return CutText<TextKey::UserSerialKey>(kSerialKeyLimit);
}
const char* ClSysEnvMgr::GetInstallIdText()
{
    return Text<TextKey::InstallIdText>();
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
    return Text<TextKey::AppJetPrnDBPath>();
}
const char* ClSysEnvMgr::GetAppInitDBDir()
{
    return Text<TextKey::AppInitDBDir>();
}
const char* ClSysEnvMgr::GetAppJetMngDBDir()
{
    return Text<TextKey::AppJetMngDBDir>();
}
const char* ClSysEnvMgr::GetAppMngSchemaVer()
{
    return Text<TextKey::AppMngSchemaVer>();
}
const char* ClSysEnvMgr::GetAppSrvSchemaVer()
{
    return Text<TextKey::AppSrvSchemaVer>();
}
int32_t ClSysEnvMgr::GetSModeNo()
{
    return Number<NumberKey::SModeNo>();
}
int32_t ClSysEnvMgr::GetAgriEnable()
{
    return Number<NumberKey::AgriEnable>();
}

int32_t ClSysEnvMgr::SetAppEditionType(int32_t edition, int32_t persist)
{
    return SetNumber<NumberKey::AppEditionType>(edition, persist);
}
int32_t ClSysEnvMgr::SetAppPackageName(const char* name, int32_t persist)
{
    return SetText<TextKey::AppPackageName>(name, persist);
}
int32_t ClSysEnvMgr::SetSModeNo(int32_t number, int32_t persist)
{
    return SetNumber<NumberKey::SModeNo>(number, persist);
}
int32_t ClSysEnvMgr::SetSMode(int32_t mode, int32_t persist)
{
    return SetNumber<NumberKey::SMode>(mode, persist);
}
int32_t ClSysEnvMgr::SetBMode(int32_t mode, int32_t persist)
{
    return SetNumber<NumberKey::BMode>(mode, persist);
}
int32_t ClSysEnvMgr::SetAppJetPrnDBPath(const char* path, int32_t persist)
{
    return SetText<TextKey::AppJetPrnDBPath>(path, persist);
}
int32_t ClSysEnvMgr::SetAppInitDBDir(const char* path, int32_t persist)
{
    return SetText<TextKey::AppInitDBDir>(path, persist);
}
int32_t ClSysEnvMgr::SetAppJetMngDBDir(const char* path, int32_t persist)
{
    return SetText<TextKey::AppJetMngDBDir>(path, persist);
}
int32_t ClSysEnvMgr::SetAgriEnable(int32_t enabled, int32_t persist)
{
    return SetNumber<NumberKey::AgriEnable>(enabled, persist);
}
int32_t ClSysEnvMgr::SetOperationLogHiding(int32_t hidden, int32_t persist)
{
    return SetNumber<NumberKey::OperationLogHiding>(hidden, persist);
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
    return Text<TextKey::SQLSvr>();
}
const char* ClSysEnvMgr::GetSQLUsr()
{
    return Text<TextKey::SQLUsr>();
}
const char* ClSysEnvMgr::GetSQLPwd()
{
    return Text<TextKey::SQLPwd>();
}
int32_t ClSysEnvMgr::GetSQLCnnctMode()
{
    return Number<NumberKey::SQLCnnctMode>();
}
