// The shared road of the link components: the opening as a row decides it,
// the selected data set, a cancelled link, a failure while a stop is asked
// for, the frame around the road and the rule of the conditions dialog's
// answer; the exit status is the completion status.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <demodata/builder.h>
#include <ledgerheart/store_access.h>
#include <linkframework/indicator.h>
#include <linkframework/link_run.h>
#include <mfc/resources.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <testsupport/temp_env.h>
#include <win32/module.h>
#include <win32/path.h>

#include <testsupport/script_host.h>
#include "progress_template.h"
#include "test_files.h"
#include "test_folder.h"

namespace link_run_test {
namespace {

// The protected steps, for the tests to take one by one.
class Probe : public ClLinkApp {
public:
    using ClLinkApp::ClLinkApp;
    using ClLinkApp::CloseProgress;
    using ClLinkApp::ConditionsExecuted;
    using ClLinkApp::Connect;
    using ClLinkApp::FailRun;
    using ClLinkApp::LinkToSystem;
    using ClLinkApp::OpenProgress;
    using ClLinkApp::OpenRoad;
    using ClLinkApp::ReadSelectedDataSet;

    // The road of a test: what `road` does, or the end of the opening.
    std::function<BOOL()> road = [] { return FALSE; };

private:
    BOOL RunRoad() override { return road(); }
};

class LinkRun : public ::testing::Test {
protected:
    void Build(const char8_t* selection)
    {
        std::string description = "user ann\nsession ann\n" + testsupport::U8(selection) +
                                  testsupport::U8(
                                      u8"\ndataset 1 \"一\"\nfiscal-year 2024-04-01 2025-03-31\n"
                                      u8"dataset 2 \"二\"\nfiscal-year 2024-04-01 2025-03-31\n");
        ASSERT_EQ(demodata::BuildFromText(description, "road", env.data()), "");
    }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    testsupport::LedgoraEnv env;
    ui::ScriptedHost host{{}, ""};
    ui::ScopedHost use{host};
    linktest::ScopedCurrentFolder here{linktest::WinPath(env.tmp())};
};

TEST_F(LinkRun, ReadsTheDataSetOfTheSecondSelectedNumber)
{
    Build(u8"select ann dataset=2");
    Probe app(kStatementDetailBridge);
    StDATAINFO record;
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(app.ReadSelectedDataSet(record), ClLinkApp::Selected::Found);
    EXPECT_EQ(record.dataNo, 2);
    EXPECT_STREQ(record.name, "二");
    EXPECT_NE(app.dataSet, nullptr) << "the list is fetched once and kept";

    layer::CloseLedgerStores();
    ClDataMgr::Release();
    Build(u8"select ann");
    Probe none(kStatementDetailBridge);
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(none.ReadSelectedDataSet(record), ClLinkApp::Selected::None);
    StDATAINFO zero{};
    EXPECT_EQ(std::memcmp(&record, &zero, sizeof zero), 0) << "no data set: zeros";
    EXPECT_TRUE(host.Lines().empty()) << "and nothing to say";
}

TEST_F(LinkRun, AListOfDataSetsThatCannotBeReadFailsTheRun)
{
    // The management database is replaced by bytes that are no database
    // once the program has opened it: its next read fails.
    Build(u8"select ann dataset=2");
    Probe app(kStatementDetailBridge);
    StDATAINFO record;
    ASSERT_EQ(app.ReadSelectedDataSet(record), ClLinkApp::Selected::Found);
    std::filesystem::path management = layer::ManagementDatabase();
    testsupport::WriteFileBytes(env.tmp() / "noise", std::string(4096, '\x5A'));
    std::filesystem::rename(env.tmp() / "noise", management);
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(app.ReadSelectedDataSet(record), ClLinkApp::Selected::Unreadable);
    StDATAINFO zero{};
    EXPECT_EQ(std::memcmp(&record, &zero, sizeof zero), 0);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"会計データの管理情報を読み込めません。").size(), 1u);
    EXPECT_EQ(app.completionStatus, 2);
}

