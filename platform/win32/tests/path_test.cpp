// Path texts in Windows form and the folders the layer answers with: the
// bytes written, the lengths returned and where writing stopped.
#include <win32/path.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/directory.h>
#include <win32/error.h>
#include <win32/shell_folders.h>

#include <testsupport/text.h>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

// Tests the Windows-form path text functions and the folder and drive answers. They check exact
// bytes, returned lengths and, with '#' fill bytes, where writing stopped. The text functions walk
// Shift_JIS, so a trail byte inside a double-byte character is never taken for a separator. When
// text fits, the buffer-filling calls checked here return its length without the NUL. When it
// doesn't, they return the size needed with the NUL and leave the buffer untouched. Drive letters
// and shares come from environment mappings set through ScopedEnv.
TEST(PathSkipRoot, PointsBehindTheRootOrGivesNull)
{
    struct Case {
        const char* path;
        const char* rest;  // null: no root
    };
    // A root is a drive with a backslash, or \\server\share followed by a backslash. A share
    // without that backslash, drive-relative and relative paths, and empty text give null.
    for (const Case& c :
         {Case{"C:\\a\\b", "a\\b"}, Case{"C:\\", ""}, Case{"\\\\srv\\share\\x\\y", "x\\y"},
          Case{"\\\\srv\\share\\", ""}, Case{"\\\\srv\\share", nullptr}, Case{"\\\\srv", nullptr},
          Case{"\\\\表\\share\\x", "x"}, Case{"a\\b", nullptr}, Case{"C:a", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.path);
        const char* rest = PathSkipRootA(c.path);
        if (c.rest == nullptr) {
            EXPECT_EQ(rest, nullptr);
        } else {
            ASSERT_NE(rest, nullptr);
            EXPECT_STREQ(rest, c.rest);
        }
    }
}

TEST(PathStripToRoot, KeepsTheRootOrRefusesARelativePath)
{
    struct Case {
        const char* path;
        BOOL result;
        const char* after;
    };
    // A share root keeps no trailing backslash and a lone backslash stays. Relative and
    // drive-relative paths return FALSE and stay unchanged.
    for (const Case& c : {Case{"C:\\a\\b", TRUE, "C:\\"}, Case{"C:\\", TRUE, "C:\\"},
                          Case{"\\\\srv\\share\\a\\b", TRUE, "\\\\srv\\share"},
                          Case{"\\\\srv\\share", TRUE, "\\\\srv\\share"}, Case{"\\a\\b", TRUE, "\\"},
                          Case{"a\\b", FALSE, "a\\b"}, Case{"C:a", FALSE, "C:a"}}) {
        SCOPED_TRACE(c.path);
        char buffer[MAX_PATH];
        std::strcpy(buffer, c.path);
        EXPECT_EQ(PathStripToRootA(buffer), c.result);
        EXPECT_STREQ(buffer, c.after);
    }
}

TEST(PathText, AppendsRenamesAndUnquotes)
{
    struct Case {
        const char* path;
        const char* more;
        const char* appended;
    };
    // Exactly one backslash joins the parts. An empty base yields the name alone, and an empty
    // name leaves the base as it was.
    for (const Case& c : {Case{"C:\\a", "b.txt", "C:\\a\\b.txt"}, Case{"C:\\a\\", "\\b", "C:\\a\\b"},
                          Case{"C:\\表", "x", "C:\\表\\x"}, Case{"", "x", "x"}, Case{"C:\\a", "", "C:\\a"}}) {
        SCOPED_TRACE(c.path);
        char buffer[MAX_PATH];
        std::strcpy(buffer, c.path);
        EXPECT_TRUE(PathAppendA(buffer, c.more));
        EXPECT_STREQ(buffer, c.appended);
    }
    char full[MAX_PATH];
    std::string fits(257, 'a');  // 257 + "\" + "b" = 259 bytes: fits with its NUL
    std::strcpy(full, fits.c_str());
    EXPECT_TRUE(PathAppendA(full, "b"));
    std::strcpy(full, fits.c_str());
    // Adding bc would need 257 + 1 + 2 + 1 = 261 bytes, so the call fails and the buffer keeps its
    // old text.
    EXPECT_FALSE(PathAppendA(full, "bc"));
    EXPECT_EQ(std::string(full), fits);

    char name[MAX_PATH] = "C:\\a.d\\b.txt";
    // Only the last name's extension changes: a dot in the folder name is ignored, and a name
    // without an extension gains one.
    EXPECT_TRUE(PathRenameExtensionA(name, ".xml"));
    EXPECT_STREQ(name, "C:\\a.d\\b.xml");
    char bare[MAX_PATH] = "C:\\a.d\\b";
    EXPECT_TRUE(PathRenameExtensionA(bare, ".xml"));
    EXPECT_STREQ(bare, "C:\\a.d\\b.xml");

    char quoted[MAX_PATH] = "\"C:\\a b\\c.exe\"";
    // The quotes are removed once; a second call finds none and returns FALSE.
    EXPECT_TRUE(PathUnquoteSpacesA(quoted));
    EXPECT_STREQ(quoted, "C:\\a b\\c.exe");
    EXPECT_FALSE(PathUnquoteSpacesA(quoted));
    EXPECT_TRUE(PathIsUNCA("\\\\srv\\x"));
    EXPECT_FALSE(PathIsUNCA("C:\\x"));
}

TEST(SplitPath, SplitsWalkingShiftJis)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
    };
    // The last dot starts the extension, a share goes into dir, and forward slashes separate too.
    // A drive may have no folder, and empty input gives four empty parts.
    for (const Case& c :
         {Case{"C:\\dir\\sub\\file.name.txt", "C:", "\\dir\\sub\\", "file.name", ".txt"},
          Case{"\\\\srv\\share\\x.txt", "", "\\\\srv\\share\\", "x", ".txt"},
          Case{"C:\\表\\x", "C:", "\\表\\", "x", ""}, Case{"C:表.csv", "C:", "", "表", ".csv"},
          Case{"file", "", "", "file", ""}, Case{"C:\\dir.d\\noext", "C:", "\\dir.d\\", "noext", ""},
          Case{"a/b.c", "", "a/", "b", ".c"}, Case{"", "", "", "", ""}}) {
        SCOPED_TRACE(c.path);
        char drive[8], dir[_MAX_DIR + 2], fname[_MAX_FNAME + 2], ext[_MAX_EXT + 2];
        // Each buffer is filled with '#'; drive[3] staying '#' shows that drive gets at most two
        // letters and a NUL.
        for (char* b : {drive, dir, fname, ext}) std::memset(b, '#', 8);
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(fname, c.fname);
        EXPECT_STREQ(ext, c.ext);
        EXPECT_EQ(drive[3], '#');
    }
    // Null output buffers are allowed and simply skipped.
    _splitpath("C:\\x.txt", nullptr, nullptr, nullptr, nullptr);

    // A name longer than _MAX_FNAME - 1 bytes is cut; a double-byte character
    // that would straddle the cut is dropped whole.
    std::string longName = std::string(254, 'a') + "表" + ".txt";
    char fname[_MAX_FNAME + 8];
    std::memset(fname, '#', sizeof fname);
    _splitpath(longName.c_str(), nullptr, nullptr, fname, nullptr);
    // 254 bytes of a plus the two-byte 表 would be 256, past the 255-byte limit. 表 is dropped, so
    // fname[254] holds the NUL and fname[255] stays '#'.
    EXPECT_EQ(std::string(fname), std::string(254, 'a'));
    EXPECT_EQ(fname[255], '#');
}

