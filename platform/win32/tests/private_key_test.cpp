// Private keys: made once, kept 0600 in a folder 0700, the same on every ask,
// never holding a zero byte; a name that is not plain is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <testsupport/temp_env.h>
#include <win32/private_key.h>

namespace {

TEST(PrivateKey, IsMadeOnceAndOnlyTheUserCanReadIt)
{
    testsupport::LedgoraEnv env;
    auto key = layer::PrivateKey("servicelogin-demo", 11);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 11u);
    EXPECT_EQ(key->find('\0'), std::string::npos);
    EXPECT_EQ(layer::PrivateKey("servicelogin-demo", 11), key);
    EXPECT_NE(layer::PrivateKey("servicelogin-staff", 11), key);
    struct stat info {};
    ASSERT_EQ(::stat((env.settings() / "keys" / "servicelogin-demo.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((env.settings() / "keys").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(layer::PrivateKey("../escape", 11));
    EXPECT_FALSE(layer::PrivateKey("", 11));
}

}  // namespace
