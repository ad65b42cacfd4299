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
    // The database server of a database type 0 installation: name
    // (server\instance), user, password and connect mode.
    static const char* GetSQLSvr();
    static const char* GetSQLUsr();
    static const char* GetSQLPwd();
    static int32_t GetSQLCnnctMode();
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

    // The program's own folder in Windows form, with its final "\".
    static const char* GetAppInstDir();
    // The process's command line (GetCommandLineA).
    static const char* GetCmdLine();
    static const char* GetAppJetPrnDBPath();
    static const char* GetAppInitDBDir();
    static const char* GetAppJetMngDBDir();
    static const char* GetAppMngSchemaVer();
    static const char* GetAppSrvSchemaVer();
    static int32_t GetSModeNo();
    static int32_t GetAgriEnable();
    // The identification of this installation: the default cloud account id
    // (at most 25 bytes), the user's serial key (at most 19) and the text
    // handed to the maker's notices; empty unless env.ini holds them.
    static const char* GetDefaultKivoId();
    static const char* GetUserSerialKey();
    static const char* GetInstallIdText();

    // Setters: `persist` 1 also writes the value to env.ini (the next run
    // starts with it), 0 changes it for this run only. They answer 0.
    static int32_t SetAppEditionType(int32_t edition, int32_t persist);
    static int32_t SetAppPackageName(const char* name, int32_t persist);
    static int32_t SetSModeNo(int32_t number, int32_t persist);
    static int32_t SetSMode(int32_t mode, int32_t persist);
    static int32_t SetBMode(int32_t mode, int32_t persist);
    static int32_t SetAppJetPrnDBPath(const char* path, int32_t persist);
    static int32_t SetAppInitDBDir(const char* path, int32_t persist);
    static int32_t SetAppJetMngDBDir(const char* path, int32_t persist);
    static int32_t SetAgriEnable(int32_t enabled, int32_t persist);
    static int32_t SetOperationLogHiding(int32_t hidden, int32_t persist);
    // Switches to the management database of database type 1 (nothing to
    // switch here: recorded); loads the definition files of application
    // type 5 (none needed here: 0).
    static int32_t ChangeAppJetMngDB(int32_t flag);
    static int32_t LoadUseBackupDefFile();
    static int32_t LoadUseOperationLogDefFile();

    // The online-accounting service's login settings of this run, in memory
    // only (the program keeps them in its saved settings): never read from
    // or written to env.ini, and the password never logged.
    static int32_t GetILgrSettingInfoLoaded();
    static int32_t SetILgrSettingInfoLoaded(int32_t loaded, int32_t persist);
    static int32_t GetILgrEnabled();
    static int32_t SetILgrEnabled(int32_t value, int32_t persist);
    static const char* GetILgrMemberCd();
    static int32_t SetILgrMemberCd(const char* value, int32_t persist);
    static const char* GetILgrUserId();
    static int32_t SetILgrUserId(const char* value, int32_t persist);
    static int32_t GetILgrMsgEnabled();
    static int32_t SetILgrMsgEnabled(int32_t value, int32_t persist);
    static const char* GetILgrPassword();
    static int32_t SetILgrPassword(const char* value, int32_t persist);
    static int32_t GetILgrLoginDlgDisp();
    static int32_t SetILgrLoginDlgDisp(int32_t value, int32_t persist);
    static int32_t GetILgrAuthBulk();
    static int32_t SetILgrAuthBulk(int32_t value, int32_t persist);
    static int32_t GetILgrNameDisp();
    static int32_t SetILgrNameDisp(int32_t value, int32_t persist);
    static int32_t GetILgrCodeDisp();
    static int32_t SetILgrCodeDisp(int32_t value, int32_t persist);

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
