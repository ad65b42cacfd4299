// The application object's upgrade record (application type 5) and the
// take-over of the old version's online-update settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "lgr_app.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh LedgoraEnv, a fresh application object and its own record and settings
// paths; the record lives at data/app/13/UpgradeInfo.ini and the online-update settings files
// share data/common/Zamuro.
class UpgradeTakeOver : public ::testing::Test {
protected:
    // The constructor drops any cached ClSysEnvMgr so the next read takes this test's env.ini. It
    // creates both folders so the tests only have to write files.
    UpgradeTakeOver()
    {
        ClSysEnvMgr::Release();
        fs::create_directories(record_.parent_path());
        fs::create_directories(settings_);
    }
    ~UpgradeTakeOver() override { ClSysEnvMgr::Release(); }
    // Every env.ini written here starts with AppType=5, and the given lines follow it. The manager
    // is released first so the next call reloads the file instead of using a copy read by an
    // earlier case.
    void WriteEnv(const std::string& lines)
    {
        ClSysEnvMgr::Release();
        testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\nAppType=5\r\n" + lines);
    }
    // For example, "Ledgora25" gives settings_/OnlineUpdate_Ledgora25.ini.
    fs::path SettingsFile(const std::string& symbol) const
    {
        return settings_ / ("OnlineUpdate_" + symbol + ".ini");
    }

    // env_ must stay declared before record_ and settings_, because both initialisers call
    // env_.data(). Members are built in declaration order, so moving it lower would read an
    // unbuilt environment.
    testsupport::LedgoraEnv env_;
    fs::path record_ = env_.data() / "app" / "13" / "UpgradeInfo.ini";
    fs::path settings_ = env_.data() / "common" / "Zamuro";
    ClLgrApp app_;
};

}  // namespace

// The record is accepted only when From has the same product base as To and is older, down to
// version 16. Version 15, the same version, a newer version, another product and a missing From
// are all refused. ViaOnlineUpdate=1 is reported as 1, and 2 comes back as 0.
TEST_F(UpgradeTakeOver, ReadUpgradeInfoAcceptsOnlyAnOlderVersionOfTheSameProduct)
{
    struct Case {
        const char* name;
        const char* env;     // env.ini lines beyond AppType=5
        const char* record;  // nullptr: no record file
        BOOL found;
        const char* oldSymbol;
        int32_t via;
    } cases[] = {
        {"no record", "", nullptr, FALSE, "", 0},
        {"for another version", "", "[UpgradeInfo]\r\nTo=Ledgora26\r\nFrom=Ledgora24\r\n", FALSE, "", 0},
        {"from an older one, online", "",
         "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Ledgora24\r\nViaOnlineUpdate=1\r\n", TRUE, "Ledgora24", 1},
        {"oldest taken over", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Ledgora16\r\nViaOnlineUpdate=2\r\n",
         TRUE, "Ledgora16", 0},
        {"from version 15", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Ledgora15\r\n", FALSE, "", 0},
        {"from the same version", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Ledgora25\r\n", FALSE, "", 0},
        {"from a newer version", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Ledgora30\r\n", FALSE, "", 0},
        {"from another product", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\nFrom=Other24\r\n", FALSE, "", 0},
        {"without From", "", "[UpgradeInfo]\r\nTo=Ledgora25\r\n", FALSE, "", 0},
        // The clinic edition's old symbols carried "LgrQvl" for its base.
        {"clinic", "AppBasSymbol=ledgoraclinic\r\nAppVerSymbol=ledgoraclinic25\r\n",
         "[UpgradeInfo]\r\nTo=ledgoraclinic25\r\nFrom=LgrQvl24\r\n", TRUE, "ledgoraclinic24", 0},
    };
    // Each case rewrites env.ini and deletes the record, so no case sees the previous one's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteEnv(c.env);
        fs::remove(record_);
        if (c.record) testsupport::WriteFileBytes(record_, c.record);
        // The buffers start zeroed, so a refused case has to leave oldSymbol empty and via at 0
        // for the checks to pass.
        char oldSymbol[16] = {};
        int32_t via = 0;
        char path[261] = {};
        EXPECT_EQ(app_.ReadUpgradeInfo(oldSymbol, &via, path), c.found);
        EXPECT_STREQ(oldSymbol, c.oldSymbol);
        EXPECT_EQ(via, c.via);
        // The path is only compared when the record was accepted, and it must match the record's
        // path in ZForm.
        if (c.found) {
            EXPECT_EQ(std::string(path), testsupport::ZForm(record_));
        }
    }
}

// With no old file the call returns -1013, records that same code as the last error and creates no
// new file. Once the old file exists, it is copied to the current version's name with
// LastCheckDate emptied, and the old file is left as it was. When the new file already exists, it
// is kept untouched and the call still returns 0.
TEST_F(UpgradeTakeOver, TakeOverCopiesTheOldSettingsOnceAndClearsTheLastCheck)
{
    WriteEnv("");
    EXPECT_EQ(app_.TakeOverSettingsFile("Ledgora24"), -1013) << "no old file";
    EXPECT_EQ(layer::LastRecordedError().code, -1013);
    EXPECT_FALSE(fs::exists(SettingsFile("Ledgora25")));

    testsupport::WriteFileBytes(SettingsFile("Ledgora24"), "[Main]\r\nLastCheckDate=20250101\r\nProxy=1\r\n");
    EXPECT_EQ(app_.TakeOverSettingsFile("Ledgora24"), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(SettingsFile("Ledgora25")),
              "[Main]\r\nLastCheckDate=\r\nProxy=1\r\n");
    EXPECT_EQ(testsupport::ReadFileBytes(SettingsFile("Ledgora24")),
              "[Main]\r\nLastCheckDate=20250101\r\nProxy=1\r\n");

    testsupport::WriteFileBytes(SettingsFile("Ledgora25"), "[Main]\r\nLastCheckDate=20260301\r\n");
    EXPECT_EQ(app_.TakeOverSettingsFile("Ledgora24"), 0) << "the new version's file is kept";
    EXPECT_EQ(testsupport::ReadFileBytes(SettingsFile("Ledgora25")), "[Main]\r\nLastCheckDate=20260301\r\n");
}
