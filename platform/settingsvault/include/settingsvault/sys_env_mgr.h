// ClSysEnvMgr: the product's environment values (application type, database
// type, package, version, copy modes), read from env.ini in the settings
// folder, and the edition name that names the objects shared between the
// main program and the link components.
#pragma once

#include <cstdint>
#include <string>

// Values: section [Env] of env.ini in the settings folder, the key being the
// getter's name without "Get" (AppType=2, AppPackageName=...). A missing or
// empty key gives the default; a number that does not read as one gives the
// default too and is noted on stderr.
// Lifetime: the values are read on first use and kept until Terminate or
// Release; Initiate_ForApp reads them anew and then sets the application type
// and the two copy modes it is given. The manager can be initiated again after
// Terminate and Release in the same process.
// Calls: every operation is static, so `ClSysEnvMgr::GetAppType()` and
// `ClSysEnvMgr::Inst()->GetAppType()` both work. Texts stay valid for the
// whole process.
class ClSysEnvMgr {
public:
    static ClSysEnvMgr* Inst();
    static void Release();

    // 0. `sModeArg`/`bModeArg`: 0 for a copy of that mode, -1 otherwise.
    static int32_t Initiate_ForApp(int32_t appType, int32_t sModeArg, int32_t bModeArg);
    static int32_t Terminate();

    static int32_t GetAppType();
    static int32_t GetAppDBType();
    static int32_t GetAppEditionType();
    static const char* GetAppPackageName();
    static const char* GetAppPackageNameVersionLess();
    static int32_t GetAppPackageStyle();
    static int32_t GetAppPackageSubType();
    static int32_t GetAppPackageType();
    static int32_t GetAppPackageMode();
    static int32_t GetLedgoraclinicMode();
    static const char* GetAppVer();
    static const char* GetAppVerSymbol();
    static const char* GetAppBasSymbol();
    static int32_t GetBackupHiding();
    // -1 ordinary; 0 a copy of that mode; 1 the owner of copies.
    static int32_t GetSMode();
    static int32_t GetBMode();
    // "<edition>_SHM_<kind>" and "<edition>_MTX_<kind>": the single-instance
    // objects of an instance kind.
    static const char* GetAppShareMemName(int32_t kind);
    static const char* GetAppMutexName(int32_t kind);

private:
    ClSysEnvMgr() = default;
};

namespace layer {

// The edition name by application type: 0 "ledgorastd", 1 "ledgorasolo",
// 2 "ledgora", 3 "ledgoranet", 4 "ledgoracare", 5 "ledgoraclinic25"; empty
// for any other type.
std::string EditionNameOfAppType(int32_t appType);

// The product's edition name, which prefixes the names of the objects the
// main program and the link components share ("ledgora_PLINKHOST"):
// LEDGORA_EDITION when it is set (1-64 ASCII letters, digits, "_" and "-";
// any other value is refused with a note on stderr), else the name of the
// application type.
std::string EditionName();

}  // namespace layer
