// Opening a file or an address: 0 when the shell started it, 1 when it
// reports a failure (the commands then show their message).
#include <gtest/gtest.h>

#include <services/shell_open.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

TEST(UtyShellOpen, ZeroWhenStartedOneWhenTheShellFails)
{
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv launchLog("LEDGORA_LAUNCH_LOG", (env.root() / "launch.txt").string());
    ClUtyShellOpen shell;
    EXPECT_EQ(shell.Open("https://example.invalid/"), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(env.root() / "launch.txt"),
              "ShellExecute\topen\thttps://example.invalid/\t\t\t1\n");
    testsupport::ScopedEnv noLog("LEDGORA_LAUNCH_LOG", std::nullopt);
    EXPECT_EQ(shell.Open(testsupport::ZForm(env.root() / "missing.txt").c_str()), 1);
    EXPECT_EQ(shell.Open(""), 1);
}
