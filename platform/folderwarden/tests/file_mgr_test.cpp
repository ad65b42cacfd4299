// The application folders by number, folder 0 from the environment, and a
// manager made again after Release.
#include <folderwarden/file_mgr.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/module.h>

namespace {

using testsupport::ZForm;

// This takes the running module's path and keeps everything through the last backslash.
// "C:\prog\ledgora.exe" becomes "C:\prog\", so the expected program folders end in "\" as the
// manager's answers do.
std::string ProgramFolder()
{
    char module[261] = {};
    GetModuleFileNameA(HMODULE(), module, sizeof module);
    std::string path = module;
    return path.substr(0, path.rfind('\\') + 1);
}

}  // namespace

// LEDGORA_OUTPUT is unset, so folder 0 must be empty. Numbers 3, 7, 15 and -1 reach the default
// case.
TEST(FileMgrGetAppFolderPath, NumberedFoldersUnderTheDataAndProgramFolders)
{
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv output("LEDGORA_OUTPUT", std::nullopt);
    std::string data = ZForm(env.data());
    struct Case {
        int32_t folder;
        std::string expected;
    } cases[] = {
        {0, ""},
        {1, data + "\\app\\1\\"},
        {2, data + "\\app\\2\\"},
        {4, ProgramFolder() + "support\\"},
        {5, ProgramFolder() + "support-tool\\"},
        {6, data + "\\app\\6\\"},
        {9, ProgramFolder() + "bitmaps\\"},
        {10, data + "\\"},
        {11, ProgramFolder() + "initdb\\"},
        {12, data + "\\app\\12\\"},
        {13, data + "\\app\\13\\"},
        {14, data + "\\app\\14\\"},
        {3, ""},
        {7, ""},
        {15, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(std::string(ClFileMgr::GetAppFolderPath(c.folder)), c.expected);
    }
    // This checks that the data folders were only computed and never made on disk.
    EXPECT_FALSE(std::filesystem::exists(env.data() / "app")) << "asking creates nothing";
}

// With drive D mapped to the data folder, the answer is shown under the drive letter instead of
// the long path. Release afterwards leaves no manager for later tests.
TEST(FileMgrGetAppFolderPath, AnswersWithTheLetterOfAMappedDrive)
{
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv drive("LEDGORA_DRIVE_D", env.data().string());
    EXPECT_STREQ(ClFileMgr::Inst()->GetAppFolderPath(1), "D:\\app\\1\\");
    ClFileMgr::Release();
}

// An absolute Linux path gets exactly one final backslash, with or without its slash. A Windows
// path gets one only when it lacks one. A relative or empty value yields "".
TEST(FileMgrGetAppFolderPath, OutputFolderFromTheEnvironment)
{
    testsupport::LedgoraEnv env;
    struct Case {
        std::string variable;
        std::string expected;
    } cases[] = {
        {env.tmp().string(), ZForm(env.tmp()) + "\\"},
        {env.tmp().string() + "/", ZForm(env.tmp()) + "\\"},
        {"D:\\out", "D:\\out\\"},
        {"D:\\out\\", "D:\\out\\"},
        {"\\\\srv\\share\\out", "\\\\srv\\share\\out\\"},
        // 表 is 0x95 0x5C: its trail byte does not end the folder.
        {reinterpret_cast<const char*>(u8"D:\\表"), "D:\\表\\"},
        {"out", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        testsupport::ScopedEnv output("LEDGORA_OUTPUT", c.variable);
        EXPECT_EQ(std::string(ClFileMgr::GetAppFolderPath(0)), c.expected);
    }
}

// The text kept from the first manager is read after Release. Texts live in a process-wide set,
// not in the manager.
TEST(FileMgrInst, MadeAgainAfterReleaseWhileEarlierTextsStayValid)
{
    testsupport::LedgoraEnv env;
    ClFileMgr* first = ClFileMgr::Inst();
    ASSERT_NE(first, nullptr);
    const char* folder = first->GetAppFolderPath(1);
    std::string copy = folder;
    ClFileMgr::Release();
    EXPECT_EQ(std::string(folder), copy);
    ClFileMgr* second = ClFileMgr::Inst();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->GetAppFolderPath(1)), copy);
    ClFileMgr::Release();
}
