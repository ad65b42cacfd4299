// The updater peer started as the online update starts it: through the
// shell, with a Windows command line whose quoted values (the nested quotes
// of "/b:" among them) reach it as the parameters the updater must see.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include <testsupport/temp_env.h>
#include <win32/process.h>
#include <win32/window.h>

TEST(UpdaterPeer, RecordsTheParametersOfAShellStart)
{
    testsupport::LedgoraEnv env;
    std::string record = (env.root() / "updaterunner.txt").string();
    testsupport::ScopedEnv log("LEDGORA_UPDATERUNNER_LOG", record);
    testsupport::ScopedEnv launchLog("LEDGORA_LAUNCH_LOG", std::nullopt);
    testsupport::ScopedEnv peers("LEDGORA_PEERS", std::nullopt);

    const char* parameters =
        "/f:ledgora_SHM_0 /m:ledgora_MTX_0 /s:\"\" /a:\"Z:\\opt\\my apps\\ledgora.exe\" "
        "/b:\"/F\\\"Z:\\partner\\data one\\\"\"";
    auto answer = static_cast<uint32_t>(
        ShellExecuteA(HWND(), "open", "Z:\\nowhere\\updaterunner.exe", parameters, nullptr, SW_SHOWNORMAL));
    ASSERT_GT(answer, 32u);

    // The peer runs on its own: wait for its closing line (the bound only
    // keeps a broken peer from hanging the test).
    std::string text;
    for (int i = 0; i < 6000 && text.find("end\n") == std::string::npos; ++i, ::usleep(10000))
        text = testsupport::ReadFileBytes(record);
    EXPECT_EQ(text,
              "param /f:ledgora_SHM_0\n"
              "param /m:ledgora_MTX_0\n"
              "param /s:\n"
              "param /a:Z:\\opt\\my apps\\ledgora.exe\n"
              "param /b:/F\"Z:\\partner\\data one\"\n"
              "end\n");
}
