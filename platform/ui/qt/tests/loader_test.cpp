// Loading the Qt host's module: a module that is missing or is not the
// host's is an error when the Qt host was asked for (a failed host that
// answers nothing), and a note with a fallback when only a display chose it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <testsupport/temp_env.h>
#include <ui/dialog_host.h>
#include <ui/qt_loader.h>
#include <ui/qt_module.h>
#include <win32/module.h>
#include <win32/window.h>

namespace {

using testsupport::TempFolder;

// One failing case: the text written as the module file, and the text the error message must
// contain.
struct BadModule {
    const char* name;
    const char* moduleText;  // null: no module file at all
    const char* reason;      // in the message
};

class LoadModuleHost : public testing::TestWithParam<BadModule> {
protected:
    // The folder the module is looked up in, holding the case's file.
    std::string Folder()
    {
        // The module file is written only for cases that have content, so the Missing case leaves
        // the folder empty; Folder() must run before the load for the file to be there.
        if (GetParam().moduleText)
            std::ofstream(folder_ / ui::qt::module::kFileName) << GetParam().moduleText;
        return folder_.str();
    }

    TempFolder folder_;
};

// With true as the second argument, a failed load still returns a host, one marked failed, that
// answers every box as unanswered: MB_YESNO yields IDNO and the transcript records it.
TEST_P(LoadModuleHost, AskedForFailsTheRunAndAnswersNothing)
{
    TempFolder transcript;
    // The transcript variable points the host's record at a temporary file, which is read back at
    // the end.
    testsupport::ScopedEnv path("LEDGORA_UI_TRANSCRIPT", (transcript / "t.txt").string());
    testing::internal::CaptureStderr();
    std::unique_ptr<ui::DialogHost> host(ui::qt::LoadModuleHost(Folder(), true));
    std::string said = testing::internal::GetCapturedStderr();

    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->Failed());
    EXPECT_NE(
        said.find(std::string(layer::ProgramName()) + ": LEDGORA_UI=qt, but the Qt host cannot be loaded: "),
        std::string::npos)
        << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
    {
        ui::ScopedHost use(*host);
        EXPECT_EQ(MessageBoxA(HWND(), "text", "caption", MB_YESNO), IDNO);
    }
    // The host is destroyed before the file is opened, and the test expects the line to be there
    // by then.
    host.reset();
    std::ifstream written(transcript / "t.txt");
    std::string line;
    std::getline(written, line);
    EXPECT_EQ(line, "message \"caption\" plain yesno \"text\" -> no (unanswered)");
}

// With false as the second argument, a failed load returns null and stderr gives the reason and
// says that the scripted host answers instead.
TEST_P(LoadModuleHost, ChosenByTheDisplayLeavesItToTheScriptedHost)
{
    testing::internal::CaptureStderr();
    ui::DialogHost* host = ui::qt::LoadModuleHost(Folder(), false);
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(host, nullptr);
    EXPECT_NE(said.find(std::string(layer::ProgramName()) + ": the Qt host cannot be loaded ("),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("): the scripted host answers\n"), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
}

// The case's name field becomes the test name's suffix, e.g. .../Missing; both cases expect the
// same reason text.
INSTANTIATE_TEST_SUITE_P(Cases, LoadModuleHost,
                         testing::Values(BadModule{"Missing", nullptr, "ledgora-qt.so"},
                                         BadModule{"NotAnObject", "not a shared object\n", "ledgora-qt.so"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A module file in the working directory must not be picked up when the folder is empty: the load
// fails and says the program's own folder is unknown.
TEST(LoadModuleHostWithoutFolder, NeverLooksInTheCurrentFolder)
{
    TempFolder here;
    std::ofstream(here / ui::qt::module::kFileName) << "x";
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    testing::internal::CaptureStderr();
    ui::DialogHost* host = ui::qt::LoadModuleHost("", false);
    std::string said = testing::internal::GetCapturedStderr();
    // The working directory is restored before any check runs, so later tests do not run in the
    // temporary folder.
    std::filesystem::current_path(before);

    EXPECT_EQ(host, nullptr);
    EXPECT_NE(said.find("the program's own folder is unknown"), std::string::npos) << said;
}

TEST(ProgramFolder, IsTheRunningProgramsFolder)
{
    // Joined with the test binary's name, the folder must be the same file as /proc/self/exe, so
    // this holds only while the binary is named ui_qt_tests.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(ui::qt::ProgramFolder()) / "ui_qt_tests",
                                            "/proc/self/exe"));
}

}  // namespace
