// Every component through its real program, as a filing program starts it
// (the fixed-asset export as a user does), and the main program without
// books, in a world that fails it: the
// management database damaged or held by another writer, its selection
// unreadable, its data set held by another writer, output paths at and past the longest that fits, and no
// books at all; and the components that walk the accounts, with the tables
// of the accounts damaged. Each run must say why, tell its caller the end, and keep the
// old file. Beside them, the run that writes: it remembers its conditions in
// the component's own settings file, under the user's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "run_case.h"
#include "table_components.h"
#include "table_places.h"

namespace component_faults_test {

namespace {

namespace fs = std::filesystem;
using e2e::Place;
using testsupport::U8;

using e2e::Component;

// Well-formed, as every .xml file left on drive D: must be.
constexpr char kOld[] = "<old/>\n";

// The output folder: D:\ and 100 bytes, 104 bytes with its backslash; the
// fixed-asset export's error log (27 bytes) fits beside any name there.
const std::string kFolder = std::string(100, 'f');

// An output path of `length` bytes in that folder (from 109 bytes).
std::string OutputPath(const Component& component, size_t length)
{
    size_t name = length - 3 - kFolder.size() - 1;
    return "D:\\" + kFolder + "\\" + std::string(name - 4, 'k') + component.extension;
}

std::string ShortPath(const Component& component)
{
    return std::string("D:\\out") + component.extension;
}

class ComponentFaults : public ::testing::TestWithParam<Component> {
protected:
    const Component& component = GetParam();
    const e2e::TablePlaces places = e2e::ReadTablePlaces();

    bool Alone() const { return component.Alone(); }

    // The peer's report of a run that ended with `status`.
    std::vector<std::string> PeerLines(int status) const
    {
        std::string fid = std::to_string(component.functionId);
        return {"disabled", "foreground",
                "enabled",  "message 1025 " + fid + " " + std::to_string(status),
                "enabled",  "exit " + std::to_string(status)};
    }

    std::string Message(const char* icon, const std::string& text) const
    {
        return "message \"" + U8(component.caption) + "\" " + icon + " ok \"" + text +
               "\" -> ok (unanswered)";
    }

    // The conditions remembered: the settings folder holds the component's
    // file alone, beginning with the user's line (the overview's file is the
    // user's own).
    void RememberedHere(const fs::path& expected) const
    {
        Place(expected / "settings" / (std::string(component.settingsFile) + ".head"),
              component.settingsHead);
    }

