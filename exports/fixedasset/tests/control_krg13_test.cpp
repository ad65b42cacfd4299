// The run in one process: only the execute of the conditions dialog leads to
// an export; a dialog that cannot be shown ends the run as failed. The texts
// the dialog shows. KerumiDef.ini lies beside this test program, as an
// installed filing program leaves it beside the component.
#include <gtest/gtest.h>
#include <ledgerheart/store_access.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "control_krg13.h"
#include "resource.h"

namespace control_krg13_test {

namespace {

constexpr char8_t kBooks[] =
    u8"user ann\nsession ann\nselect ann dataset=1\n"
    u8"dataset 1 \"みどり会\"\n  fiscal-year 2024-04-01 2025-03-31\n  kind 1\n";

class Run : public ::testing::Test {
protected:
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    testsupport::LedgoraEnv env;
};

}  // namespace

TEST_F(Run, OnlyTheExecuteLeadsToAnExport)
{
    testsupport::BuildBooks(env, kBooks);
    const struct {
        const char* what;
        bool templates;
        const char8_t* script;
        int32_t status;
    } cases[] = {
        {"no dialog template", false, u8"", 2},
        {"Alt+F4 closes the dialog", true, u8"dialog 130\nkey Alt+F4\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<layer::ResourceRegistration> resources;
        if (c.templates) resources.emplace(fixedasset::StringTable(), fixedasset::DialogTable());
        testsupport::ScriptHost host(c.script);
        fixedasset::ClControlKRG13 app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.completionStatus, c.status);
        EXPECT_EQ(app.ExitInstance(), c.status);
        EXPECT_TRUE(std::filesystem::is_empty(env.tmp())) << "nothing written";
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
}

TEST_F(Run, DisplayTextsOfTheDataSet)
{
    StDATAINFO dataSet{};
    std::strcpy(dataSet.name, "みどり会");
    dataSet.fiscalFirstDay = 20240401;
    dataSet.fiscalLastDay = 20250331;
    fixedasset::ClControlKRG13 app;
    EXPECT_STREQ(app.GetDisplayText(0, &dataSet), " みどり会");
    EXPECT_STREQ(app.GetDisplayText(1, &dataSet), " 2024/04/01～2025/03/31");
    EXPECT_STREQ(app.GetDisplayText(2, &dataSet), "");
    EXPECT_STREQ(app.GetDisplayText(0, nullptr), "");
}

}  // namespace control_krg13_test
