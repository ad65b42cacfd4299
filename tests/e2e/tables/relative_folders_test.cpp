// The programs started in another folder with the folders of the
// environment given relative to it: each run passes its case as the run
// with the absolute folders does, and leaves the same files on drive D:, the
// same settings, the same transcripts and the same launch log. A component
// through the filing-program peer, one started by the user, and the main
// program with the stand-ins that read their own scripts, a program it
// starts, and a component run while it holds the link open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "checks.h"
#include "run_case.h"
#include "run_process.h"
#include "table_places.h"

namespace relative_folders_test {

namespace {

namespace fs = std::filesystem;

struct Row {
    const char* name;
    const char* caseFolder;  // of the end-to-end cases
    const char* startIn;     // the folder of the run the programs start in
    std::vector<std::string> relative;
    std::vector<std::string> environment = {};  // more NAME=VALUE lines of both runs
    // In place of the case's own, where the row's environment changes the end.
    std::vector<std::string> seen = {};
    std::vector<std::string> errors = {};
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// What a run left, with the run's folder (in its Linux and its Windows form)
// written "{run}", since each run has a folder of its own.
struct Left {
    std::map<std::string, std::string> files;  // by their place in the run's folder
    std::string transcript;
    std::string secondTranscript;
    std::string launchLog;
};

std::string WithoutRunFolder(std::string text, const fs::path& root)
{
    for (const std::string& form : {e2e::RunFolderAsSeen(root), root.string()})
        for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at))
            text.replace(at, form.size(), "{run}");
    return text;
}

// A transcript or launch log also without the window handles and the counts
// that the machine's pace decides (how often a window came forward or was
// drawn), which differ between any two runs: each written "{n}".
std::string WithoutRunValues(const std::string& text, const fs::path& root)
{
    static const std::regex kHandlesAndCounts("(foreign|parent|changes|foreground|top|updates) [0-9]+");
    static const std::regex kHandleArgument("/H[0-9A-F]{8}");
    std::string result = std::regex_replace(WithoutRunFolder(text, root), kHandlesAndCounts, "$1 {n}");
    return std::regex_replace(result, kHandleArgument, "/H{n}");
}

// The lines where two texts part, empty when they are the same.
std::string Differences(const std::string& got, const std::string& want)
{
    std::vector<std::string> gotLines = e2e::Lines(got), wantLines = e2e::Lines(want);
    std::string differences;
    for (size_t i = 0; i < std::max(gotLines.size(), wantLines.size()); ++i) {
        std::string gotLine = i < gotLines.size() ? gotLines[i] : "(none)";
        std::string wantLine = i < wantLines.size() ? wantLines[i] : "(none)";
        if (gotLine != wantLine)
            differences +=
                "line " + std::to_string(i + 1) + ": got " + gotLine + "\n  want " + wantLine + "\n";
    }
    return differences;
}

// The import files, the components' settings and the layer's settings.
void KeepFiles(const fs::path& root, Left& left)
{
    for (const char* folder : {"drive", "data/app/1", "settings"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file())
                left.files[it->path().lexically_relative(root).string()] =
                    WithoutRunFolder(e2e::ReadAll(it->path()), root);
    }
}

// Runs the case and keeps what the run left; the variables given relative
// must have reached the programs so.
Left RunAndKeep(const e2e::CaseDefinition& definition)
{
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    Left left;
    e2e::Failures given;
    auto keep = [&](const e2e::CaseFolder& world) {
        const fs::path& root = world.Root();
        KeepFiles(root, left);
        left.transcript = WithoutRunValues(e2e::ReadAll(world.Transcript()), root);
        left.secondTranscript = WithoutRunValues(e2e::ReadAll(world.SecondTranscript()), root);
        left.launchLog = WithoutRunValues(e2e::ReadAll(world.LaunchLog()), root);
        for (const std::string& variable : world.Environment())
            for (const std::string& name : definition.relativeVariables)
                if (variable.starts_with(name + "=/")) given.push_back(variable + " is not relative");
        return given;
    };
    e2e::CaseOutcome outcome = e2e::RunCase(definition, places.programs, places.peer, "scripted", keep);
    if (outcome.skipped) {
        ADD_FAILURE() << "skipped: " << outcome.skipReason;
        return left;
    }
    EXPECT_TRUE(outcome.failures.empty()) << e2e::FailureReport(outcome);
    return left;
}

using testsupport::U8;

// The folders of every run of a component through the peer.
const std::vector<std::string> kComponentFolders = {"LEDGORA_DATA",          "LEDGORA_SETTINGS",
                                                    "LEDGORA_DRIVE_D",       "LEDGORA_UI_SCRIPT",
                                                    "LEDGORA_UI_TRANSCRIPT", "LEDGORA_LAUNCH_LOG"};

const Row kRows[] = {
    {.name = "DataFolderByItsNameAlone",
     .caseFolder = "corptax/caller-executes-with-f12",
     .startIn = ".",
     .relative = {"LEDGORA_DATA"}},
    {.name = "DriveFolderFromTwoLevelsBelow",
     .caseFolder = "corptax/caller-executes-with-f12",
     .startIn = "elsewhere/deeper",
     .relative = {"LEDGORA_DRIVE_D"}},
    {.name = "EveryFolderOfAComponentThroughThePeer",
     .caseFolder = "corptax/caller-executes-with-f12",
     .startIn = "elsewhere/deeper",
     .relative = kComponentFolders},
    // The output folder offered when none is remembered, a Linux folder.
    {.name = "OutputFolderOfAComponentStartedByTheUser",
     .caseFolder = "fixedasset/clean-corporation",
     .startIn = "elsewhere",
     .relative = {"LEDGORA_OUTPUT", "LEDGORA_DATA", "LEDGORA_DRIVE_D", "LEDGORA_UI_SCRIPT"},
     .environment = {"LEDGORA_OUTPUT={run}/drive/out"}},
    // The stand-in of the bank-statement program is started by the main
    // program in the main program's folder and reads its script there.
    {.name = "MainProgramAndTheProgramItStarts",
     .caseFolder = "ledgora/bank-statement-program-shows-the-journal-row-of-a-bank-detail",
     .startIn = "elsewhere/deeper",
     .relative = {"LEDGORA_DATA", "LEDGORA_SETTINGS", "LEDGORA_DRIVE_D", "LEDGORA_PURSEFEED_SCRIPT",
                  "LEDGORA_LAUNCH_LOG", "LEDGORA_UI_SCRIPT", "LEDGORA_UI_TRANSCRIPT"}},
    {.name = "MainProgramAndTheCloudStandInTwice",
     .caseFolder = "ledgora/hidden-backup-notice-keeps-the-share-choice-and-shows-the-cloud-capacity",
     .startIn = "elsewhere",
     .relative = {"LEDGORA_DATA", "LEDGORA_SETTINGS", "LEDGORA_CLOUDKEEP_SCRIPT", "LEDGORA_UI_TRANSCRIPT"}},
    {.name = "MainProgramHoldingTheLinkAndAComponentOnTheCopy",
     .caseFolder = "ledgora/link-allowed-corptax-export-reads-the-copy",
     .startIn = "elsewhere",
     .relative = {"LEDGORA_DATA", "LEDGORA_SETTINGS", "LEDGORA_DRIVE_D", "LEDGORA_UI_TRANSCRIPT"}},
    // A relative value that names nothing meets the error its absolute
    // path meets: the script cannot be read, the run fails.
    {.name = "ScriptThatIsNotThere",
     .caseFolder = "corptax/script-is-a-folder-fails-the-run",
     .startIn = "elsewhere",
     .relative = {"LEDGORA_UI_SCRIPT"},
     .environment = {"LEDGORA_UI_SCRIPT={run}/missing.txt"},
     .seen = {"dialog 130 unanswered: Esc",
              U8(u8"message \"決算書\" information ok \"｢決算書｣の集計を中止します。\" -> ok (unanswered)")},
     .errors = {"missing.txt: No such file or directory"}},
};

class RelativeFolders : public ::testing::TestWithParam<Row> {};

TEST_P(RelativeFolders, GiveTheRunOfTheAbsoluteFolders)
{
    const Row& row = GetParam();
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    e2e::CaseDefinition definition = e2e::ReadCase(places.cases / row.caseFolder);
    definition.environment.insert(definition.environment.end(), row.environment.begin(),
                                  row.environment.end());
    if (!row.seen.empty()) definition.seenLines = row.seen;
    if (!row.errors.empty()) definition.errorTexts = row.errors;
    Left absolute = RunAndKeep(definition);

    definition.startIn = row.startIn;
    definition.relativeVariables = row.relative;
    Left relative = RunAndKeep(definition);

    EXPECT_FALSE(absolute.transcript.empty());
    EXPECT_EQ(Differences(relative.transcript, absolute.transcript), "");
    EXPECT_EQ(Differences(relative.secondTranscript, absolute.secondTranscript), "");
    EXPECT_EQ(Differences(relative.launchLog, absolute.launchLog), "");
    std::vector<std::string> absoluteNames, relativeNames;
    for (const auto& [name, bytes] : absolute.files) absoluteNames.push_back(name);
    for (const auto& [name, bytes] : relative.files) relativeNames.push_back(name);
    EXPECT_EQ(relativeNames, absoluteNames);
    for (const auto& [name, bytes] : absolute.files) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(relative.files[name] == bytes) << "the file differs:\n"
                                                   << relative.files[name] << "\n---\n"
                                                   << bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(Variables, RelativeFolders, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

}  // namespace relative_folders_test
