// The run in one process: a conditions dialog that cannot be shown ends
// with status 2, a refused data set as cancelled, a refused connection
// without a word; the exit status is the completion status. KerumiDef.ini lies beside this test program, as
// an installed filing program leaves it beside the component.
#include <gtest/gtest.h>

#include <signal.h>

#include <optional>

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