TEST(PathIsDirectory, AnswersForExistingFoldersOnly)
{
    testsupport::LedgoraEnv env;
    // C maps to the test root itself.
    ScopedEnv drive("LEDGORA_DRIVE_C", env.root().str());
    fs::create_directories(env.root() / "Out");
    testsupport::WriteFileBytes(env.root() / "file.txt", "x");
    // A folder answers FILE_ATTRIBUTE_DIRECTORY (0x10), regardless of case or a trailing
    // backslash.
    EXPECT_EQ(PathIsDirectoryA("C:\\Out"), static_cast<BOOL>(0x10));
    EXPECT_EQ(PathIsDirectoryA("C:\\out\\"), static_cast<BOOL>(0x10));
    EXPECT_FALSE(PathIsDirectoryA("C:\\file.txt"));
    EXPECT_FALSE(PathIsDirectoryA("C:\\none"));
    // A share with no mapping is no directory; lookups of files ignore case as well.
    EXPECT_FALSE(PathIsDirectoryA("\\\\srv\\share"));
    EXPECT_TRUE(PathFileExistsA("C:\\FILE.txt"));
    EXPECT_FALSE(PathFileExistsA("C:\\none"));
}

TEST(GetTempPath, AnswersTheTempFolderInWindowsFormAtEveryBufferSize)
{
    testsupport::LedgoraEnv env;
    // The temp folder under the test root in Z form, with a trailing backslash.
    const std::string expected = testsupport::ZForm(env.tmp()) + "\\";
    const DWORD length = static_cast<DWORD>(expected.size());
    char buffer[MAX_PATH + 1];
    // Sizes with room for the NUL return the length and write nothing past the NUL.
    for (DWORD size : {MAX_PATH + 1, length + 1}) {
        SCOPED_TRACE(size);
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetTempPathA(size, buffer), length);
        EXPECT_EQ(std::string(buffer), expected);
        EXPECT_EQ(buffer[length + 1], '#');
    }
    // A size up to the length, down to 0, returns length + 1 and writes nothing.
    for (DWORD size : {length, 1u, 0u}) {
        SCOPED_TRACE(size);
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetTempPathA(size, buffer), length + 1);
        EXPECT_EQ(buffer[0], '#');
    }
}

