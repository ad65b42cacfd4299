// The main program's path tests: missing parts of a path, a changed
// extension, and what can be written, on real files and folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <services/path_checks.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace {

using testsupport::ZForm;

// Each case gives a path, the flags passed as skip and the flags expected back. The fourth case
// shows that a flag named in skip is dropped from the result. A null path still reports only
// kPathEmpty, even with skip set to 31.
TEST(GetPathPartFlags, NamesTheMissingParts)
{
    struct Case {
        const char* path;
        int skip;
        int flags;
    };
    const Case cases[] = {
        {"C:\\data\\out.xml", 0, 0},
        {"C:\\data\\", 0, kPathNoFileName | kPathShortExtension},
        {"\\\\server\\share", 0, kPathNoDirectory | kPathNoFileName | kPathShortExtension},
        {"\\\\server\\share", kPathNoDirectory, kPathNoFileName | kPathShortExtension},
        {"out.", 0, kPathNoDrive | kPathNoDirectory | kPathShortExtension},
        {"C:\\\x95\\\\out.x", 0, 0},                   // 表 ends in 0x5C: still one folder
        {"C:\\data\\\x95\\", 0, kPathShortExtension},  // the file 表, not a folder
        {"", 0, kPathEmpty},
        {nullptr, 31, kPathEmpty},
    };
    for (const Case& c : cases) {
        // A null path is traced as "null" because the pointer itself cannot be printed as text.
        SCOPED_TRACE(c.path ? c.path : "null");
        EXPECT_EQ(GetPathPartFlags(c.path, c.skip), c.flags);
    }
}

TEST(ReplaceExtension, TakesTheExtensionWithOrWithoutItsDot)
{
    // ReplaceExtension is given no buffer size, so the buffer must already hold any result these
    // calls can make.
    char out[261];
    EXPECT_TRUE(ReplaceExtension("C:\\db\\print.mdb", out, "ldb"));
    EXPECT_STREQ(out, "C:\\db\\print.ldb");
    EXPECT_TRUE(ReplaceExtension("C:\\db\\print", out, ".ldb"));
    EXPECT_STREQ(out, "C:\\db\\print.ldb");
    // A path ending in a separator has no file name to take an extension, and an empty extension
    // or an empty path is refused as well.
    EXPECT_FALSE(ReplaceExtension("C:\\db\\", out, ".ldb"));
    EXPECT_FALSE(ReplaceExtension("C:\\db\\print.mdb", out, ""));
    EXPECT_FALSE(ReplaceExtension("", out, ".ldb"));
}

TEST(CanWrite, FilesAndFoldersAsTheyAre)
{
    testsupport::LedgoraEnv env;
    auto folder = env.tmp() / "work";
    std::filesystem::create_directories(folder);
    // check0.tmp already exists, so CanWriteFolder has to pass over that probe name and try
    // check1.tmp, which it creates and then deletes. env.ini is the file made read-only further
    // down.
    std::ofstream(folder / "check0.tmp") << "taken";
    std::ofstream(folder / "env.ini") << "[x]";
    EXPECT_EQ(CanWriteFolder(ZForm(folder).c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "check0.tmp"));   // skipped, not touched
    EXPECT_FALSE(std::filesystem::exists(folder / "check1.tmp"));  // made and removed
    // A trailing backslash makes CanWritePath treat the path as a folder. For a file that does not
    // exist yet it answers 0, while FolderOfPathExists still finds the file's folder.
    EXPECT_EQ(CanWritePath((ZForm(folder) + "\\").c_str()), 1);
    EXPECT_EQ(CanWritePath(ZForm(folder / "env.ini").c_str()), 1);
    EXPECT_EQ(CanWritePath(ZForm(folder / "missing.ini").c_str()), 0);
    // isFolder starts at -1 so that any write made by PathExists shows. An empty path answers 0
    // and also sets it to 0.
    int isFolder = -1;
    EXPECT_EQ(PathExists(ZForm(folder).c_str(), &isFolder), 1);
    EXPECT_NE(isFolder, 0);
    EXPECT_EQ(PathExists("", &isFolder), 0);
    EXPECT_EQ(isFolder, 0);
    EXPECT_EQ(FolderOfPathExists(ZForm(folder / "missing.ini").c_str()), 1);
    ::chmod((folder / "env.ini").c_str(), 0444);
    // The superuser can write whatever the permission bits say, so these checks run only for other
    // users.
    if (::geteuid() != 0) {
        EXPECT_EQ(CanWriteFile(ZForm(folder / "env.ini").c_str()), 0);
    }
    ::chmod(folder.c_str(), 0555);
    // After a refused folder check, no probe file may be left behind.
    if (::geteuid() != 0) {
        EXPECT_EQ(CanWriteFolder(ZForm(folder).c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(folder / "check1.tmp"));
    }
    ::chmod(folder.c_str(), 0755);
}

}  // namespace
