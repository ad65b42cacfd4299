// A remembered line whose path is empty, as a run that a filing program
// started leaves it (a caller's path is never remembered): each component,
// started by the user, offers in its path field what its own rule says, the
// default output folder or the empty path itself, and a cancel leaves the
// line as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "checks.h"
#include "run_case.h"
#include "table_components.h"
#include "table_places.h"

namespace remembered_path_test {

namespace {

using e2e::Place;

struct Row {
    const char* program;
    // The line's values before its empty path (the overview: its [P1] line).
    const char* values;
    int pathField;
    bool offersEmpty;  // else the default output folder
};

const Row kRows[] = {
    {"corptaxbridge", "4/3/1/1/", 1015, false},
    {"grouptaxbridge", "4/3/1/1/", 1015, false},
    {"consumptiontaxbridge", "0/4/3/1/1/1/", 1008, false},
    {"incometaxassetbridge", "0/0/1/", 1014, false},
    {"incometaxbridge", "0/0/1/", 1016, true},
    {"statementoverviewbridge", "3/0/0/", 1008, false},
    {"statementdetailbridge", "1/3/", 1015, false},
    {"assetexportbridge", "", 1007, true},
};

// The transcript shows the field at the dialog's start holding `text`.
e2e::AfterRun FieldShows(int field, const std::string& text)
{
    const std::string wanted = "edit " + std::to_string(field) + " \"" + text + "\"";
    return [wanted](const e2e::CaseFolder& world) {
        for (const std::string& line : e2e::Lines(testsupport::ReadFileBytes(world.Transcript()))) {
            const std::string shown = line.substr(std::min(line.find_first_not_of(' '), line.size()));
            if (shown == wanted || shown.starts_with(wanted + " ")) return e2e::Failures{};
        }
        return e2e::Failures{"the transcript shows no " + wanted};
    };
}

}  // namespace

TEST(RememberedPath, AnEmptyPathOffersWhatEachComponentsRuleSays)
{
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    for (const e2e::Component& component : e2e::kComponents) {
        SCOPED_TRACE(component.program);
        const Row* row = nullptr;
        for (const Row& candidate : kRows)
            if (std::string(candidate.program) == component.program) row = &candidate;
        ASSERT_NE(row, nullptr);
        const bool overview = std::string(component.program) == "statementoverviewbridge";

        testsupport::TempFolder folder;
        Place(folder / "case.txt", std::string("program ") + component.program + "\ndata " +
                                       (places.cases / component.books).string() + "\n" +
                                       component.caseLines + "env LEDGORA_OUTPUT=D:\\exports\\\n");
        Place(folder / "script.txt",
              overview ? "dialog sheet\nkey Esc\nanswer no\n" : "dialog 130\nkey Esc\n");
        Place(folder / "expect.txt", "exit 1\n");
        const std::string settings =
            std::string(component.settingsHead) + row->values +
            (overview ? testsupport::U8(u8"\n[終了]\n[P2/P3]\n[終了]\n") : std::string("\n"));
        Place(folder / "before" / "settings" / component.settingsFile, settings);
        Place(folder / "expected" / "settings" / component.settingsFile, settings);

        const std::string offered =
            row->offersEmpty ? std::string() : std::string("D:\\exports\\*") + component.extension;
        e2e::CaseOutcome outcome = e2e::RunCase(e2e::ReadCase(folder.path()), places.programs, places.peer,
                                                "scripted", FieldShows(row->pathField, offered));
        EXPECT_TRUE(outcome.failures.empty()) << e2e::FailureReport(outcome);
    }
}

}  // namespace remembered_path_test
