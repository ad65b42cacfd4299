// Libraries loaded by name: a built-in stand-in loads only where a file of
// its name stands, and answers through its entries.
#include <gtest/gtest.h>

#include <fstream>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/error.h>
#include <win32/library.h>

namespace {

TEST(LoadLibrary, ABuiltInLoadsOnlyWhereItsFileStands)
{
    testsupport::LedgoraEnv env;
    std::string path = testsupport::ZForm(env.tmp() / "LogonWatch.DLL");
    // A built-in exists under this name, yet loading fails with ERROR_MOD_NOT_FOUND while no such
    // file exists.
    EXPECT_FALSE(LoadLibraryA(path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // Only the file's presence matters; its contents are never checked.
    std::ofstream(env.tmp() / "LogonWatch.DLL") << "stand-in";
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_TRUE(module);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    auto check = reinterpret_cast<int (*)(const char*)>(GetProcAddress(module, "CheckSumUser"));
    ASSERT_NE(check, nullptr);
    // The entry answers 0 by default, and 2 while LEDGORA_LOGONWATCH is set to "2" for the block
    // below.
    EXPECT_EQ(check("ledgora.exe"), 0);
    {
        testsupport::ScopedEnv inUse("LEDGORA_LOGONWATCH", std::string("2"));
        EXPECT_EQ(check("ledgora.exe"), 2);
    }
    EXPECT_TRUE(FreeLibrary(module));
    // After the first FreeLibrary the handle no longer counts as loaded, so a second free fails.
    EXPECT_FALSE(FreeLibrary(module));
    std::ofstream(env.tmp() / "other.dll") << "not a built-in";
    // A file alone is not enough: a name with no built-in does not load.
    EXPECT_FALSE(LoadLibraryA(testsupport::ZForm(env.tmp() / "other.dll").c_str()));
}

}  // namespace
