// The test environment must isolate every folder and clean up after itself.
#include <testsupport/temp_env.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(LedgoraEnv, PointsEveryFolderIntoOneTemporaryRootAndRemovesIt)
{
    // The root path is copied out before the scope ends so that its removal can be checked after
    // the destructor has run.
    fs::path root;
    {
        testsupport::LedgoraEnv env;
        root = env.root().path();
        EXPECT_EQ(std::string(std::getenv("LEDGORA_DATA")), env.data().string());
        EXPECT_EQ(std::string(std::getenv("LEDGORA_SETTINGS")), env.settings().string());
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), env.runtime().string());
        EXPECT_TRUE(fs::is_directory(env.tmp()));
        // "\r\n" comes back unchanged because both helpers use binary mode.
        testsupport::WriteFileBytes(env.data() / "x", "a\r\nb");
        EXPECT_EQ(testsupport::ReadFileBytes(env.data() / "x"), "a\r\nb");
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(ScopedEnv, RestoresThePreviousValue)
{
    // The variable is set before the scope, unset inside it and restored after it, then unset so
    // it does not reach other tests.
    setenv("LEDGORA_PROBE", "before", 1);
    {
        testsupport::ScopedEnv probe("LEDGORA_PROBE", std::nullopt);
        EXPECT_EQ(std::getenv("LEDGORA_PROBE"), nullptr);
    }
    EXPECT_STREQ(std::getenv("LEDGORA_PROBE"), "before");
    unsetenv("LEDGORA_PROBE");
}
