// The environment's folder variables: which they are, and their relative
// values taken once from the start folder, then seen by the layer as the
// absolute folders they name.
#include <win32/folder_variables.h>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/error.h>
#include <win32/file.h>
#include <win32/handles.h>
#include <win32/layer_folders.h>
#include <win32/path_map.h>

namespace folder_variables_test {

namespace {

namespace fs = std::filesystem;
using layer::FolderValue;
using testsupport::ScopedEnv;

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

}  // namespace

TEST(FolderVariables, ValuesAreTakenFromTheStartFolderUnlessAbsoluteEmptyOrWindows)
{
    struct Case {
        const char* value;
        FolderValue kind;
        const char* absolute;
    };
    const fs::path start = "/home/ann/books";
    for (const Case& c : {
             Case{"", FolderValue::LinuxPath, ""},
             Case{"/srv/data", FolderValue::LinuxPath, "/srv/data"},
             // An absolute value is used as given, not tidied.
             Case{"/srv/./x/../data/", FolderValue::LinuxPath, "/srv/./x/../data/"},
             Case{"demo/data", FolderValue::LinuxPath, "/home/ann/books/demo/data"},
             Case{"./out/", FolderValue::LinuxPath, "/home/ann/books/out/"},
             Case{".", FolderValue::LinuxPath, "/home/ann/books/"},
             Case{"../out", FolderValue::LinuxPath, "/home/ann/out"},
             Case{"demo/../../out/x.txt", FolderValue::LinuxPath, "/home/ann/out/x.txt"},
             // ".." never climbs above the root, as the kernel has it.
             Case{"../../../../up", FolderValue::LinuxPath, "/up"},
             Case{"D:\\out\\", FolderValue::LinuxOrWindowsPath, "D:\\out\\"},
             Case{"\\\\srv\\docs", FolderValue::LinuxOrWindowsPath, "\\\\srv\\docs"},
             // Where only a Linux path is taken, such a text is a relative name.
             Case{"D:\\out", FolderValue::LinuxPath, "/home/ann/books/D:\\out"},
             // Not a Windows path: no backslash after the drive.
             Case{"D:out", FolderValue::LinuxOrWindowsPath, "/home/ann/books/D:out"},
         }) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(layer::AbsoluteFromStart(c.value, c.kind, start), c.absolute);
    }
}