TEST_F(LinkRun, TheRowDecidesWhetherTheCommandLineNamesACaller)
{
    // Beside this test program lies no KerumiDef.ini: the opening reads the
    // command line (when the row reads one), enters the program's folder and
    // ends at the compatibility check, with the row's caption.
    char module[MAX_PATH + 1] = {};
    GetModuleFileNameA(HMODULE(), module, MAX_PATH);
    Build(u8"select ann dataset=1");
    const struct {
        const char* label;
        const StComponentRow& row;
        BOOL caller;
        int16_t functionId;
        const char8_t* caption;
    } cases[] = {
        {"a component a filing program starts", kIncomeTaxBridge, TRUE, 7, u8"message \"所得税\" warning"},
        {"the component only a user starts", kAssetExportBridge, FALSE, 0, u8"message \"減価償却\" warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Probe app(c.row);
        char line[] = "12345,1025,7,D:\\out.xml";
        app.m_lpCmdLine = line;
        EXPECT_FALSE(app.OpenRoad());
        EXPECT_EQ(app.commandLine.startedByCaller, c.caller);
        EXPECT_EQ(app.commandLine.functionId, c.functionId);
        EXPECT_EQ(app.completionStatus, 2);
        EXPECT_EQ(testsupport::LinesHolding(host, c.caption).size(), 1u);
        EXPECT_EQ(app.ExitInstance(), 2);
    }
    std::string folder = layer::CurrentDirectory();
    EXPECT_EQ(std::string(module).rfind(folder, 0), 0u) << folder << " is the program's folder";
}

TEST_F(LinkRun, ACancelledLinkEndsTheRunWithStatusOne)
{
    Build(u8"select ann dataset=1");
    testsupport::ScopedEnv cancel("LEDGORA_LINK_CANCEL", "1");
    Probe app(kConsumptionTaxBridge);
    ASSERT_TRUE(app.Connect());
    EXPECT_FALSE(app.LinkToSystem());
    EXPECT_EQ(app.completionStatus, 1);
    EXPECT_EQ(app.ExitInstance(), 1) << "the exit status is the completion status";
}

TEST_F(LinkRun, AFailureAsksNobodyOnceAStopWasAskedFor)
{
    Probe app(kStatementOverviewBridge);
    app.FailRun(HWND());
    EXPECT_EQ(testsupport::LinesHolding(
                  host, u8"message \"事業概況書\" warning ok \"XMLファイルの出力に失敗しました。")
                  .size(),
              1u);
    EXPECT_EQ(app.completionStatus, 2);

    layer::CatchStopSignals();
    raise(SIGTERM);
    Probe stopped(kStatementOverviewBridge);
    stopped.FailRun(HWND());
    layer::ClearStopRequest();
    EXPECT_EQ(testsupport::LinesHolding(host, u8"XMLファイルの出力に失敗しました。").size(), 1u)
        << "no second message";
    EXPECT_EQ(stopped.completionStatus, 2);
}

TEST_F(LinkRun, TheProgressWindowOpensOrTheRunFails)
{
    Probe app(kStatementDetailBridge);
    ClIndicator missing(kStatementDetailProgress);
    EXPECT_FALSE(app.OpenProgress(missing)) << "no template";
    EXPECT_EQ(app.completionStatus, 2);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"XMLファイルの出力に失敗しました。").size(), 1u);

    layer::ResourceRegistration resources({}, linktest::kProgressDialogs);
    Probe shown(kStatementDetailBridge);
    ClIndicator progress(kStatementDetailProgress);
    ASSERT_TRUE(shown.OpenProgress(progress));
    EXPECT_EQ(shown.completionStatus, 0);
    shown.CloseProgress(progress);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"dialog 131 \"集計中\" opened modeless").size(), 1u);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"dialog 131 shown").size(), 1u);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"dialog 131 closed 1").size(), 1u);
}

TEST_F(LinkRun, TheFrameTurnsAnOverflowAnywhereInTheRoadIntoTheRowsFailure)
{
    const struct {
        const StComponentRow& row;
        const char8_t* message;
    } rows[] = {
        {kCorpTaxBridge, u8"message \"決算書\" warning ok \"XMLファイルの出力に失敗しました。"},
        {kAssetExportBridge, u8"message \"減価償却\" warning ok \"減価償却情報の出力に失敗しました。"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row.caption);
        Probe thrown(r.row);
        thrown.road = []() -> BOOL { throw -1; };
        EXPECT_FALSE(thrown.InitInstance());
        EXPECT_EQ(thrown.completionStatus, 2);
        EXPECT_EQ(testsupport::LinesHolding(host, r.message).size(), 1u);
    }

    Probe written(kCorpTaxBridge);
    written.road = [] { return TRUE; };
    EXPECT_TRUE(written.InitInstance());
    Probe ended(kCorpTaxBridge);
    ended.road = [&] {
        ended.completionStatus = 1;
        return FALSE;
    };
    EXPECT_FALSE(ended.InitInstance());
    EXPECT_EQ(ended.completionStatus, 1) << "an early end keeps its status";
    EXPECT_EQ(testsupport::Messages(host).size(), 2u) << "only the two overflows spoke";
}

TEST(LinkRunConditionsAnswer, OneRuleOverEveryRow)
{
    // Each row's execute goes on (0) and its cancel is 1; -1, a dialog that
    // could not be made, is 2; any other answer (0, the plain OK 1 and
    // Cancel 2 that a dialog mapping its own never gives, another row's
    // execute) ends without checked conditions: 1. The income-tax asset
    // dialog's own answers are OK and Cancel.
    const struct {
        const StComponentRow& row;
        int execute;
        int cancel;
        int others[4];
    } rows[] = {
        {kConsumptionTaxBridge, 1005, 1006, {0, 1, 2, 1002}},
        {kIncomeTaxAssetBridge, 1, 2, {0, 3, 1013, 1014}},
        {kCorpTaxBridge, 1002, 1003, {0, 1, 2, 1005}},
        {kGroupTaxBridge, 1002, 1003, {0, 1, 2, 2000}},
        {kStatementOverviewBridge, 2000, 2001, {0, 1, 2, 1002}},
        {kIncomeTaxBridge, 1013, 1014, {0, 1, 2, 1005}},
        {kAssetExportBridge, 1005, 1006, {0, 1, 2, 1003}},
        {kStatementDetailBridge, 1002, 1003, {0, 1, 2, 2001}},
    };
    for (const auto& r : rows) {
        std::vector<std::pair<int, int32_t>> answers = {{r.execute, 0}, {r.cancel, 1}, {-1, 2}};
        for (int other : r.others) answers.emplace_back(other, 1);
        for (const auto& [answer, status] : answers) {
            SCOPED_TRACE(testing::Message() << r.row.programLevelKey << " answered " << answer);
            EXPECT_EQ(ClLinkApp::ConditionsStatus(r.row, answer), status);
            Probe app(r.row);
            EXPECT_EQ(app.ConditionsExecuted(answer), status == 0 ? TRUE : FALSE);
            EXPECT_EQ(app.completionStatus, status);
        }
    }
}

}  // namespace
}  // namespace link_run_test
