// Reading case.txt and expect.txt: the files placed beside the program, the
// launch-log expectations, and the lines refused with their place.
#include <gtest/gtest.h>

#include <signal.h>

#include <stdexcept>

#include <testsupport/temp_env.h>

#include "case_definition.h"

namespace {

class ReadCase : public ::testing::Test {
protected:
    // Defaulting the expectations to "exit 0" leaves the case text as the only thing under test.
    e2e::CaseDefinition Read(const std::string& caseText, const std::string& expectText = "exit 0\n")
    {
        testsupport::WriteFileBytes(folder / "case.txt", "program corptaxbridge\n" + caseText);
        testsupport::WriteFileBytes(folder / "expect.txt", expectText);
        return e2e::ReadCase(folder.path());
    }
    testsupport::TempFolder folder;
};

TEST_F(ReadCase, PlacementsFollowTheInstalledFilesInTheirOrder)
{
    auto definition = Read("support none\nbeside ov_*.dat sample\nkerumidef case\nbeside ov_A.dat none\n");
    const struct {
        const char* pattern;
        e2e::Provided provided;
        int line;
    } expected[] = {
        {"KerumiDef.ini", e2e::Provided::Sample, 0}, {"SUPPORT.INF", e2e::Provided::Sample, 0},
        {"SUPPORT.INF", e2e::Provided::None, 2},     {"ov_*.dat", e2e::Provided::Sample, 3},
        {"KerumiDef.ini", e2e::Provided::Case, 4},   {"ov_A.dat", e2e::Provided::None, 5},
    };
    // The assertion stops the test before the loop could index past the end of `beside`.
    ASSERT_EQ(definition.beside.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(definition.beside[i].pattern, expected[i].pattern);
        EXPECT_EQ(definition.beside[i].provided, expected[i].provided);
        EXPECT_EQ(definition.beside[i].line, expected[i].line);
    }
}

TEST_F(ReadCase, LaunchExpectationsTakeTabMarks)
{
    // Each <TAB> mark becomes a tab character, and everything else stays verbatim, backslashes
    // included. The trailing mark after ShellExecute keeps a trailing tab in the text.
    auto definition = Read("",
                           "launched CreateProcess<TAB><TAB>Notepad.exe D:\\log.txt<TAB><TAB>0x00000010\n"
                           "not-launched ShellExecute<TAB>\n");
    EXPECT_EQ(definition.launchedLines,
              std::vector<std::string>{"CreateProcess\t\tNotepad.exe D:\\log.txt\t\t0x00000010"});
    EXPECT_EQ(definition.unlaunchedTexts, std::vector<std::string>{"ShellExecute\t"});
}

TEST_F(ReadCase, RegistryValuesTakeTabMarks)
{
    // The trailing backslash of the value is kept, and the three fields are joined by tabs.
    auto definition = Read("registry HKEY_LOCAL_MACHINE\\SOFTWARE\\A<TAB>InstallFolder<TAB>D:\\bank\\\n");
    EXPECT_EQ(definition.registryValues,
              std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\A\tInstallFolder\tD:\\bank\\"});
}

TEST_F(ReadCase, ReadsTheFaultsOfTheWorld)
{
    auto definition = Read(
        "damage data/mgmt.sqlite noise\ndamage data/a folder\ndamage data/mgmt.sqlite table selection\n"
        "lock data/ds-1.sqlite\ndrive-kib 8\n",
        "stderr was not written\n");
    ASSERT_EQ(definition.damaged.size(), 3u);
    EXPECT_EQ(definition.damaged[0].path, "data/mgmt.sqlite");
    EXPECT_EQ(definition.damaged[0].damage, e2e::Damage::Noise);
    EXPECT_EQ(definition.damaged[1].damage, e2e::Damage::Folder);
    EXPECT_EQ(definition.damaged[2].damage, e2e::Damage::Table);
    EXPECT_EQ(definition.damaged[2].table, "selection");
    EXPECT_EQ(definition.lockedStores, std::vector<std::string>{"data/ds-1.sqlite"});
    EXPECT_EQ(definition.driveKib, 8);
    EXPECT_EQ(definition.errorTexts, std::vector<std::string>{"was not written"});
    // The refused lines are: a missing kind, an unknown kind, a path leaving the run's folder,
    // table with no table name, a name after a non-table kind, a lock outside the folder, and a
    // zero or suffixed size.
    for (const char* line :
         {"damage data/mgmt.sqlite\n", "damage data/mgmt.sqlite burnt\n", "damage ../mgmt.sqlite empty\n",
          "damage data/mgmt.sqlite table\n", "damage data/mgmt.sqlite empty selection\n",
          "lock /etc/passwd\n", "drive-kib 0\n", "drive-kib 8k\n"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(Read(line), std::runtime_error);
    }
}

TEST_F(ReadCase, ReadsTheStartFolderAndTheVariablesGivenRelativeToIt)
{
    // One relative line may name several variables, and repeated lines add to the list. env values
    // keep {run} unexpanded.
    auto definition = Read(
        "start-in elsewhere/deeper\nrelative LEDGORA_DATA LEDGORA_DRIVE_D\n"
        "relative LEDGORA_OUTPUT\nenv LEDGORA_OUTPUT={run}/drive/out\n");
    EXPECT_EQ(definition.startIn, "elsewhere/deeper");
    EXPECT_EQ(definition.relativeVariables,
              (std::vector<std::string>{"LEDGORA_DATA", "LEDGORA_DRIVE_D", "LEDGORA_OUTPUT"}));
    // Only the env line reaches environment, even though LEDGORA_OUTPUT is also named by relative.
    EXPECT_EQ(definition.environment, std::vector<std::string>{"LEDGORA_OUTPUT={run}/drive/out"});
}

TEST_F(ReadCase, RefusesPlacementsItCannotReadAndALaunchLogOfTheCase)
{
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"beside ../x.dat case", "case.txt:2: expected a file name, not a path"},
        {"beside x.dat", "case.txt:2: expected NAME sample|none|case"},
        {"beside x.dat copy", "case.txt:2: expected sample, none or case"},
        {"env LEDGORA_LAUNCH_LOG=/tmp/x", "case.txt:2: the runner always sets LEDGORA_LAUNCH_LOG"},
        {"second", "case.txt:2: expected seen TEXT or after"},
        {"second seen", "case.txt:2: expected seen TEXT or after"},
        {"second before", "case.txt:2: expected seen TEXT or after"},
        {"probe after", "case.txt:2: expected seen TEXT"},
        {"hold-mapping seen x", "case.txt:2: expected NAME seen TEXT"},
        {"hold-mapping guest", "case.txt:2: expected NAME seen TEXT"},
        {"release-mapping", "case.txt:2: expected seen TEXT"},
        {"registry HKEY_LOCAL_MACHINE\\A<TAB>Name", "case.txt:2: expected KEY<TAB>NAME<TAB>VALUE"},
        {"start-in ../above", "case.txt:2: expected a path inside the run's folder"},
        {"start-in /tmp", "case.txt:2: expected a path inside the run's folder"},
        {"relative", "case.txt:2: expected the names of variables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Only runtime_error is caught. Any other exception escapes and fails the test.
        try {
            Read(std::string(c.line) + "\n");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // The message starts with the full path of case.txt, so the expected text is built by
            // joining the folder with it.
            EXPECT_EQ(std::string(error.what()), (folder / c.error).string());
        }
    }
}

TEST(ReadMainProgramCase, PlacesItsSupportFilesAndReadsTheSecondStartAndTheLog)
{
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(
        folder / "case.txt",
        "program ledgora\nkerumidef case\nsecond seen frame shown\nsignal KILL seen x y\n");
    testsupport::WriteFileBytes(
        folder / "expect.txt",
        "log 起動完了\nlog 終了\nsecond-exit 3\nsecond-seen frame closed\nsecond-absent splash\n");
    auto definition = e2e::ReadCase(folder.path());
    EXPECT_TRUE(definition.supportFolder);
    ASSERT_EQ(definition.beside.size(), 2u);  // the filing program's files are not installed
    EXPECT_EQ(definition.beside[0].pattern, "TmpPrnDB.mdb");
    EXPECT_EQ(definition.beside[1].pattern, "KerumiDef.ini");
    EXPECT_EQ(definition.beside[1].line, 2);
    EXPECT_EQ(definition.secondStart, e2e::SecondStart::Seen);
    EXPECT_EQ(definition.secondSeen, "frame shown");
    EXPECT_EQ(definition.signal, SIGKILL);
    EXPECT_EQ(definition.signalSeen, "x y");
    EXPECT_EQ(definition.logTexts, (std::vector<std::string>{"起動完了", "終了"}));
    EXPECT_EQ(definition.secondExitStatus, 3);
    EXPECT_EQ(definition.secondSeenLines, std::vector<std::string>{"frame closed"});
    EXPECT_EQ(definition.secondAbsentTexts, std::vector<std::string>{"splash"});
}

// The parallel link's cases: another program as the second start through
// the peer, the runner's probe, a mapping it holds, and the selection.
TEST(ReadMainProgramCase, ReadsTheLinkKeywords)
{
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(
        folder / "case.txt",
        "program ledgora\nsecond seen step 5\nsecond-program corptaxbridge\n"
        "second-peer --fid 3 --path \"D:\\a b.xml\"\nsecond-clears-selection\n"
        "probe seen dialog 2408 closed\nhold-mapping ledgora_PLINKGUEST seen step 5: wait\n"
        "release-mapping seen -> ok (step 10)\n");
    testsupport::WriteFileBytes(
        folder / "expect.txt",
        "selection demo 1 1\nselection other none\nprobe-gone data/LDMNG\ngone data/app/1\n"
        "probe-mapping ledgora_PLINKHOST \"\"\nprobe-mapping x\nprobe-no-mapping y\n"
        "second-peer message 1025 3 0\n");
    auto d = e2e::ReadCase(folder.path());
    EXPECT_EQ(d.secondProgram, "corptaxbridge");
    EXPECT_EQ(d.secondPeerOptions, (std::vector<std::string>{"--fid", "3", "--path", "D:\\a b.xml"}));
    EXPECT_TRUE(d.secondClearsSelection);
    EXPECT_EQ(d.probeSeen, "dialog 2408 closed");
    EXPECT_EQ(d.holdMapping, "ledgora_PLINKGUEST");
    EXPECT_EQ(d.holdSeen, "step 5: wait");
    EXPECT_EQ(d.releaseSeen, "-> ok (step 10)");
    EXPECT_EQ(d.selections,
              (std::vector<std::pair<std::string, std::string>>{{"demo", "1 1"}, {"other", "none"}}));
    EXPECT_EQ(d.probeGone, std::vector<std::string>{"data/LDMNG"});
    EXPECT_EQ(d.gone, std::vector<std::string>{"data/app/1"});
    ASSERT_EQ(d.probeMappings.size(), 2u);
    EXPECT_EQ(d.probeMappings[0].second, std::optional<std::string>(""));
    EXPECT_EQ(d.probeMappings[1].second, std::nullopt);
    EXPECT_EQ(d.probeNoMappings, std::vector<std::string>{"y"});
    // secondPeerLines is set only when a second-peer expectation appears, which is why it is an
    // optional.
    EXPECT_EQ(d.secondPeerLines, std::optional<std::vector<std::string>>({"message 1025 3 0"}));

    // second-program with no second line to start it is refused.
    testsupport::WriteFileBytes(folder / "case.txt", "program ledgora\nsecond-program corptaxbridge\n");
    EXPECT_THROW(e2e::ReadCase(folder.path()), std::runtime_error);
}

}  // namespace