TEST(GetWindowsDirectory, AnswersTheConfiguredFolderOrTheDefault)
{
    char buffer[16];
    {
        ScopedEnv unset("LEDGORA_WINDIR", std::nullopt);
        std::memset(buffer, '#', sizeof buffer);
        // When unset, the answer is C:\Windows, 10 bytes. Size 11 fits, and size 10 returns 11.
        EXPECT_EQ(GetWindowsDirectoryA(buffer, 11), 10u);
        EXPECT_STREQ(buffer, "C:\\Windows");
        EXPECT_EQ(GetWindowsDirectoryA(buffer, 10), 11u);
    }
    ScopedEnv configured("LEDGORA_WINDIR", "D:\\Win");
    // A configured value is answered exactly as given.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "D:\\Win");
}

TEST(GetDriveType, AnswersPerMapping)
{
    testsupport::LedgoraEnv env;
    ScopedEnv c("LEDGORA_DRIVE_C", env.root().str());
    ScopedEnv e("LEDGORA_DRIVE_E", env.root().str());
    // A type variable can set the drive's type, as 5 gives DRIVE_CDROM, while F with 9 still
    // answers DRIVE_FIXED.
    ScopedEnv eType("LEDGORA_DRIVE_E_TYPE", "5");
    ScopedEnv f("LEDGORA_DRIVE_F", env.root().str());
    ScopedEnv fType("LEDGORA_DRIVE_F_TYPE", "9");
    ScopedEnv d("LEDGORA_DRIVE_D", std::nullopt);
    ScopedEnv share("LEDGORA_UNC_SRV_DOCS", env.root().str());
    struct Case {
        const char* root;
        UINT type;
    };
    // A mapped letter, with or without a backslash, is fixed, and an unmapped one has no root dir.
    // A bare letter, two letters, a path below a root and empty text are unknown. A configured
    // share is remote, and an unconfigured one has no root dir.
    for (const Case& t :
         {Case{"Z:\\", DRIVE_FIXED}, Case{"C:\\", DRIVE_FIXED}, Case{"c:", DRIVE_FIXED},
          Case{"D:\\", DRIVE_NO_ROOT_DIR}, Case{"E:\\", DRIVE_CDROM}, Case{"F:\\", DRIVE_FIXED},
          Case{"C", DRIVE_UNKNOWN}, Case{"CC:\\", DRIVE_UNKNOWN}, Case{"C:\\x", DRIVE_UNKNOWN},
          Case{"", DRIVE_UNKNOWN}, Case{"\\\\srv\\docs\\", DRIVE_REMOTE},
          Case{"\\\\srv\\other\\", DRIVE_NO_ROOT_DIR}}) {
        SCOPED_TRACE(t.root);
        EXPECT_EQ(GetDriveTypeA(t.root), t.type);
    }
}

