// Windows paths must land exactly where their Windows meaning says, and
// nothing a path says may reach beyond its drive or share.
#include <win32/path_map.h>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>

#include <testsupport/text.h>

#include "helper_process.h"

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::U8;

namespace {

// Tests the mapping between Windows and Linux paths in both directions, including the emulated
// current directory. The fixture maps drive C to a fresh c folder under the test root, and undoes
// both after each test. Windows paths resolve dots without ever climbing above a drive or share
// root. Names match exactly first and then ignoring ASCII case. Shift_JIS double-byte names and
// the 259-byte limit are respected, and refused paths set Windows error codes.
class PathMap : public ::testing::Test {
protected:
    // driveC_ reads env_.root(), which works because env_ is declared, and so constructed, before
    // driveC_.
    PathMap() : driveC_("LEDGORA_DRIVE_C", (env_.root() / "c").string())
    {
        fs::create_directories(env_.root() / "c");
    }

    fs::path C(const std::string& rest = "") const
    {
        // An empty rest gives the c folder itself, with no trailing separator.
        return rest.empty() ? env_.root() / "c" : env_.root() / "c" / rest;
    }
    void Touch(const fs::path& path) const
    {
        fs::create_directories(path.parent_path());
        // Writes a one-byte file, creating parent folders as needed, so that lookups have
        // something to find.
        testsupport::WriteFileBytes(path, "x");
    }

    testsupport::LedgoraEnv env_;
    ScopedEnv driveC_;
};

}  // namespace

