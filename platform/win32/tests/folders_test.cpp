// The runtime folder holds named objects and sockets: it must be private.
#include <win32/layer_folders.h>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

// RuntimeFolder must give env.runtime()/ledgora and create it with mode 0700, so that only the
// owner can enter it.
TEST(RuntimeFolder, IsCreatedPrivateUnderXdgRuntimeDir)
{
    testsupport::LedgoraEnv env;
    auto folder = layer::RuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, env.runtime() / "ledgora");
    struct stat st {};
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits and drops the file-type bits of st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A folder that already exists and is open to everyone (0777) makes RuntimeFolder return an empty
// result.
TEST(RuntimeFolder, IsRefusedWhenOthersCanEnterIt)
{
    testsupport::LedgoraEnv env;
    auto planted = env.runtime() / "ledgora";
    std::filesystem::create_directory(planted);
    ::chmod(planted.c_str(), 0777);
    EXPECT_FALSE(layer::RuntimeFolder());
}

// A symbolic link in the folder's place is refused, even though it points to a real directory.
TEST(RuntimeFolder, IsRefusedWhenItIsASymbolicLink)
{
    testsupport::LedgoraEnv env;
    std::filesystem::create_directory(env.root() / "elsewhere");
    std::filesystem::create_directory_symlink(env.root() / "elsewhere", env.runtime() / "ledgora");
    EXPECT_FALSE(layer::RuntimeFolder());
}

TEST(DataFolder, FollowsLedgoraData)
{
    testsupport::LedgoraEnv env;
    EXPECT_EQ(layer::DataFolder(), env.data());
    EXPECT_EQ(layer::SettingsFolder(), env.settings());
}
