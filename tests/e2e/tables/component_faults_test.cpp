// Every component through its real program, as a filing program starts it
// (the fixed-asset export as a user does), in a world that fails it: the
// management database damaged or held by another writer, its data set held
// by another writer, and output paths at and past the longest that fits.
// Each run must say why, tell its caller the end, and keep the old file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "run_case.h"
#include "table_places.h"

namespace component_faults_test {

namespace {

namespace fs = std::filesystem;
using testsupport::U8;

// How each program is started and what a run that exports leaves.
struct Component {
    const char* program;
    const char8_t* caption;
    const char* books;   // a description of the end-to-end cases
    const char* dataId;  // names its data set's store, data/ds-<id>.sqlite
    int functionId;      // 0: started by the user, not by a filing program
    const char* extension;
    const char* settingsFile;  // written by a run that exports
    const char* caseLines;     // more lines of case.txt
    // The files written beside the output file, in its folder.
    std::vector<const char*> besideFiles;
};

const Component kComponents[] = {
    {"corptaxbridge",
     u8"決算書",
     "corptax/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     3,
     ".xml",
     "corptaxbridge.env",
     "",
     {}},
    {"grouptaxbridge",
     u8"決算書",
     "corptax/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     3,
     ".xml",
     "grouptaxbridge.env",
     "",
     {}},
    {"consumptiontaxbridge",
     u8"消費税",
     "consumptiontax/run_data.txt",
     "5359333500000000000000000000a010",
     6,
     ".xml",
     "consumptiontaxbridge.env",
     "",
     {}},
    {"incometaxassetbridge",
     u8"所得税(減価償却)",
     "incometaxasset/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     2,
     ".xml",
     "incometaxassetbridge.env",
     "",
     {}},
    {"incometaxbridge",
     u8"所得税",
     "incometax/road_data.txt",
     "00aa11bb22cc33dd44ee55ff66778899",
     1,
     ".xml",
     "incometaxbridge.env",
     "",
     {}},
    {"statementoverviewbridge",
     u8"事業概況書",
     "statementoverview/content_data.txt",
     "00112233445566778899aabbccddeeff",
     2,
     ".xml",
     "UG30_G_demo_1_0x00112233445566778899aabbccddeeff.env",
     "beside statementoverviewbridge*.dat sample\n",
     {}},
    {"statementdetailbridge",
     u8"科目内訳書",
     "statementdetail/road_data.txt",
     "0123456789abcdef0123456789abcdef",
     5,
     ".xml",
     "statementdetailbridge.env",
     "",
     {}},
    {"assetexportbridge",
     u8"減価償却",
     "fixedasset/run_data.txt",
     "0123456789abcdef0123456789abcdef",
     0,
     ".csv",
     "assetexportbridge.env",
     "",
     {"syurui.SSC"}},
};

void PrintTo(const Component& component, std::ostream* out)
{
    *out << component.program;
}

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

// A file of the case folder, its folders made.
void Place(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    testsupport::WriteFileBytes(file, bytes);
    ASSERT_TRUE(fs::exists(file)) << file;
}

class ComponentFaults : public ::testing::TestWithParam<Component> {
protected:
    const Component& component = GetParam();
    const e2e::TablePlaces places = e2e::ReadTablePlaces();

    bool Alone() const { return component.functionId == 0; }

    // The conditions executed as they stand; the fixed-asset export is given
    // its path and may replace the old file.
    std::string Script(const std::string& path) const
    {
        if (std::string(component.program) == "statementoverviewbridge") return "dialog sheet\nkey F12\n";
        if (!Alone()) return "dialog 130\nkey F12\n";
        return "dialog 130\nset 1007 " + path + "\nkey F12\n" + U8(u8"answer yes 同名のファイル\n");
    }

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

    // Makes the case folder, runs it and reports what failed.
    void Expect(const std::string& path, const std::vector<std::string>& faultLines, int status,
                const std::vector<std::string>& seen, bool writes)
    {
        testsupport::TempFolder folder;
        std::string caseText = std::string("program ") + component.program + "\ndata " +
                               (places.cases / component.books).string() + "\n" + component.caseLines;
        if (!Alone())
            caseText += "peer --fid " + std::to_string(component.functionId) + " --path " + path + "\n";
        for (const std::string& line : faultLines) caseText += line + "\n";
        Place(folder / "case.txt", caseText);
        Place(folder / "script.txt", Script(path));

        std::string expect = "exit " + std::to_string(Alone() ? status : 0) + "\n";
        if (!Alone())
            for (const std::string& line : PeerLines(status)) expect += "peer " + line + "\n";
        for (const std::string& line : seen) expect += "seen " + line + "\n";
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
            Place(expected / "settings" / (std::string(component.settingsFile) + ".head"), "");
        } else {
            Place(expected / "drive" / output, kOld);
        }

        e2e::CaseOutcome outcome = e2e::RunCase(e2e::ReadCase(folder.path()), places.programs, places.peer);
        if (outcome.skipped) GTEST_SKIP() << outcome.skipReason;
        std::string failures;
        for (const std::string& failure : outcome.failures) failures += failure + "\n";
        EXPECT_TRUE(outcome.failures.empty()) << failures << "--- program output\n"
                                              << outcome.run.output << "--- program errors\n"
                                              << outcome.run.errors << "--- transcript\n"
                                              << outcome.transcript;
    }
};

constexpr char8_t kManagementUnreadable[] =
    u8"会計データの管理情報を読み込めません。<LF>"
    u8"管理データベースが壊れているか、他のプログラムが使用中です。<LF><LF>"
    u8"アプリケーションを終了します。";

TEST_P(ComponentFaults, AManagementDatabaseThatCannotBeReadIsToldToTheUserAndTheCaller)
{
    for (const char* fault : {"damage data/mgmt.sqlite empty", "damage data/mgmt.sqlite half",
                              "damage data/mgmt.sqlite noise", "lock data/mgmt.sqlite"}) {
        SCOPED_TRACE(fault);
        Expect(ShortPath(component), {fault}, 2, {Message("warning", U8(kManagementUnreadable))}, false);
    }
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

std::string Named(const ::testing::TestParamInfo<Component>& info)
{
    return info.param.program;
}

INSTANTIATE_TEST_SUITE_P(EveryComponent, ComponentFaults, ::testing::ValuesIn(kComponents), Named);

}  // namespace

}  // namespace component_faults_test
