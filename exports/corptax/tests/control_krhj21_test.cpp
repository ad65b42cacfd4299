// The run in one process: a conditions dialog that cannot be shown ends
// with status 2, a refused data set as cancelled, a refused connection
// without a word, a table of the data set that cannot be read with the
// failure and the old file kept; the exit status is the completion status.
// KerumiDef.ini lies beside this test program, as an installed filing
// program leaves it beside the component.
#include <gtest/gtest.h>

#include <signal.h>

#include <optional>

#include <demodata/builder.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <mfc/afx.h>
#include <mfc/stop_request.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <ui/scripted_host.h>

#include "control_krhj21.h"
#include "resource.h"

namespace {

class Road : public ::testing::Test {
protected:
    void Build(std::u8string_view dataSet)
    {
        std::u8string description =
            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"法人\"\n"
            u8"fiscal-year 2024-04-01 2025-03-31\n";
        testsupport::BuildBooks(env, description.append(dataSet));
    }
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    bool Saw(std::u8string_view part) const { return !testsupport::LinesHolding(host, part).empty(); }

    testsupport::LedgoraEnv env;
    ui::ScriptedHost host{{}, ""};
    ui::ScopedHost use{host};
};

TEST_F(Road, ConditionsThatCannotBeShownOrAreRefusedEndTheRun)
{
    const struct {
        const char* label;
        bool templates;
        const char8_t* dataSet;
        int32_t status;
        const char8_t* seen;
    } cases[] = {
        {"no dialog template", false, u8"companies-act 1\n", 2, u8"dialog 130 missing"},
        {"data before the Companies Act", true, u8"companies-act 0\n", 1,
         u8"会社法(H18.5施行)に対応していないため"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<layer::ResourceRegistration> resources;
        if (c.templates) resources.emplace(corptax::StringTable(), corptax::DialogTable());
        Build(c.dataSet);
        corptax::ClControlKRHJ21 app(kCorpTaxBridge);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.completionStatus, c.status);
        EXPECT_TRUE(Saw(c.seen));
        EXPECT_EQ(app.ExitInstance(), c.status) << "the exit status is the completion status";
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

TEST_F(Road, ATableOfTheDataSetThatCannotBeReadFailsTheRunAndKeepsTheOldFile)
{
    // Tax-included books with notes and a general ledger. Each case takes
    // away the table that one read of the run alone needs; the account sums
    // still read, so only that read fails.
    const struct {
        const char* label;
        const char* damage;
    } cases[] = {
        {"the tax settings, which choose the sum columns", "DROP TABLE tax_settings"},
        {"the saved notes", "DROP TABLE saved_blob"},
        {"the journal entries the ledger lines are read with",
         "PRAGMA foreign_keys = OFF; DROP TABLE journal_entry"},
    };
    layer::ResourceRegistration resources(corptax::StringTable(), corptax::DialogTable());
    testsupport::ScopedEnv drive("LEDGORA_DRIVE_D", env.tmp().string());
    const std::filesystem::path output = env.tmp() / "kessan.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Build(
            u8"companies-act 1\n"
            u8"tax filing=2 included=1\n"
            u8"account 1110 \"現金\" nature=0x80881010 side=debit\n"
            u8"account 2130 \"仮受消費税\" nature=0x80484010 side=credit kind=core\n"
            u8"account 4010 \"売上高\" nature=0x40888010 side=credit\n"
            u8"entry 2024-04-10\n"
            u8"1110 11000 / 4010 10000 tax=1000 cat=1 rate=10 \"売上\"\n"
            u8"saved kessansho 0 text=\"Note=1\\r\\n\"\n"
            u8"saved kessansho 100 text=\"InputMode=1\\r\\n\"\n");
        layer::CloseLedgerStores();
        layer::store::OpenStore(layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1)),
                                layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing)
            ->Execute(c.damage);
        testsupport::WriteFileBytes(output, "an earlier run");
        testsupport::ScriptHost script(
            u8"dialog 130\nset 1015 D:\\kessan.xml\ncheck 1021\nkey F12\nanswer yes 同名のファイル\n");

        corptax::ClControlKRHJ21 app(kCorpTaxBridge);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), 2);
        EXPECT_EQ(script.LinesHolding(u8"XMLファイルの出力に失敗しました").size(), 1u);
        EXPECT_TRUE(script.LinesHolding(u8"出力が終了しました").empty());
        EXPECT_EQ(testsupport::ReadFileBytes(output), "an earlier run");
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

TEST_F(Road, AStopAskedForBeforeTheConditionsEndsTheRunAsFailed)
{
    layer::ResourceRegistration resources(corptax::StringTable(), corptax::DialogTable());
    Build(u8"companies-act 1\n");
    corptax::ClControlKRHJ21 app(kCorpTaxBridge);
    layer::CatchStopSignals();
    raise(SIGINT);
    EXPECT_FALSE(app.InitInstance());
    layer::ClearStopRequest();
    EXPECT_FALSE(Saw(u8"dialog 130")) << "no conditions are asked for";
    EXPECT_EQ(app.ExitInstance(), 2);
}

TEST_F(Road, ARefusedConnectionSaysWhyAndEndsAsFailed)
{
    // Books without a logged-in user: the connection refuses them.
    testsupport::BuildBooks(env, u8"dataset 1\nfiscal-year 2024-04-01 2025-03-31\n");
    corptax::ClControlKRHJ21 app(kCorpTaxBridge);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(
        Saw(u8"message \"決算書\" warning ok \"会計データにログインしている利用者が決まっていません。"));
    EXPECT_FALSE(Saw(u8"dialog 130"));
    EXPECT_EQ(app.ExitInstance(), 2);
}

}  // namespace
