// The launch log and the transcript against a case's expectations, and the
// files beside the program compared without the program itself.
#include <gtest/gtest.h>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "checks.h"

namespace {

TEST(CheckLaunches, WantsEveryLineWholeAndNoUnlaunchedText)
{
    testsupport::TempFolder folder;
    // The second line's folder is the run's folder as the programs see it, given by ZForm. A {run}
    // mark in a case's line stands for it.
    testsupport::WriteFileBytes(folder / "launch.log",
                                "CreateProcess\t\tNotepad.exe D:\\e.txt\t\t0x00000010\n"
                                "CreateProcess\t" +
                                    testsupport::ZForm(folder.path()) + "\\u.exe\tu\t\t0x00000010\n");
    const struct {
        const char* label;
        std::vector<std::string> launched;
        std::vector<std::string> unlaunched;
        size_t failures;
    } cases[] = {
        {"the whole line", {"CreateProcess\t\tNotepad.exe D:\\e.txt\t\t0x00000010"}, {"ShellExecute"}, 0},
        {"a part of a line is not a line", {"CreateProcess\t\tNotepad.exe D:\\e.txt"}, {}, 1},
        {"an unlaunched text on a line", {}, {"Notepad.exe"}, 1},
        {"{run} is the run's folder", {"CreateProcess\t{run}\\u.exe\tu\t\t0x00000010"}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        e2e::CaseDefinition definition;
        definition.launchedLines = c.launched;
        definition.unlaunchedTexts = c.unlaunched;
        e2e::Failures failures;
        e2e::CheckLaunches(definition, folder / "launch.log", failures);
        EXPECT_EQ(failures.size(), c.failures);
    }
    e2e::CaseDefinition nothingStarted;
    nothingStarted.launchedLines = {"ShellExecute"};
    e2e::Failures failures;
    // When the log file is missing, the launched line cannot be found and yields one failure.
    e2e::CheckLaunches(nothingStarted, folder / "none.log", failures);
    EXPECT_EQ(failures.size(), 1u) << "no log: nothing was started";
}

TEST(CheckTranscriptLines, TakesTheRunsFolderWhereASeenLineMarksIt)
{
    testsupport::TempFolder folder;
    std::string run = testsupport::ZForm(folder.path());
    testsupport::WriteFileBytes(folder / "transcript.txt", "message \"" + run + "\\data\\x\" -> ok\n");
    const struct {
        const char* label;
        std::string seen;
        size_t failures;
    } cases[] = {
        {"the run's folder", "message \"{run}\\data\\x\" -> ok", 0},
        {"the rest must still be equal", "message \"{run}\\data\\y\" -> ok", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        e2e::Failures failures;
        // Each case checks one seen line against the transcript, with an empty second list.
        e2e::CheckTranscriptLines({c.seen}, {}, folder / "transcript.txt", "transcript", failures);
        EXPECT_EQ(failures.size(), c.failures);
    }
}

TEST(CheckTranscriptLines, TakesAWholeNumberWhereASeenLineMarksOne)
{
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(folder / "transcript.txt", "caption 131 \"x\" 1019=1000 1024=7\n");
    const struct {
        const char* label;
        std::string seen;
        size_t failures;
    } cases[] = {
        {"a number", "caption 131 \"x\" 1019=1000 1024={n}", 0},
        {"two numbers", "caption 131 \"x\" 1019={n} 1024={n}", 0},
        {"the rest must still be equal", "caption 131 \"x\" 1019=999 1024={n}", 1},
        {"at least one digit", "caption 131 \"x\" 1019=1000 1024=7{n}", 1},
        {"nothing after the number", "caption 131 \"x\" 1019={n}", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        e2e::Failures failures;
        e2e::CheckTranscriptLines({c.seen}, {}, folder / "transcript.txt", "transcript", failures);
        EXPECT_EQ(failures.size(), c.failures);
    }
}

// Each <HWND> mark must match a handle that is neither malformed nor in slot 0.
TEST(CheckLaunches, TakesAWindowHandleWhereTheLineMarksOne)
{
    testsupport::TempFolder folder;
    // 0x00051B2C: slot 5, index 0x1B2C.
    testsupport::WriteFileBytes(folder / "launch.log",
                                "ShellExecuteEx\topen\tD:\\P.exe\t/M1 /H2C1B0500\t\t1\n"
                                "ShellExecuteEx\topen\tD:\\Q.exe\t/H2C1B0000\t\t1\n");
    const struct {
        const char* label;
        std::string launched;
        size_t failures;
    } cases[] = {
        {"a handle", "ShellExecuteEx\topen\tD:\\P.exe\t/M1 /H<HWND>\t\t1", 0},
        {"the rest must still be equal", "ShellExecuteEx\topen\tD:\\P.exe\t/M2 /H<HWND>\t\t1", 1},
        {"no window has slot 0", "ShellExecuteEx\topen\tD:\\Q.exe\t/H<HWND>\t\t1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        e2e::CaseDefinition definition;
        definition.launchedLines = {c.launched};
        e2e::Failures failures;
        e2e::CheckLaunches(definition, folder / "launch.log", failures);
        EXPECT_EQ(failures.size(), c.failures);
    }
}

TEST(CheckFiles, LeavesTheSkippedNameOutAndWantsEveryOtherFile)
{
    testsupport::TempFolder expected, actual;
    testsupport::WriteFileBytes(expected / "ov_A.dat", "1\n");
    // The contents differ only by line end: the .dat name brings the expected LF to CR LF before
    // the compare.
    testsupport::WriteFileBytes(actual / "ov_A.dat", "1\r\n");
    testsupport::WriteFileBytes(actual / "statementoverviewbridge", "ELF");
    e2e::Failures failures;
    // The skipped name is left out even though it stands in actual and not in expected.
    e2e::CheckFiles(expected.path(), actual.path(), failures, "statementoverviewbridge");
    // gtest evaluates the streamed message only on failure, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(failures.empty()) << failures.front();
    testsupport::WriteFileBytes(actual / "left.log", "");
    // failures is not cleared here. The exact one-entry result on the next check therefore also
    // shows that the first call added nothing.
    e2e::CheckFiles(expected.path(), actual.path(), failures, "statementoverviewbridge");
    EXPECT_EQ(failures, std::vector<std::string>{"unexpected file left.log"});
}

}  // namespace
