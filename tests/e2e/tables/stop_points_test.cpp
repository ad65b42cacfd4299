// A stop signal sent to the corporation-tax program at several points of a
// run that writes a large file (the general ledger of generated books), as a
// filing program or a session's end sends it. Wherever it lands, a stop heard
// before the file was published ends the run as a stop: status 2, no file of
// this run, no temporary file, no success message; a run that ends with
// status 0 has published its whole file, and a stop it heard came after.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "link_world.h"
#include "run_process.h"
#include "table_places.h"

namespace stop_points_test {

namespace {

namespace fs = std::filesystem;
using testsupport::U8;

constexpr char kOld[] = "<old/>\r\n";

struct Point {
    const char* name;
    // The signal goes once a transcript line holds this text, or, when it is
    // null, once the run's temporary file stands on drive D:.
    const char8_t* seen;
    bool afterPublishing;
};

const Point kPoints[] = {
    {"the conditions are shown", u8"dialog 130 \"決算書 - 集計条件\" opened", false},
    {"the progress window opens", u8"dialog 131 \"集計中\" opened", false},
    {"the file is being written", nullptr, false},
    {"the success is shown", u8"information ok \"決算書情報の出力が終了しました。", true},
};

bool HoldsTemporaryFile(const fs::path& drive)
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(drive, ignored))
        if (entry.path().filename().string().starts_with("~ledgora-")) return true;
    return false;
}

void PrintTo(const Point& point, std::ostream* out)
{
    *out << point.name;
}

class StopPoints : public ::testing::TestWithParam<Point> {};

TEST_P(StopPoints, AStopHeardBeforeTheFileIsPublishedEndsTheRunAsAStop)
{
    const Point& point = GetParam();
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    testsupport::TempFolder folder;
    // Every month, the general ledger on.
    testsupport::WriteFileBytes(folder / "script.txt",
                                "dialog 130\nset 1016 4\nset 1000 3\ncheck 1021\nkey F12\n");
    e2e::CaseDefinition definition;
    definition.folder = folder.path();
    definition.program = "corptaxbridge";
    definition.generated = e2e::GeneratedBooks{30000, 200, 11};
    definition.peerOptions = std::vector<std::string>{"--fid", "3", "--path", "D:\\books.xml"};
    definition.beside = {{"KerumiDef.ini", e2e::Provided::Sample, 0},
                         {"SUPPORT.INF", e2e::Provided::Sample, 0}};
    e2e::CaseFolder world(definition, places.programs);
    testsupport::WriteFileBytes(world.Drive() / "books.xml", kOld);
    e2e::UseRuntimeFolder(world.Root() / "runtime");

    bool sent = false;
    e2e::WhileRunning watch = [&](pid_t peer) {
        if (sent) return;
        bool now = point.seen != nullptr
                       ? e2e::ReadAll(world.Transcript()).find(U8(point.seen)) != std::string::npos
                       : HoldsTemporaryFile(world.Drive());
        if (!now) return;
        pid_t program = e2e::ChildProcess(peer);
        if (program > 0) sent = ::kill(program, SIGTERM) == 0;
    };
    std::vector<std::string> command = {places.peer};
    command.insert(command.end(), definition.peerOptions->begin(), definition.peerOptions->end());
    command.push_back(world.Program().string());
    std::vector<std::string> environment = world.Environment();
    environment.push_back("LEDGORA_UI=scripted");
    e2e::RunResult run = e2e::RunProgram(command, environment, world.Root(), 300, watch);
    SCOPED_TRACE(run.output + run.errors);

    const std::string transcript = e2e::ReadAll(world.Transcript());
    const std::string file = e2e::ReadAll(world.Drive() / "books.xml");
    const bool heardBefore = run.errors.find("asked to stop (signal 15)\n") != std::string::npos;
    ASSERT_EQ(run.exitStatus, 0) << "the peer received the completion";
    EXPECT_FALSE(HoldsTemporaryFile(world.Drive()));
    const bool stopped = run.output.find("message 1025 3 2") != std::string::npos;
    if (stopped) {
        EXPECT_TRUE(heardBefore);
        EXPECT_EQ(file, kOld) << "the old file stays";
        EXPECT_EQ(transcript.find(U8(u8"決算書情報の出力が終了しました")), std::string::npos);
    } else {
        ASSERT_NE(run.output.find("message 1025 3 0"), std::string::npos);
        EXPECT_FALSE(heardBefore) << "status 0 never follows a stop heard before the file was published";
        EXPECT_TRUE(file.starts_with("<?xml") && file.ends_with("</REPORT>\r\n")) << "the whole file";
    }
    // A stop sent while the file is still being written is heard in time; one
    // sent once the success is shown finds the file published (and may come
    // too late to be heard at all).
    if (point.seen == nullptr) {
        EXPECT_TRUE(stopped);
    }
    if (point.afterPublishing) {
        EXPECT_FALSE(stopped);
    }
}

std::string Named(const ::testing::TestParamInfo<Point>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(*c - 'a' + 'A') : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, StopPoints, ::testing::ValuesIn(kPoints), Named);

}  // namespace

}  // namespace stop_points_test
