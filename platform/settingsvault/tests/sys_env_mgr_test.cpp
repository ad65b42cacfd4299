// The environment values: defaults, env.ini over them, Initiate_ForApp, a
// manager initiated again after Release, and the edition name.
#include <gtest/gtest.h>
#include <settingsvault/sys_env_mgr.h>

#include <string>

#include <testsupport/temp_env.h>

namespace sys_env_mgr_test {

namespace {

// Every test starts and ends with Release, so values cached by one test, values it set for its run
// only and the service-login settings never reach the next test; `edition_` keeps LEDGORA_EDITION
// unset, so the edition name comes from the application type.
class SysEnvMgr : public ::testing::Test {
protected:
    void SetUp() override { ClSysEnvMgr::Release(); }
    void TearDown() override { ClSysEnvMgr::Release(); }
    // Writes the file byte for byte into the folder env_ names as the settings folder. Call it
    // before the first getter: values are read once on first use and kept, so a later write is
    // seen only after Release or Initiate_ForApp.
    void WriteEnv(const std::string& bytes)
    {
        testsupport::WriteFileBytes(env_.settings() / "env.ini", bytes);
    }

    testsupport::LedgoraEnv env_;
    testsupport::ScopedEnv edition_{"LEDGORA_EDITION", std::nullopt};
};

// Nothing is written, so every key misses and each getter shows its built-in fallback. The shared
// names are built from the default AppType 2: "ledgora" + "_SHM_" + "0".
TEST_F(SysEnvMgr, DefaultsWithoutEnvIni)
{
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 2);
    EXPECT_EQ(ClSysEnvMgr::GetAppDBType(), 1);
    EXPECT_EQ(ClSysEnvMgr::GetAppEditionType(), 0);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "ルネカ２５ MAX");
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageNameVersionLess(), "ルネカ MAX");
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageStyle(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageSubType(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageType(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageMode(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetLedgoraclinicMode(), 0);
    EXPECT_STREQ(ClSysEnvMgr::GetAppVer(), "25.00.00");
    EXPECT_STREQ(ClSysEnvMgr::GetAppVerSymbol(), "Ledgora25");
    EXPECT_STREQ(ClSysEnvMgr::GetAppBasSymbol(), "Ledgora");
    EXPECT_EQ(ClSysEnvMgr::GetBackupHiding(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), -1);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), -1);
    EXPECT_STREQ(ClSysEnvMgr::GetAppShareMemName(0), "ledgora_SHM_0");
    EXPECT_STREQ(ClSysEnvMgr::GetAppMutexName(3), "ledgora_MTX_3");
    EXPECT_STREQ(ClSysEnvMgr::GetSQLSvr(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetSQLUsr(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetSQLPwd(), "");
    EXPECT_EQ(ClSysEnvMgr::GetSQLCnnctMode(), 0);
    EXPECT_STREQ(ClSysEnvMgr::GetAppJetPrnDBPath(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetAppInitDBDir(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetAppJetMngDBDir(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetAppMngSchemaVer(), "2500");
    EXPECT_STREQ(ClSysEnvMgr::GetAppSrvSchemaVer(), "2500");
    EXPECT_EQ(ClSysEnvMgr::GetSModeNo(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAgriEnable(), 0);
}

TEST_F(SysEnvMgr, EveryGetterReadsItsOwnKey)
{
    // Every key holds a value that no other key holds and no default is, so
    // a getter that reads another key's value, or none, shows.
    WriteEnv(
        "[Env]\r\nAppType=3\r\nAppDBType=0\r\nAppEditionType=11\r\nAppPackageName=name\r\n"
        "AppPackageNameVersionLess=short name\r\nAppPackageStyle=12\r\nAppPackageSubType=13\r\n"
        "AppPackageType=14\r\nAppPackageMode=15\r\nLedgoraclinicMode=16\r\nAppVer=26.01.02\r\n"
        "AppVerSymbol=verSymbol\r\nAppBasSymbol=basSymbol\r\nBackupHiding=17\r\nSMode=18\r\nBMode=19\r\n"
        "SModeNo=20\r\nAgriEnable=21\r\nAppJetPrnDBPath=D:\\prn.mdb\r\nAppInitDBDir=D:\\init\\\r\n"
        "AppJetMngDBDir=D:\\mng\\\r\nAppMngSchemaVer=2601\r\nAppSrvSchemaVer=2602\r\nSQLSvr=host\\inst\r\n"
        "SQLUsr=sqluser\r\nSQLPwd=sqlpass\r\nSQLCnnctMode=22\r\nDefaultKivoId=kivo\r\nUserSerialKey="
        "serial\r\n"
        "InstallIdText=install\r\n");
    const struct {
        const char* key;
        int32_t (*get)();
        int32_t expected;
    } numbers[] = {
        {"AppType", ClSysEnvMgr::GetAppType, 3},
        {"AppDBType", ClSysEnvMgr::GetAppDBType, 0},
        {"AppEditionType", ClSysEnvMgr::GetAppEditionType, 11},
        {"AppPackageStyle", ClSysEnvMgr::GetAppPackageStyle, 12},
        {"AppPackageSubType", ClSysEnvMgr::GetAppPackageSubType, 13},
        {"AppPackageType", ClSysEnvMgr::GetAppPackageType, 14},
        {"AppPackageMode", ClSysEnvMgr::GetAppPackageMode, 15},
        {"LedgoraclinicMode", ClSysEnvMgr::GetLedgoraclinicMode, 16},
        {"BackupHiding", ClSysEnvMgr::GetBackupHiding, 17},
        {"SMode", ClSysEnvMgr::GetSMode, 18},
        {"BMode", ClSysEnvMgr::GetBMode, 19},
        {"SModeNo", ClSysEnvMgr::GetSModeNo, 20},
        {"AgriEnable", ClSysEnvMgr::GetAgriEnable, 21},
        {"SQLCnnctMode", ClSysEnvMgr::GetSQLCnnctMode, 22},
    };
    // SCOPED_TRACE puts the key into any failure, so a mixed-up getter is named by key.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.expected);
    }
    const struct {
        const char* key;
        const char* (*get)();
        const char* expected;
    } texts[] = {
        {"AppPackageName", ClSysEnvMgr::GetAppPackageName, "name"},
        {"AppPackageNameVersionLess", ClSysEnvMgr::GetAppPackageNameVersionLess, "short name"},
        {"AppVer", ClSysEnvMgr::GetAppVer, "26.01.02"},
        {"AppVerSymbol", ClSysEnvMgr::GetAppVerSymbol, "verSymbol"},
        {"AppBasSymbol", ClSysEnvMgr::GetAppBasSymbol, "basSymbol"},
        {"AppJetPrnDBPath", ClSysEnvMgr::GetAppJetPrnDBPath, "D:\\prn.mdb"},
        {"AppInitDBDir", ClSysEnvMgr::GetAppInitDBDir, "D:\\init\\"},
        {"AppJetMngDBDir", ClSysEnvMgr::GetAppJetMngDBDir, "D:\\mng\\"},
        {"AppMngSchemaVer", ClSysEnvMgr::GetAppMngSchemaVer, "2601"},
        {"AppSrvSchemaVer", ClSysEnvMgr::GetAppSrvSchemaVer, "2602"},
        {"SQLSvr", ClSysEnvMgr::GetSQLSvr, "host\\inst"},
        {"SQLUsr", ClSysEnvMgr::GetSQLUsr, "sqluser"},
        {"SQLPwd", ClSysEnvMgr::GetSQLPwd, "sqlpass"},
        {"DefaultKivoId", ClSysEnvMgr::GetDefaultKivoId, "kivo"},
        {"UserSerialKey", ClSysEnvMgr::GetUserSerialKey, "serial"},
        {"InstallIdText", ClSysEnvMgr::GetInstallIdText, "install"},
    };
    // "kivo" and "serial" are below the 25- and 19-byte limits, so the cut leaves them whole.
    for (const auto& c : texts) {
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(c.get(), c.expected);
    }
}

TEST_F(SysEnvMgr, PersistedValuesAreWrittenUnderTheirOwnKeys)
{
    // Persist 1 writes each value under [Env] as well as into the cached values.
    ClSysEnvMgr::SetAppEditionType(31, 1);
    ClSysEnvMgr::SetAppPackageName("persisted", 1);
    ClSysEnvMgr::SetSModeNo(32, 1);
    ClSysEnvMgr::SetSMode(1, 1);
    ClSysEnvMgr::SetBMode(0, 1);
    ClSysEnvMgr::SetAppJetPrnDBPath("D:\\p.mdb", 1);
    ClSysEnvMgr::SetAppInitDBDir("D:\\i\\", 1);
    ClSysEnvMgr::SetAppJetMngDBDir("D:\\m\\", 1);
    ClSysEnvMgr::SetAgriEnable(1, 1);
    ClSysEnvMgr::SetOperationLogHiding(1, 1);
    ClSysEnvMgr::SetAgriEnable(0, 0);  // this run only: env.ini keeps 1
    // Each value is looked for as a whole "key=value" line ended by CRLF, so "SMode=1" does not
    // match inside "SModeNo=32".
    const std::string written = testsupport::ReadFileBytes(env_.settings() / "env.ini");
    for (const char* line : {"AppEditionType=31", "AppPackageName=persisted", "SModeNo=32", "SMode=1",
                             "BMode=0", "AppJetPrnDBPath=D:\\p.mdb", "AppInitDBDir=D:\\i\\",
                             "AppJetMngDBDir=D:\\m\\", "AgriEnable=1", "OperationLogHiding=1"})
        EXPECT_NE(written.find(std::string(line) + "\r\n"), std::string::npos) << line;
    // Release drops both the cached values and those set for this run, so what follows reads
    // env.ini alone: only persisted values come back. AgriEnable is 1 because the persist-0 call
    // changed the run only.
    ClSysEnvMgr::Release();
    EXPECT_EQ(ClSysEnvMgr::GetAppEditionType(), 31);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "persisted");
    EXPECT_EQ(ClSysEnvMgr::GetSModeNo(), 32);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), 0);
    EXPECT_STREQ(ClSysEnvMgr::GetAppJetPrnDBPath(), "D:\\p.mdb");
    EXPECT_STREQ(ClSysEnvMgr::GetAppInitDBDir(), "D:\\i\\");
    EXPECT_STREQ(ClSysEnvMgr::GetAppJetMngDBDir(), "D:\\m\\");
    EXPECT_EQ(ClSysEnvMgr::GetAgriEnable(), 1);
}

TEST_F(SysEnvMgr, ValuesComeFromEnvIniAndBadNumbersKeepTheirDefault)
{
    WriteEnv(
        "[Env]\r\nAppType=3\r\nAppDBType=x1\r\nAppPackageName=ルネカ２５ NET\r\nBackupHiding=1\r\n"
        "AppPackageStyle=99999999999\r\nAppVer=\r\n[Other]\r\nAppPackageMode=1\r\n");
    // The static getter also works through the instance pointer.
    EXPECT_EQ(ClSysEnvMgr::Inst()->GetAppType(), 3);
    // strtoll stops at "x", leaving text after the number, so the default 1 is kept and a note
    // goes to stderr.
    EXPECT_EQ(ClSysEnvMgr::GetAppDBType(), 1);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "ルネカ２５ NET");
    EXPECT_EQ(ClSysEnvMgr::GetBackupHiding(), 1);
    // 99999999999 is above INT32_MAX, so the default 0 is used.
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageStyle(), 0) << "out of the 32-bit range";
    EXPECT_STREQ(ClSysEnvMgr::GetAppVer(), "25.00.00") << "an empty value";
    // Only [Env] is read; the same key under [Other] is ignored.
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageMode(), 0) << "another section";
    // AppType 3 from env.ini gives the edition name "ledgoranet".
    EXPECT_STREQ(ClSysEnvMgr::GetAppShareMemName(2), "ledgoranet_SHM_2");
}

