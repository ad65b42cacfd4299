// The environment values: defaults, env.ini over them, Initiate_ForApp, a
// manager initiated again after Release, and the edition name.
#include <gtest/gtest.h>
#include <settingsvault/sys_env_mgr.h>

#include <string>

#include <testsupport/temp_env.h>

namespace {

class SysEnvMgr : public ::testing::Test {
protected:
    void SetUp() override { ClSysEnvMgr::Release(); }
    void TearDown() override { ClSysEnvMgr::Release(); }
    void WriteEnv(const std::string& bytes)
    {
        testsupport::WriteFileBytes(env_.settings() / "env.ini", bytes);
    }

    testsupport::LedgoraEnv env_;
    testsupport::ScopedEnv edition_{"LEDGORA_EDITION", std::nullopt};
};

}  // namespace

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
}

TEST_F(SysEnvMgr, ValuesComeFromEnvIniAndBadNumbersKeepTheirDefault)
{
    WriteEnv(
        "[Env]\r\nAppType=3\r\nAppDBType=x1\r\nAppPackageName=ルネカ２５ NET\r\nBackupHiding=1\r\n"
        "AppPackageStyle=99999999999\r\nAppVer=\r\n[Other]\r\nAppPackageMode=1\r\n");
    EXPECT_EQ(ClSysEnvMgr::Inst()->GetAppType(), 3);
    EXPECT_EQ(ClSysEnvMgr::GetAppDBType(), 1);
    EXPECT_STREQ(ClSysEnvMgr::GetAppPackageName(), "ルネカ２５ NET");
    EXPECT_EQ(ClSysEnvMgr::GetBackupHiding(), 1);
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageStyle(), 0) << "out of the 32-bit range";
    EXPECT_STREQ(ClSysEnvMgr::GetAppVer(), "25.00.00") << "an empty value";
    EXPECT_EQ(ClSysEnvMgr::GetAppPackageMode(), 0) << "another section";
    EXPECT_STREQ(ClSysEnvMgr::GetAppShareMemName(2), "ledgoranet_SHM_2");
}

TEST_F(SysEnvMgr, InitiatedTerminatedReleasedAndInitiatedAgain)
{
    WriteEnv("[Env]\r\nAppType=3\r\nSMode=1\r\n");
    EXPECT_EQ(ClSysEnvMgr::Initiate_ForApp(5, 0, -1), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 5);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), -1);
    const char* name = ClSysEnvMgr::GetAppPackageName();
    EXPECT_EQ(ClSysEnvMgr::Terminate(), 0);
    ClSysEnvMgr::Release();
    EXPECT_STREQ(name, "ルネカ２５ MAX") << "a text stays valid after Release";

    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 3) << "after Release the file is read again";
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    EXPECT_EQ(ClSysEnvMgr::Inst()->Initiate_ForApp(2, -1, 0), 0);
    EXPECT_EQ(ClSysEnvMgr::GetAppType(), 2);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), -1);
    EXPECT_EQ(ClSysEnvMgr::GetBMode(), 0);
}

TEST_F(SysEnvMgr, PlayedSModeOwnerIsAnOrdinaryStartOnly)
{
    testsupport::ScopedEnv owner{"LEDGORA_SMODE_OWNER", "1"};
    ClSysEnvMgr::Initiate_ForApp(2, -1, -1);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    ClSysEnvMgr::Initiate_ForApp(2, 0, -1);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 0) << "a copy stays a copy";
}

TEST_F(SysEnvMgr, EditionNameFromTheEnvironmentElseFromTheApplicationType)
{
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
        testsupport::ScopedEnv edition("LEDGORA_EDITION", c.variable);
        ClSysEnvMgr::Initiate_ForApp(c.appType, -1, -1);
        EXPECT_EQ(layer::EditionName(), c.expected);
    }
}

TEST_F(SysEnvMgr, InstallationIdentificationIsCutToItsLimits)
{
    EXPECT_STREQ(ClSysEnvMgr::GetDefaultKivoId(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetUserSerialKey(), "");
    EXPECT_STREQ(ClSysEnvMgr::GetInstallIdText(), "");
    ClSysEnvMgr::Release();
    // 24 ASCII bytes and "あ" (two bytes) make 26: the character does not
    // fit 25 and goes whole; the serial key keeps its first 19 bytes.
    WriteEnv("[Env]\r\nDefaultKivoId=" + std::string(24, 'k') +
             "あ\r\nUserSerialKey=" + std::string(20, 's') + "\r\nInstallIdText=INST-0001\r\n");
    EXPECT_EQ(std::string(ClSysEnvMgr::GetDefaultKivoId()), std::string(24, 'k'));
    EXPECT_EQ(std::string(ClSysEnvMgr::GetUserSerialKey()), std::string(19, 's'));
    EXPECT_STREQ(ClSysEnvMgr::GetInstallIdText(), "INST-0001");
}
