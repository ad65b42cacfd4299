// The service-login settings: the password kept under the user's own key
// (lengths 0, 1 and 10, a longer one cut), the key file only the user can
// read, and the record's round trip through the saved settings with its
// defaults when nothing is saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/save_mgr.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>

#include "service_login.h"

namespace service_login_test {

namespace {

using testsupport::LedgoraEnv;

constexpr char8_t kBooks[] =
    u8R"(
user demo "デモ担当"
session demo
)";

class ServiceLogin : public ::testing::Test {
protected:
    ServiceLogin()
    {
        ClSysEnvMgr::Release();
        testsupport::BuildBooks(env_, kBooks);
    }
    ~ServiceLogin() override
    {
        ClSysEnvMgr::Release();
        layer::CloseLedgerStores();
    }
    LedgoraEnv env_;
};

TEST_F(ServiceLogin, PasswordsReadBackWholeAndNeverAsPlainText)
{
    struct Case {
        const char* password;
        const char* readBack;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {"0123456789", "0123456789"},
        {"0123456789AB", "0123456789"},  // 10 bytes and the terminator fill the field
        {"パスワード", "パスワード"},    // 10 bytes of double-byte text
        {"aパスワード", "aパスワー"},    // cut on a character boundary, never inside one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        uint8_t field[kPasswordFieldSize];
        std::memset(field, 0xEE, sizeof field);
        ASSERT_TRUE(ProtectPassword("demo", c.password, field));
        bool allZero = std::all_of(field, field + sizeof field, [](uint8_t b) { return b == 0; });
        EXPECT_EQ(allZero, *c.password == '\0');
        // Every byte is combined with a non-zero key byte: no byte of the text stays.
        for (size_t i = 0; i < std::strlen(c.readBack); ++i)
            EXPECT_NE(field[i], static_cast<uint8_t>(c.readBack[i]));
        EXPECT_EQ(UnprotectPassword("demo", field), std::optional<std::string>(c.readBack));
    }
}

TEST_F(ServiceLogin, EachUserHasAKeyOfHisOwnOnlyHeCanRead)
{
    uint8_t field[kPasswordFieldSize];
    ASSERT_TRUE(ProtectPassword("demo", "secret", field));
    EXPECT_NE(UnprotectPassword("staff", field), std::optional<std::string>("secret"));
    struct stat info {};
    ASSERT_EQ(::stat((env_.settings() / "keys" / "servicelogin-demo.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((env_.settings() / "keys").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ServiceLogin, DefaultsWhenNothingIsSavedThenTheSettingsComeBack)
{
    LoadServiceLoginSettings();
    EXPECT_EQ(ClSysEnvMgr::GetILgrSettingInfoLoaded(), 1);
    EXPECT_EQ(ClSysEnvMgr::GetILgrMsgEnabled(), 1);  // application type 2
    EXPECT_EQ(ClSysEnvMgr::GetILgrEnabled(), 0);
    EXPECT_EQ(ClSysEnvMgr::GetILgrLoginDlgDisp(), 0);

    ClSysEnvMgr::SetILgrEnabled(1, 0);
    ClSysEnvMgr::SetILgrMemberCd("ABCDEFGHIJKLMNOP", 0);  // 13 bytes fit the field
    ClSysEnvMgr::SetILgrUserId("user-0001", 0);
    ClSysEnvMgr::SetILgrMsgEnabled(0, 0);
    ClSysEnvMgr::SetILgrPassword("pass word!", 0);
    ClSysEnvMgr::SetILgrCodeDisp(1, 0);
    SaveServiceLoginSettings();

    StILGRSETTINGINFO saved{};
    ASSERT_EQ(ClSaveMgr::GetSaveData(1, "ADX00080", &saved, sizeof saved, nullptr), 0);
    EXPECT_STREQ(saved.memberCode, "ABCDEFGHIJKLM");
    EXPECT_EQ(saved.messagesOff, 1);
    EXPECT_NE(std::memcmp(saved.password, "pass word!", 10), 0);

    ClSysEnvMgr::Release();
    LoadServiceLoginSettings();
    EXPECT_EQ(ClSysEnvMgr::GetILgrEnabled(), 1);
    EXPECT_STREQ(ClSysEnvMgr::GetILgrMemberCd(), "ABCDEFGHIJKLM");
    EXPECT_STREQ(ClSysEnvMgr::GetILgrUserId(), "user-0001");
    EXPECT_EQ(ClSysEnvMgr::GetILgrMsgEnabled(), 0);
    EXPECT_STREQ(ClSysEnvMgr::GetILgrPassword(), "pass word!");
    EXPECT_EQ(ClSysEnvMgr::GetILgrCodeDisp(), 1);
}

}  // namespace

}  // namespace service_login_test
