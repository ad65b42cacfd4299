// The update library's stand-in: found only where its file stands, its
// answers and result text as scripted, its calls recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sharedground/answers.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <updategate/updategate.h>
#include <win32/call_record.h>
#include <win32/library.h>

// The library is built into the test, yet loading it still depends on the file at the path being
// there.
TEST(UpdateGate, LoadsWhereItsFileStandsAndAnswersAsScripted)
{
    testsupport::LedgoraEnv env;
    std::string path = testsupport::ZForm(env.root() / "updategate.dll");
    // Before the file is written, loading fails even though the entries are registered.
    EXPECT_FALSE(LoadLibraryA(path.c_str())) << "no file, no library";

    // An empty file is enough, because only its presence is checked.
    testsupport::WriteFileBytes(env.root() / "updategate.dll", "");
    testsupport::ScopedEnv result("LEDGORA_UPDATEGATE_RESULT", "Z:\\tmp\\setup.exe");
    layer::ScriptAnswers("updategate::OnlineUpdate", {1});
    layer::ScriptAnswers("updategate::ZamuroNoticeInfo", {7});
    // Calls are cleared after scripting, so the expected record holds only the four calls below.
    layer::ClearRecordedCalls();
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_TRUE(module);
    auto online = reinterpret_cast<updategate::OnlineUpdateEntry>(GetProcAddress(module, "OnlineUpdate"));
    auto notices = reinterpret_cast<updategate::NoticeInfoEntry>(GetProcAddress(module, "ZamuroNoticeInfo"));
    ASSERT_TRUE(online && notices);
    // An entry name that was never registered gives no address.
    EXPECT_FALSE(GetProcAddress(module, "Other"));

    char text[updategate::kResultSize];
    // The buffer is filled with 'x' so that EXPECT_STREQ proves the result text was terminated,
    // not left over.
    std::fill(std::begin(text), std::end(text), 'x');
    EXPECT_EQ(online(HWND(), "Ledgora25", 1, "Z:\\p\\", text, 0, 1), 1);
    EXPECT_STREQ(text, "Z:\\tmp\\setup.exe");
    // The single scripted answer is used up, so the default of -1 comes back.
    EXPECT_EQ(online(HWND(), "Ledgora25", 0, "Z:\\p\\", text, 1, 1), -1) << "answers used up: no update";
    EXPECT_EQ(notices("Ledgora25", "ID1", "Ledgora", "250000", HWND()), 7);
    // The notice entry's default is 0 once its scripted 7 has been used.
    EXPECT_EQ(notices("Ledgora25", "ID1", "Ledgora", "250000", HWND()), 0);
    EXPECT_TRUE(FreeLibrary(module));
    // A null owner is recorded as "owner=0". The partner-start flag and the last int follow the
    // module folder.
    EXPECT_EQ(
        layer::RecordedCalls(),
        (std::vector<std::string>{"updategate::OnlineUpdate Ledgora25 1 Z:\\p\\ 0 1 owner=0 -> 1",
                                  "updategate::OnlineUpdate Ledgora25 0 Z:\\p\\ 1 1 owner=0 -> -1",
                                  "updategate::ZamuroNoticeInfo Ledgora25 ID1 Ledgora 250000 owner=0 -> 7",
                                  "updategate::ZamuroNoticeInfo Ledgora25 ID1 Ledgora 250000 owner=0 -> 0"}));
    // Resets the scripted answers so no state carries into later tests.
    layer::ClearScriptedAnswers();
}