    // Makes the case folder, runs it and reports what failed. `moreExpect`:
    // more lines of expect.txt; `caller`: a filing program starts it (for
    // the components that have one), else it runs with no arguments;
    // `conditionsSaved`: a run that fails has remembered its conditions;
    // `afterRun`: more checks in the run's world once the program has ended.
    void Expect(const std::string& path, const std::vector<std::string>& faultLines, int status,
                const std::vector<std::string>& seen, bool writes,
                const std::vector<std::string>& moreExpect = {}, bool caller = true,
                bool conditionsSaved = false, const e2e::AfterRun& afterRun = {})
    {
        testsupport::TempFolder folder;
        std::string caseText = std::string("program ") + component.program + "\ndata " +
                               (places.cases / component.books).string() + "\n" + component.caseLines;
        bool peer = caller && !Alone();
        if (peer) caseText += "peer --fid " + std::to_string(component.functionId) + " --path " + path + "\n";
        for (const std::string& line : faultLines) caseText += line + "\n";
        Place(folder / "case.txt", caseText);
        Place(folder / "script.txt", e2e::ConditionsScript(component, path));

        std::string expect = "exit " + std::to_string(peer ? 0 : status) + "\n";
        if (peer)
            for (const std::string& line : PeerLines(status)) expect += "peer " + line + "\n";
        for (const std::string& line : seen) expect += "seen " + line + "\n";
        for (const std::string& line : moreExpect) expect += line + "\n";
        // A failed run shows no word of success (a cancel says so with the
        // information icon).
        if (status == 2) expect += "absent information\n";
        Place(folder / "expect.txt", expect);

        // The old file stands at the path; a run that writes replaces it
        // (the import file begins as every one does), one that fails keeps it.
        // Below drive D:, as the runner places and compares its files.
        fs::path output = e2e::OnDrive(fs::path(), path);
        Place(folder.path() / "before" / "drive" / output, kOld);
        fs::path expected = folder.path() / "expected";
        if (writes) {
            std::string head = std::string(component.extension) == ".xml"
                                   ? "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n"
                                   : U8(u8"バージョン=");
            Place(expected / "drive" / (output.string() + ".head"), head);
            for (const char* beside : component.besideFiles)
                Place(expected / "drive" / output.parent_path() / (std::string(beside) + ".head"), "");
            RememberedHere(expected);
        } else {
            Place(expected / "drive" / output, kOld);
            if (conditionsSaved) RememberedHere(expected);
        }

        e2e::CaseOutcome outcome =
            e2e::RunCase(e2e::ReadCase(folder.path()), places.programs, places.peer, "scripted", afterRun);
        if (outcome.skipped) GTEST_SKIP() << outcome.skipReason;
        EXPECT_TRUE(outcome.failures.empty()) << e2e::FailureReport(outcome);
    }
};

constexpr char8_t kManagementUnreadable[] =
    u8"会計データの管理情報を読み込めません。<LF>"
    u8"管理データベースが壊れているか、他のプログラムが使用中です。<LF><LF>"
    u8"アプリケーションを終了します。";

// The baseline of the faults: a run that writes its file remembers its
// conditions in the one file its component names, under the user's key.
TEST_P(ComponentFaults, ARunRemembersItsConditionsInItsOwnFileUnderTheUsersKey)
{
    Expect(ShortPath(component), {}, 0, {}, true);
}

TEST_P(ComponentFaults, AManagementDatabaseThatCannotBeReadIsToldToTheUserAndTheCaller)
{
    for (const char* fault : {"damage data/mgmt.sqlite empty", "damage data/mgmt.sqlite half",
                              "damage data/mgmt.sqlite noise", "lock data/mgmt.sqlite"}) {
        SCOPED_TRACE(fault);
        Expect(ShortPath(component), {fault}, 2, {Message("warning", U8(kManagementUnreadable))}, false);
    }
}

// The store opens and names the user, but the user's selection cannot be
// read: that is a store that cannot be read, not a user who chose nothing.
TEST_P(ComponentFaults, ASelectionThatCannotBeReadIsNotTakenForNoSelection)
{
    Expect(ShortPath(component), {"damage data/mgmt.sqlite table selection"}, 2,
           {Message("warning", U8(kManagementUnreadable))}, false,
           {U8(u8"absent 連携するデータが選択されていません")});
}

TEST_P(ComponentFaults, ADataSetHeldByAnotherWriterFailsTheRunAndKeepsTheOldFile)
{
    std::string store = std::string("data/ds-") + component.dataId + ".sqlite";
    Expect(ShortPath(component), {"lock " + store}, 2, {}, false);
}

TEST_P(ComponentFaults, AnOutputPathIsWrittenUpTo259BytesAndRefusedWholePastThem)
{
    for (size_t length : {259u, 260u, 300u}) {
        SCOPED_TRACE(length);
        std::string path = OutputPath(component, length);
        if (length == 259) {
            Expect(path, {}, 0, {}, true);
        } else if (Alone()) {
            // A typed path is asked for again; the user gives up.
            Expect(path, {}, 1,
                   {Message("warning",
                            U8(u8"データの出力先が長すぎます。<LF><LF>出力先を再入力してください。"))},
                   false);
        } else {
            Expect(path, {}, 2,
                   {Message("warning",
                            U8(u8"データの出力先が長すぎます。<LF><LF>アプリケーションを終了します。"))},
                   false);
        }
    }
}

// A folder as the programs see it: on drive Z:, with its final backslash.
std::string WindowsFolder(const fs::path& folder)
{
    std::string windows = "Z:" + folder.string() + "/";
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

// What a run without books says: its own name, the folder it looked in (as
// the program sees it, with its final backslash) and how books are made.
// The line that makes the demo books, as a program in `programFolder` prints
// it: the tool and the description by the paths where they stand beside it.
std::string DemoBooksLine(const fs::path& programFolder)
{
    const std::string program = programFolder.string();
    return program + "/ledgora-demodata " + program + "/npo_demo.txt ~/ledgora-data";
}

std::string NoBooksText(const Component& component, const fs::path& dataFolder, const fs::path& programFolder)
{
    return U8(u8"会計データが見つかりません。<LF>「") + component.program +
           U8(u8"」は次のフォルダーで会計データを探しました。<LF>") + WindowsFolder(dataFolder) +
           U8(u8"<LF><LF>会計データのフォルダーを環境変数 LEDGORA_DATA で指定してください。<LF>"
              u8"デモの会計データは ledgora-demodata で作れます。<LF>例: ") +
           DemoBooksLine(programFolder) + U8(u8"<LF><LF>アプリケーションを終了します。");
}

// The line to make the demo books as the transcript shows it, copied and
// typed into a shell in `elsewhere` with `home` as the home directory: it
// must make the books in ~/ledgora-data.
e2e::Failures RunThePrintedLine(const std::string& transcript, const fs::path& home,
                                const fs::path& elsewhere)
{
    e2e::Failures failures;
    const std::string mark = U8(u8"例: ");
    size_t from = transcript.find(mark);
    size_t to = from == std::string::npos ? from : transcript.find("<LF>", from);
    if (to == std::string::npos) {
        failures.push_back("no line to make the demo books in the transcript");
        return failures;
    }
    from += mark.size();
    e2e::RunResult typed = e2e::RunProgram({"/bin/sh", "-c", transcript.substr(from, to - from)},
                                           {"HOME=" + home.string()}, elsewhere, 120);
    if (typed.exitStatus != 0)
        failures.push_back("the printed line ended with " + typed.description + ":\n" + typed.errors);
    if (!fs::exists(home / "ledgora-data" / "mgmt.sqlite"))
        failures.push_back("the printed line made no books in ~/ledgora-data");
    return failures;
}

// The names in a folder and below it; empty when there is no such folder.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        names.push_back(fs::relative(it->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A newcomer's first runs: the data folder (LEDGORA_DATA) names a folder that
// is not there or an empty one, or is not set, so that the home directory's
// is used; the settings folder is the home directory's too. The run must say
// what it looked for and how to make the demo books, end as failed (to the
// caller, else by its exit status), and leave the home directory and the
// empty folder as they were. The line it prints, typed into a shell in
// another folder, makes the demo books (tried once a component).
TEST_P(ComponentFaults, NoBooksAreToldByNameAndFolderAndNothingIsCreated)
{
    struct Situation {
        const char* name;
        bool emptyFolder;  // else no folder at all
        bool unset;        // LEDGORA_DATA not set: the home directory's folder
        bool caller;       // started by a filing program, else with no arguments
    };
    const Situation situations[] = {
        {"no data folder", false, false, true},
        {"an empty data folder", true, false, true},
        {"LEDGORA_DATA not set", false, true, true},
        {"no arguments", false, true, false},
    };
    for (const Situation& situation : situations) {
        if (!situation.caller && Alone()) continue;
        SCOPED_TRACE(situation.name);
        testsupport::TempFolder home, elsewhere;
        testsupport::ScopedEnv homeVariable("HOME", home.path().string());
        fs::path data =
            situation.unset ? home.path() / ".local" / "share" / "ledgora" : elsewhere.path() / "books";
        if (situation.emptyFolder) fs::create_directory(data);
        std::string program = component.program;
        const bool tryTheLine = &situation == &situations[0];
        std::vector<std::string> homeAtTheEnd, dataAtTheEnd;
        auto checkTheMessage = [&](const e2e::CaseFolder& world) {
            homeAtTheEnd = Listing(home.path());
            dataAtTheEnd = Listing(data);
            e2e::Failures failures;
            const std::string transcript = e2e::ReadAll(world.Transcript());
            const std::string message =
                Message("warning", NoBooksText(component, data, world.ProgramFolder()));
            if (transcript.find(message + "\n") == std::string::npos)
                failures.push_back("the transcript lacks the line\n  " + message);
            if (tryTheLine)
                for (std::string& failure : RunThePrintedLine(transcript, home.path(), elsewhere.path()))
                    failures.push_back(std::move(failure));
            return failures;
        };
        Expect(ShortPath(component),
               {"env LEDGORA_DATA=" + (situation.unset ? std::string() : data.string()),
                "env LEDGORA_SETTINGS=", "beside ledgora-demodata sample", "beside npo_demo.txt sample"},
               2, {}, false,
               {"stderr " + program + ": no books in " + data.string() + " (no mgmt.sqlite there)"},
               situation.caller, false, checkTheMessage);
        EXPECT_EQ(homeAtTheEnd, std::vector<std::string>()) << "nothing is made in the home directory";
        EXPECT_EQ(fs::is_directory(data), situation.emptyFolder);
        EXPECT_EQ(dataAtTheEnd, std::vector<std::string>()) << "the data folder stays as it was";
    }
}

// The main program started without books: on an empty data folder, and with
// no data folder at all in a home directory without one. It says so (naming
// the folder and the line that makes the demo books), ends as failed before
// its login, and writes nothing: not its work folders, environment files or
// log into the data folder, and nothing into the home directory. The line,
// copied from the message as the user reads it and typed into a shell in
// another folder, makes the demo books: the tool and the description stand
// beside the program, as the build puts them beside the programs.
TEST(MainProgramWithoutBooks, SaysSoEndsAsFailedAndLeavesTheFoldersAsTheyWere)
{
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    for (bool emptyFolder : {true, false}) {
        SCOPED_TRACE(emptyFolder ? "an empty data folder" : "no data folder");
        testsupport::TempFolder home, elsewhere, folder;
        testsupport::ScopedEnv homeVariable("HOME", home.path().string());
        fs::path data =
            emptyFolder ? elsewhere.path() / "books" : home.path() / ".local" / "share" / "ledgora";
        if (emptyFolder) fs::create_directory(data);
        std::string dataLine = "env LEDGORA_DATA=" + (emptyFolder ? data.string() : std::string());
        Place(folder / "case.txt", "program ledgora\ndata " +
                                       (places.cases / "../../platform/demodata/demo/npo_demo.txt").string() +
                                       "\n" + dataLine +
                                       "\nenv LEDGORA_SETTINGS=\n"
                                       "beside ledgora-demodata sample\nbeside npo_demo.txt sample\n");
        Place(folder / "script.txt", U8(u8"answer ok 会計データ\n"));
        Place(folder / "expect.txt", U8(u8"exit 1\nabsent 10043\nabsent splash\nabsent frame\n"));

        std::vector<std::string> homeAtTheEnd, dataAtTheEnd;
        auto runTheLine = [&](const e2e::CaseFolder& world) {
            homeAtTheEnd = Listing(home.path());
            dataAtTheEnd = Listing(data);
            const std::string line = DemoBooksLine(world.ProgramFolder());
            const std::string message =
                U8(u8"message \"ルネカ２５ MAX\" error ok \"次のフォルダーに会計データがありません。<LF>") +
                WindowsFolder(data) +
                U8(u8"<LF>会計データのフォルダーを環境変数 LEDGORA_DATA で指定してください。<LF>"
                   u8"デモの会計データは ledgora-demodata で作れます。<LF>例: ") +
                line + U8(u8"<LF>プログラムを終了します。<LF><LF>(メッセージ番号: 10837)\" -> ok (step 1)");
            e2e::Failures failures;
            std::string transcript = e2e::ReadAll(world.Transcript());
            if (transcript.find(message + "\n") == std::string::npos)
                failures.push_back("the transcript lacks the line\n  " + message);
            for (std::string& failure : RunThePrintedLine(transcript, home.path(), elsewhere.path()))
                failures.push_back(std::move(failure));
            return failures;
        };

        e2e::CaseOutcome outcome =
            e2e::RunCase(e2e::ReadCase(folder.path()), places.programs, places.peer, "scripted", runTheLine);
        EXPECT_TRUE(outcome.failures.empty()) << e2e::FailureReport(outcome);
        EXPECT_EQ(homeAtTheEnd, std::vector<std::string>()) << "nothing is made in the home directory";
        EXPECT_EQ(fs::is_directory(data), emptyFolder);
        EXPECT_EQ(dataAtTheEnd, std::vector<std::string>()) << "the data folder stays as it was";
    }
}

std::string Named(const ::testing::TestParamInfo<Component>& info)
{
    return info.param.program;
}

INSTANTIATE_TEST_SUITE_P(EveryComponent, ComponentFaults, ::testing::ValuesIn(e2e::kComponents), Named);

// The components that walk the account set and the account sums.
std::vector<Component> AccountWalkers()
{
    std::vector<Component> walkers;
    for (const Component& component : e2e::kComponents) {
        const std::string program = component.program;
        if (program == "corptaxbridge" || program == "grouptaxbridge" || program == "consumptiontaxbridge" ||
            program == "statementoverviewbridge" || program == "statementdetailbridge")
            walkers.push_back(component);
    }
    return walkers;
}

class AccountReadFaults : public ComponentFaults {};

// The data set's store opens and its other tables read, but one table of the
// accounts is damaged: the accounts' own, which every walk of the account set
// reads (and the preparation of the account sums too), or the summary
// accounts' members, which only the preparation of the account sums reads
// (MoveReady). Neither is an account set or a list of sums without them: the
// run fails, tells its caller and keeps the old file.
TEST_P(AccountReadFaults, AccountsOrAccountSumsThatCannotBeReadFailTheRun)
{
    const std::string store = std::string("data/ds-") + component.dataId + ".sqlite";
    // The overview's sheet remembers the conditions it was executed with
    // before the sums are read: they were chosen whole.
    const bool sheetSaves = std::string(component.program) == "statementoverviewbridge";
    for (const char* table : {"account", "summary_member"}) {
        SCOPED_TRACE(table);
        const bool beforeTheSums = std::string(table) == "account";
        Expect(ShortPath(component), {"damage " + store + " table " + table}, 2, {}, false,
               {"stderr database disk image is malformed"}, true, sheetSaves && !beforeTheSums);
    }
}

INSTANTIATE_TEST_SUITE_P(ComponentsWalkingTheAccounts, AccountReadFaults,
                         ::testing::ValuesIn(AccountWalkers()), Named);

}  // namespace

}  // namespace component_faults_test
