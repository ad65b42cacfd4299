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

#include <win32/layer_folders.h>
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
};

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
    if (!path) std::fprintf(stderr, "ledgora: the settings folder has no Windows form; env.ini not read\n");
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
            std::fprintf(stderr, "ledgora: env.ini [Env] %s=\"%s\" is not a number; %d is used\n", entry.key,
                         layer::Cp932ToUtf8Lossy(text).c_str(), entry.number);
        values.numbers[entry.key] = number.value_or(entry.number);
    }
    return values;
}

Values& Current()
{
    if (!Loaded()) Loaded() = Read();
    return *Loaded();
}

int32_t Number(std::string_view key)
{
    return Current().numbers.find(key)->second;
}

const char* Text(std::string_view key)
{
    return Stable(Current().texts.find(key)->second);
}

}  // namespace

ClSysEnvMgr* ClSysEnvMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClSysEnvMgr);
    return Instance().get();
}

void ClSysEnvMgr::Release()
{
    Loaded().reset();
    Instance().reset();
}

int32_t ClSysEnvMgr::Initiate_ForApp(int32_t appType, int32_t sModeArg, int32_t bModeArg)
{
    Inst();
    Loaded() = Read();
    Loaded()->numbers["AppType"] = appType;
    Loaded()->numbers["SMode"] = sModeArg;
    Loaded()->numbers["BMode"] = bModeArg;
    return 0;
}

int32_t ClSysEnvMgr::Terminate()
{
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

const char* ClSysEnvMgr::GetAppShareMemName(int32_t kind)
{
    return Stable(layer::EditionName() + "_SHM_" + std::to_string(kind));
}

const char* ClSysEnvMgr::GetAppMutexName(int32_t kind)
{
    return Stable(layer::EditionName() + "_MTX_" + std::to_string(kind));
}
