// The updater peer started as the online update starts it: through the
// shell's start, with a Windows command line whose quoted values (the nested quotes
// of "/b:" among them) reach it as the parameters the updater must see.
#include <gtest/gtest.h>

#include <string>

#include <testsupport/temp_env.h>
#include <win32/handles.h>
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
    // The same start as the plain shell call, with the process kept so that
    // the test waits for the peer's end, not for a guessed time.
    SHELLEXECUTEINFOA info{};
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = "Z:\\nowhere\\updaterunner.exe";
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_GT(info.hInstApp.value, 32u);
    ASSERT_NE(info.hProcess, HANDLE());
    ASSERT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);

    std::string text = testsupport::ReadFileBytes(record);
    EXPECT_EQ(text,
              "param /f:ledgora_SHM_0\n"
              "param /m:ledgora_MTX_0\n"
              "param /s:\n"
              "param /a:Z:\\opt\\my apps\\ledgora.exe\n"
              "param /b:/F\"Z:\\partner\\data one\"\n"
              "end\n");
}