TEST_F(SysEnvMgr, InitiatedTerminatedReleasedAndInitiatedAgain)
{
    WriteEnv("[Env]\r\nAppType=3\r\nSMode=1\r\n");
    // The arguments replace the file's AppType 3 and SMode 1 in the cached values.
    EXPECT_EQ(ClSysEnvMgr::Initiate_ForApp(5, 0, -1), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 5);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), -1);
    // The text comes from the process-wide set of strings, which Release does not clear.
    const char* name = ClSysEnvMgr::GetAppPackageName();
    EXPECT_EQ(ClSysEnvMgr::Terminate(), 0);
    ClSysEnvMgr::Release();
    EXPECT_STREQ(name, "ルネカ２５ MAX") << "a text stays valid after Release";

    // Initiate_ForApp's values went into the cached values only, not into those set for the run,
    // so after Release the file's 3 and 1 show again.
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 3) << "after Release the file is read again";
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    // The new call replaces the file's SMode 1 with its own -1 and sets BMode 0.
    EXPECT_EQ(ClSysEnvMgr::Inst()->Initiate_ForApp(2, -1, 0), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 2);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), -1);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), 0);
}

TEST_F(SysEnvMgr, PlayedSModeOwnerIsAnOrdinaryStartOnly)
{
    testsupport::ScopedEnv owner{"LEDGORA_SMODE_OWNER", "1"};
    // An ordinary start (-1) with LEDGORA_SMODE_OWNER=1 becomes an owner, 1.
    ClSysEnvMgr::Initiate_ForApp(2, -1, -1);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    // The owner rule applies to -1 only; a given 0 is kept.
    ClSysEnvMgr::Initiate_ForApp(2, 0, -1);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0) << "a copy stays a copy";
}