TEST(FolderVariables, EveryVariableThatNamesAFolderOrFileAndNoOther)
{
    struct Case {
        const char* name;
        std::optional<FolderValue> kind;
    };
    constexpr auto Linux = FolderValue::LinuxPath;
    for (const Case& c : {
             Case{"LEDGORA_DATA", Linux},
             Case{"LEDGORA_SETTINGS", Linux},
             Case{"LEDGORA_OUTPUT", FolderValue::LinuxOrWindowsPath},
             Case{"LEDGORA_UI_SCRIPT", Linux},
             Case{"LEDGORA_UI_TRANSCRIPT", Linux},
             Case{"LEDGORA_LAUNCH_LOG", Linux},
             Case{"LEDGORA_PEERS", Linux},
             Case{"LEDGORA_PURSEFEED_SCRIPT", Linux},
             Case{"LEDGORA_CLOUDKEEP_SCRIPT", Linux},
             Case{"LEDGORA_UPDATERUNNER_LOG", Linux},
             Case{"LEDGORA_DRIVE_A", Linux},
             Case{"LEDGORA_DRIVE_D", Linux},
             Case{"LEDGORA_DRIVE_Y", Linux},
             Case{"LEDGORA_UNC_SRV_DOCS", Linux},
             Case{"LEDGORA_UNC_srv_docs", Linux},
             // Z: is always the root; a drive's type is a number; a lower
             // case letter names no drive.
             Case{"LEDGORA_DRIVE_Z", std::nullopt},
             Case{"LEDGORA_DRIVE_D_TYPE", std::nullopt},
             Case{"LEDGORA_DRIVE_d", std::nullopt},
             Case{"LEDGORA_DRIVE_", std::nullopt},
             Case{"LEDGORA_UNC_", std::nullopt},
             // Texts, not Linux places: the Windows folder is a Windows path.
             Case{"LEDGORA_WINDIR", std::nullopt},
             Case{"LEDGORA_USER", std::nullopt},
             Case{"LEDGORA_CLOCK", std::nullopt},
             Case{"LEDGORA_ANSWERS", std::nullopt},
             Case{"LEDGORA_MONITORS", std::nullopt},
             Case{"LEDGORA_LAUNCH_PEERS", std::nullopt},
             Case{"TMPDIR", std::nullopt},
             Case{"XDG_RUNTIME_DIR", std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layer::FolderVariableKind(c.name), c.kind);
    }
}

// After the start the layer sees each relative folder as its absolute one,
// and a second program given the rewritten values rewrites nothing.
TEST(FolderVariables, ResolvedValuesAreWhatTheLayerUsesAndStayAsTheyAre)
{
    testsupport::LedgoraEnv env;
    const fs::path start = env.root() / "start";
    fs::create_directories(start);
    fs::create_directories(env.root() / "out");
    ScopedEnv data("LEDGORA_DATA", std::string("../data"));
    ScopedEnv settings("LEDGORA_SETTINGS", std::string(""));
    ScopedEnv driveD("LEDGORA_DRIVE_D", std::string("../out/"));
    ScopedEnv driveE("LEDGORA_DRIVE_E", std::string("missing"));
    ScopedEnv typeE("LEDGORA_DRIVE_E_TYPE", std::string("2"));
    ScopedEnv share("LEDGORA_UNC_SRV_DOCS", std::string("../out"));
    ScopedEnv output("LEDGORA_OUTPUT", std::string("D:\\exports\\"));
    ScopedEnv transcript("LEDGORA_UI_TRANSCRIPT", env.root().str() + "/transcript.txt");
    ScopedEnv windows("LEDGORA_WINDIR", std::string("Windows"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        layer::ResolveFolderVariables(round == 0 ? start : start / "elsewhere");
        EXPECT_EQ(Env("LEDGORA_DATA"), (env.root() / "data").string());
        EXPECT_EQ(Env("LEDGORA_SETTINGS"), "");
        EXPECT_EQ(Env("LEDGORA_DRIVE_D"), (env.root() / "out").string() + "/");
        EXPECT_EQ(Env("LEDGORA_DRIVE_E"), (start / "missing").string());
        EXPECT_EQ(Env("LEDGORA_DRIVE_E_TYPE"), "2");
        EXPECT_EQ(Env("LEDGORA_UNC_SRV_DOCS"), (env.root() / "out").string());
        EXPECT_EQ(Env("LEDGORA_OUTPUT"), "D:\\exports\\");
        EXPECT_EQ(Env("LEDGORA_UI_TRANSCRIPT"), (env.root() / "transcript.txt").string());
        EXPECT_EQ(Env("LEDGORA_WINDIR"), "Windows");
    }

    EXPECT_EQ(layer::DataFolder(), env.root() / "data");
    EXPECT_EQ(layer::DriveFolder('D'), env.root() / "out");
    EXPECT_EQ(layer::ToWindowsPath(env.root() / "out" / "x.xml"), "D:\\x.xml");
    EXPECT_EQ(layer::ToLinuxPath("\\\\srv\\docs\\x.xml"), env.root() / "out" / "x.xml");
    HANDLE file =
        CreateFileA("D:\\x.xml", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE());
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    EXPECT_TRUE(fs::exists(env.root() / "out" / "x.xml"));
    // A folder that is not there is the same error as its absolute path.
    SetLastError(0);
    EXPECT_EQ(
        CreateFileA("E:\\x.xml", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE()),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(FolderVariables, TheStartFolderIsTheWorkingFolder)
{
    ScopedEnv data("LEDGORA_DATA", std::string("demo/data"));
    layer::ResolveFolderVariables();
    EXPECT_EQ(Env("LEDGORA_DATA"), (fs::current_path() / "demo" / "data").string());
}

}  // namespace folder_variables_test