TEST_F(PathMap, MapsDriveLettersAndResolvesDotsWithinTheRoot)
{
    ASSERT_TRUE(layer::SetCurrentDirectory("C:\\"));
    fs::create_directories(C("work"));
    struct Case {
        std::string windows;
        fs::path linux;
    };
    const Case cases[] = {
        {testsupport::ZForm(env_.root() / "out.xml"), env_.root() / "out.xml"},
        {"C:\\a\\b.txt", C("a/b.txt")},
        {"c:\\a\\b.txt", C("a/b.txt")},
        {"C:\\a\\\\.\\b.txt", C("a/b.txt")},
        {"C:\\..\\..\\etc\\passwd", C("etc/passwd")},
        {"C:\\a\\..\\..\\b", C("b")},
        {"C:\\a\\name. .", C("a/name")},
        {"Z:\\", fs::path("/")},
        {"C:\\", C()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        auto mapped = layer::ToLinuxPath(c.windows);
        ASSERT_TRUE(mapped);
        // Both sides are normalised lexically, so trailing separators don't affect the comparison.
        EXPECT_EQ(mapped->lexically_normal(), c.linux.lexically_normal());
    }
}

TEST_F(PathMap, ResolvesRelativePathsAgainstTheEmulatedCurrentDirectory)
{
    fs::create_directories(C("work"));
    ASSERT_TRUE(layer::SetCurrentDirectory("C:\\work"));
    EXPECT_EQ(layer::CurrentDirectory(), "C:\\work");
    // A plain name joins the current folder, and .. stops at the root. A leading backslash means
    // the drive root, and C:f.ini uses C's current folder C:\work.
    EXPECT_EQ(*layer::ToLinuxPath("sub\\f.ini"), C("work/sub/f.ini"));
    EXPECT_EQ(*layer::ToLinuxPath("..\\..\\..\\f.ini"), C("f.ini"));
    EXPECT_EQ(*layer::ToLinuxPath("\\f.ini"), C("f.ini"));
    EXPECT_EQ(*layer::ToLinuxPath("C:f.ini"), C("work/f.ini"));
    EXPECT_EQ(*layer::ToLinuxPath("Z:etc"), fs::path("/etc"));
    // FullWindowsPath resolves the same way but answers in Windows form.
    EXPECT_EQ(*layer::FullWindowsPath("sub\\..\\f.ini"), "C:\\work\\f.ini");
}

TEST_F(PathMap, RefusesWhatNoWindowsPathCanMean)
{
    struct Case {
        std::string windows;
        DWORD error;
    };
    // Forward slashes, a colon or wildcard in a name, and bytes that form no Shift_JIS character
    // are invalid names. An unmapped drive and empty text give ERROR_PATH_NOT_FOUND, and an
    // unmapped or incomplete share gives ERROR_BAD_NETPATH.
    const Case cases[] = {
        {"C:\\a/b", ERROR_INVALID_NAME},          {"C:\\x\\../../etc", ERROR_INVALID_NAME},
        {"C:\\a\\b:c", ERROR_INVALID_NAME},       {"C:\\a\\b*", ERROR_INVALID_NAME},
        {"C:\\a\\\xA0", ERROR_INVALID_NAME},   // 0xA0 has no character in code page 932
        {"C:\\a\\b\x81", ERROR_INVALID_NAME},  // lead byte without its trail
        {"D:\\a", ERROR_PATH_NOT_FOUND},          {"", ERROR_PATH_NOT_FOUND},
        {"\\\\srv\\share\\a", ERROR_BAD_NETPATH}, {"\\\\srv", ERROR_BAD_NETPATH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        SetLastError(0);
        EXPECT_FALSE(layer::ToLinuxPath(c.windows));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(PathMap, KeepsTheTrailByte5CInsideAName)
{
    // 表 is 95 5C: its second byte is not a separator.
    EXPECT_EQ(*layer::ToLinuxPath("C:\\表\\x"), C(U8(u8"表") + "/x"));
    // Full-path resolution also treats 表 as one name, so .. removes it whole and leaves C:\y.
    EXPECT_EQ(*layer::FullWindowsPath("C:\\表\\..\\y"), "C:\\y");
}

TEST_F(PathMap, RefusesFullPathsOver259Bytes)
{
    // 259 bytes is the most a full path may have without the long prefix, and one more byte is
    // refused.
    std::string fits = "C:\\" + std::string(256, 'a');  // 3 + 256 = 259 bytes
    EXPECT_TRUE(layer::ToLinuxPath(fits));
    SetLastError(0);
    EXPECT_FALSE(layer::ToLinuxPath(fits + "b"));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(PathMap, TakesLongPathsBehindTheLongPrefix)
{
    std::string folder(150, 'd');
    std::string name(150, 'n');
    std::string plain = "C:\\" + folder + "\\" + name;  // 304 bytes
    SetLastError(0);
    EXPECT_FALSE(layer::ToLinuxPath(plain));
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
    EXPECT_EQ(*layer::ToLinuxPath("\\\\?\\" + plain, layer::PathUse::Create), C(folder + "/" + name));
    // The prefix does not lift the clamp at the drive root.
    EXPECT_EQ(*layer::ToLinuxPath("\\\\?\\c:\\x\\..\\..\\y"), C("y")) << "still never above the root";

    fs::create_directories(env_.root() / "share");
    ScopedEnv share("LEDGORA_UNC_SRV_DOCS", (env_.root() / "share").string());
    // \\?\UNC\srv\docs reaches the share whose variable is named after server and share.
    EXPECT_EQ(*layer::ToLinuxPath("\\\\?\\UNC\\srv\\docs\\a.txt"), env_.root() / "share/a.txt");
    // A prefixed path must be absolute: relative, drive-relative or empty text after the prefix is
    // an invalid name.
    for (const char* relative : {"\\\\?\\a.txt", "\\\\?\\C:a.txt", "\\\\?\\"}) {
        SCOPED_TRACE(relative);
        SetLastError(0);
        EXPECT_FALSE(layer::ToLinuxPath(relative));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    }
}

TEST_F(PathMap, MapsSharesOnlyWhenConfigured)
{
    fs::create_directories(env_.root() / "share");
    ScopedEnv share("LEDGORA_UNC_SRV_DOCS", (env_.root() / "share").string());
    // Share paths also clamp .. at the share root.
    EXPECT_EQ(*layer::ToLinuxPath("\\\\srv\\docs\\a.txt"), env_.root() / "share/a.txt");
    EXPECT_EQ(*layer::ToLinuxPath("\\\\srv\\docs\\..\\..\\a.txt"), env_.root() / "share/a.txt");
    SetLastError(0);
    // A share with no variable of its own gives ERROR_BAD_NETPATH.
    EXPECT_FALSE(layer::ToLinuxPath("\\\\srv\\other\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
}

TEST_F(PathMap, MatchesExactCaseFirstThenIgnoringAsciiCase)
{
    Touch(C("Data/File.TXT"));
    // Each existing part is matched ignoring case: data becomes Data and file.txt becomes
    // File.TXT. With Create, the missing last name keeps its given case while the folder still
    // resolves to Data.
    EXPECT_EQ(*layer::ToLinuxPath("C:\\data\\file.txt"), C("Data/File.TXT"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\DATA\\New.txt", layer::PathUse::Create), C("Data/New.txt"));
    Touch(C("Data/file.txt"));
    // Once an exact-case file exists, it is preferred over the case-blind match.
    EXPECT_EQ(*layer::ToLinuxPath("C:\\Data\\file.txt"), C("Data/file.txt"));
    // Two candidates and no exact one: the byte-wise first ("F" < "f").
    EXPECT_EQ(*layer::ToLinuxPath("C:\\Data\\FILE.txt"), C("Data/File.TXT"));
}

TEST_F(PathMap, FallsBackFromExeToTheNameWithoutIt)
{
    Touch(C("bin/updaterunner"));
    // A missing .exe name falls back to the existing name without .exe, matched ignoring case. For
    // Create it keeps .exe, and once the .exe file exists it wins.
    EXPECT_EQ(*layer::ToLinuxPath("C:\\bin\\UpdateRunner.exe"), C("bin/updaterunner"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\bin\\updaterunner.exe", layer::PathUse::Create),
              C("bin/updaterunner.exe"));
    Touch(C("bin/updaterunner.exe"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\bin\\updaterunner.exe"), C("bin/updaterunner.exe"));
}

TEST_F(PathMap, AProgramNameOfDotsNamesNoFolderAboveIt)
{
    // Without ".exe" these would be "." and "..": the folder itself or,
    // from the root, the folder the drive lies in.
    fs::create_directories(C("bin"));
    // The names keep their dots and .exe, so ..exe stays a plain name inside its folder, also
    // after a doubled separator.
    EXPECT_EQ(*layer::ToLinuxPath("C:\\..exe"), C("..exe"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\...exe"), C("...exe"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\bin\\...exe"), C("bin/...exe"));
    EXPECT_EQ(*layer::ToLinuxPath("C:\\bin\\\\..exe"), C("bin/..exe"));
}

TEST_F(PathMap, AnswersLinuxPathsInTheLongestMappedLetter)
{
    fs::create_directories(C("deep"));
    // D maps to a folder inside C's folder, given with a trailing slash.
    ScopedEnv driveD("LEDGORA_DRIVE_D", C("deep").string() + "/");
    // The longest mapped prefix decides: paths under deep answer as D, the rest of c as C, and
    // anything else as Z.
    EXPECT_EQ(layer::ToWindowsPath(C("deep/x.txt")), "D:\\x.txt");
    EXPECT_EQ(layer::ToWindowsPath(C("other")), "C:\\other");
    EXPECT_EQ(layer::ToWindowsPath(C()), "C:\\");
    EXPECT_EQ(layer::ToWindowsPath("/usr/bin"), "Z:\\usr\\bin");
    EXPECT_EQ(layer::ToWindowsPath("/"), "Z:\\");
    EXPECT_EQ(layer::ToWindowsPath("/tmp/" + U8(u8"表")), "Z:\\tmp\\表");
    // A backslash inside a Linux name, bytes with no Shift_JIS form and a relative path have no
    // Windows form.
    EXPECT_FALSE(layer::ToWindowsPath("/tmp/a\\b"));
    EXPECT_FALSE(layer::ToWindowsPath("/tmp/\xC3\xA9"));  // é has no Shift_JIS form
    EXPECT_FALSE(layer::ToWindowsPath("relative"));
}

TEST_F(PathMap, StartsInTheLinuxWorkingDirectory)
{
    // A fresh process, since this process may have set its directory already.
    auto answer = testhelper::Run({"cwd"}, C());
    // The helper was started in the c folder, so its first current directory is C:\.
    EXPECT_EQ(answer.output, "C:\\\n");
}

TEST_F(PathMap, RefusesACurrentDirectoryThatIsNoFolder)
{
    Touch(C("file"));
    struct Case {
        std::string windows;
        DWORD error;
    };
    // A missing folder gives ERROR_FILE_NOT_FOUND, a missing parent ERROR_PATH_NOT_FOUND, and an
    // existing file ERROR_DIRECTORY.
    for (const Case& c :
         {Case{"C:\\missing", ERROR_FILE_NOT_FOUND}, Case{"C:\\missing\\deeper", ERROR_PATH_NOT_FOUND},
          Case{"C:\\file", ERROR_DIRECTORY}}) {
        SCOPED_TRACE(c.windows);
        EXPECT_FALSE(layer::SetCurrentDirectory(c.windows));
        EXPECT_EQ(GetLastError(), c.error);
    }
}