TEST(CurrentDirectory, RoundTripsThroughEveryFace)
{
    testsupport::LedgoraEnv env;
    ScopedEnv c("LEDGORA_DRIVE_C", env.root().str());
    fs::create_directories(env.root() / "work");
    // The trailing backslash is dropped, so the stored folder is C:\work, 7 bytes.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\work\\"));
    const std::string expected = "C:\\work";
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    // Size 8 fits the text and its NUL, so 7 comes back. Size 7 returns 8 and writes nothing.
    EXPECT_EQ(GetCurrentDirectoryA(8, buffer), 7u);
    EXPECT_EQ(std::string(buffer, 9), expected + std::string("\0#", 2));
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetCurrentDirectoryA(7, buffer), 8u);
    EXPECT_EQ(buffer[0], '#');

    errno = 0;
    // _getcwd with too small a buffer gives null and ERANGE. Given a null buffer, it allocates the
    // text, which the caller frees with std::free.
    EXPECT_EQ(_getcwd(buffer, 7), nullptr);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(_getcwd(buffer, 8), buffer);
    EXPECT_STREQ(buffer, "C:\\work");
    char* allocated = _getcwd(nullptr, 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "C:\\work");
    std::free(allocated);

    // _chdir .. from C:\work reaches the drive root. A missing folder gives -1 with ENOENT, and
    // both failed calls leave the current directory at C:\.
    EXPECT_EQ(_chdir(".."), 0);
    EXPECT_EQ(_getcwd(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "C:\\");
    EXPECT_EQ(_chdir("C:\\missing"), -1);
    EXPECT_EQ(errno, ENOENT);
    SetLastError(0);
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\missing"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\");
}

TEST(GetFullPathName, JoinsRelativePathsAndPointsAtTheLastName)
{
    testsupport::LedgoraEnv env;
    ScopedEnv c("LEDGORA_DRIVE_C", env.root().str());
    fs::create_directories(env.root() / "work");
    char previous[MAX_PATH];
    // The previous directory is saved here and restored at the end.
    ASSERT_GT(GetCurrentDirectoryA(sizeof previous, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\work"));

    char buffer[32];
    LPSTR part = nullptr;
    std::memset(buffer, '#', sizeof buffer);
    // a\..\out.xml joined to C:\work resolves to 15 bytes, which a size of 16 fits. part points at
    // out.xml, 8 bytes in.
    EXPECT_EQ(GetFullPathNameA("a\\..\\out.xml", 16, buffer, &part), 15u);  // "C:\work\out.xml"
    EXPECT_EQ(std::string(buffer, 17), std::string("C:\\work\\out.xml\0#", 17));
    EXPECT_EQ(part, buffer + 8);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetFullPathNameA("out.xml", 15, buffer, &part), 16u) << "one byte short: the size needed";
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(part, nullptr);
    // The . is dropped but the trailing backslash stays; with no name after it, part is null.
    EXPECT_EQ(GetFullPathNameA("C:\\x\\.\\", sizeof buffer, buffer, &part), 5u);
    EXPECT_STREQ(buffer, "C:\\x\\");
    EXPECT_EQ(part, nullptr);
    SetLastError(0);
    // 3 + 257 = 260 bytes is over the 259-byte limit, so the call gives 0 and
    // ERROR_FILENAME_EXCED_RANGE.
    EXPECT_EQ(GetFullPathNameA(("C:\\" + std::string(257, 'a')).c_str(), sizeof buffer, buffer, &part), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);

    SetCurrentDirectoryA(previous);
}

TEST(ShellFolders, AnswerTheLayerFoldersInWindowsForm)
{
    testsupport::LedgoraEnv env;
    char buffer[MAX_PATH];
    // APPDATA answers the settings folder and COMMON_APPDATA the data/common folder, which exists
    // afterwards since the create flag is TRUE. Id 0x0005 is refused with E_INVALIDARG.
    ASSERT_EQ(SHGetFolderPathA(HWND(), CSIDL_APPDATA, HANDLE(), SHGFP_TYPE_CURRENT, buffer), S_OK);
    EXPECT_EQ(std::string(buffer), testsupport::ZForm(env.settings()));
    ASSERT_TRUE(SHGetSpecialFolderPathA(HWND(), buffer, CSIDL_COMMON_APPDATA, TRUE));
    EXPECT_EQ(std::string(buffer), testsupport::ZForm(env.data() / "common"));
    EXPECT_TRUE(fs::is_directory(env.data() / "common"));
    EXPECT_EQ(SHGetFolderPathA(HWND(), 0x0005, HANDLE(), SHGFP_TYPE_CURRENT, buffer), E_INVALIDARG);
}
