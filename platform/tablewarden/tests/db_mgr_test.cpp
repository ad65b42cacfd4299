// The management database's path as the main program asks for it.
#include <gtest/gtest.h>
#include <tablewarden/db_mgr.h>

#include <cstring>
#include <string>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

TEST(DBMgr, ManagementDatabasePathInWindowsForm)
{
    testsupport::LedgoraEnv env;
    ClSysDB* database = ClDBMgr::Inst()->GetSysDB(-1);
    ASSERT_NE(database, nullptr);
    char path[261];
    // The 0x7F fill means the test passes only if GetDBPath writes a terminated string itself; a
    // buffer left untouched would not compare equal.
    std::memset(path, 0x7F, sizeof path);
    ASSERT_EQ(database->GetDBPath(path), 0);
    EXPECT_EQ(std::string(path), testsupport::ZForm(env.data()) + "\\mgmt.sqlite");
    EXPECT_EQ(database->GetDBPath(nullptr), -1003);
    EXPECT_EQ(ClDBMgr::Inst()->GetSysDB(0), nullptr);
    // Release drops the instance, and the next Inst call builds a new one.
    ClDBMgr::Release();
    EXPECT_NE(ClDBMgr::Inst()->GetSysDB(-1), nullptr) << "made again after Release";
    ClDBMgr::Release();
}

TEST(DBMgr, APathTooLongForTheBufferIsRefused)
{
    testsupport::LedgoraEnv env;
    // Two 120-character folders under the data folder make the full path longer than the 261-byte
    // buffer can hold.
    auto deep = env.data() / std::string(120, 'a') / std::string(120, 'b');
    testsupport::ScopedEnv data("LEDGORA_DATA", deep.string());
    char path[261];
    std::memset(path, 0x7F, sizeof path);
    EXPECT_EQ(ClDBMgr::Inst()->GetSysDB(-1)->GetDBPath(path), -1000);
    // A refused path still leaves the buffer as an empty string, not the 0x7F fill.
    EXPECT_EQ(path[0], '\0');
    ClDBMgr::Release();
}
