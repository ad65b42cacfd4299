// The settings folder of the link components is made on first use.
#include <gtest/gtest.h>

#include <linkframework/settings_folder.h>
#include <testsupport/temp_env.h>

#include "test_files.h"

namespace {

TEST(ComponentSettingsFolder, IsApplicationFolderOneMadeWhenMissing)
{
    testsupport::LedgoraEnv env;
    CString folder = ComponentSettingsFolder();
    EXPECT_EQ(std::string(folder), linktest::WinFolder(env.data() / "app" / "1"));
    EXPECT_TRUE(std::filesystem::is_directory(env.data() / "app" / "1"));
}

}  // namespace