TEST_F(SysEnvMgr, EditionNameFromTheEnvironmentElseFromTheApplicationType)
{
    // 6 and -1 fall outside the six names and give "". An empty variable counts as unset. "../x"
    // (dot, slash), "a b" (space) and 65 letters are refused, so the application type's name is
    // used; 64 letters are the longest name taken.
    struct Case {
        std::optional<std::string> variable;
        int32_t appType;
        std::string expected;
    } cases[] = {
        {std::nullopt, 2, "ledgora"},
        {std::nullopt, 0, "ledgorastd"},
        {std::nullopt, 5, "ledgoraclinic25"},
        {std::nullopt, 6, ""},
        {std::nullopt, -1, ""},
        {"trial-2", 0, "trial-2"},
        {"", 1, "ledgorasolo"},
        {"../x", 2, "ledgora"},
        {"a b", 2, "ledgora"},
        {std::string(65, 'a'), 2, "ledgora"},
        {std::string(64, 'a'), 2, std::string(64, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)") + " / " + std::to_string(c.appType));
        // This scoped variable sets LEDGORA_EDITION for one case only.
        testsupport::ScopedEnv edition("LEDGORA_EDITION", c.variable);
        // Sets the application type that EditionName falls back on when the variable is unset or
        // refused.
        ClSysEnvMgr::Initiate_ForApp(c.appType, -1, -1);
        EXPECT_EQ(layer::EditionName(), c.expected);
    }
}

TEST_F(SysEnvMgr, InstallationIdentificationIsCutToItsLimits)
{
    // Without env.ini all three identification values are empty.
    EXPECT_STREQ(ClSysEnvMgr::GetDefaultKivoId(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetUserSerialKey(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetInstallIdText(), "");
    // Drops the cached empty values so the file written next is read.
    ClSysEnvMgr::Release();
    // 24 ASCII bytes and "あ" (two bytes) make 26: the character does not
    // fit 25 and goes whole; the serial key keeps its first 19 bytes.
    WriteEnv("[Env]\r\nDefaultKivoId=" + std::string(24, 'k') +
             "あ\r\nUserSerialKey=" + std::string(20, 's') + "\r\nInstallIdText=INST-0001\r\n");
    EXPECT_EQ(std::string(ClSysEnvMgr::GetDefaultKivoId()), std::string(24, 'k'));
    EXPECT_EQ(std::string(ClSysEnvMgr::GetUserSerialKey()), std::string(19, 's'));
    // InstallIdText has no limit and is handed out whole.
    EXPECT_STREQ(ClSysEnvMgr::GetInstallIdText(), "INST-0001");
}

}  // namespace

}  // namespace sys_env_mgr_test
