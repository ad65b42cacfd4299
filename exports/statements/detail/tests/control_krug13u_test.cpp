// The run in one process: books of 40,000 accounts, more rows than a 16-bit
// counter reaches, all written; and where no end-to-end case reaches, tax
// settings that cannot be read and a conditions dialog that cannot be shown
// (status 2) and a refused connection (it says why); the exit status is the
// completion status.
// KerumiDef.ini lies beside this test program, as an installed filing
// program leaves it beside the component.
#include <gtest/gtest.h>

#include <string>

#include <demodata/builder.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <mfc/resources.h>
#include <sharedground/data_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <ui/scripted_host.h>

#include "control_krug13u.h"
#include "resource.h"

namespace {

class Road : public ::testing::Test {
protected:
    void TearDown() override
    {
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }

    testsupport::LedgoraEnv env;
    ui::ScriptedHost host{{}, ""};
    ui::ScopedHost use{host};
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(RoadOfManyAccounts, EveryOneOfFortyThousandAccountsIsWritten)
{
    // Accounts 10000 to 49999; one entry moves 7 yen from the first to the
    // last, so both ends of the list show.
    testsupport::LedgoraEnv env;
    std::string books =
        "user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"Many\"\nfiscal-year 2024-04-01 "
        "2025-03-31\n";
    for (int code = 10000; code < 50000; ++code)
        books += "account " + std::to_string(code) + " \"A" + std::to_string(code) +
                 "\" nature=0x80881010 side=debit\n";
    books += "entry 2024-04-01\n49999 7 / 10000 7 \"move\"\n";
    testsupport::BuildBooks(env, std::u8string(books.begin(), books.end()));
    testsupport::ScopedEnv drive("LEDGORA_DRIVE_D", env.tmp().string());
    layer::ResourceRegistration resources(statements::detail::StringTable(),
                                          statements::detail::DialogTable());
    testsupport::ScriptHost host(u8"dialog 130\nset 1015 D:\\list.xml\nkey F12\n");

    statements::detail::ClControlKRUG13U app;
    app.InitInstance();
    EXPECT_EQ(app.completionStatus, 0);
    EXPECT_EQ(app.balances.size(), 40000u);
    EXPECT_EQ(app.ExitInstance(), 0);
    layer::CloseLedgerStores();
    ClDataMgr::Release();

    std::string file = testsupport::ReadFileBytes(env.tmp() / "list.xml");
    EXPECT_EQ(Occurrences(file, "<KANJYOKAMOKU Count="), 40000u);
    EXPECT_NE(
        file.find(
            "\t\t<KANJYOKAMOKU Count=\"   1\">\r\n\t\t\t<KANJYOKAMOKU_CODE>10000</KANJYOKAMOKU_CODE>\r\n"
            "\t\t\t<KANJYOKAMOKU_NAME>A10000</KANJYOKAMOKU_NAME>\r\n"
            "\t\t\t<KANJYOKAMOKU_ZANDAKA>-7</KANJYOKAMOKU_ZANDAKA>\r\n"),
        std::string::npos);
    EXPECT_TRUE(file.ends_with(
        "\t\t<KANJYOKAMOKU Count=\"40000\">\r\n\t\t\t<KANJYOKAMOKU_CODE>49999</KANJYOKAMOKU_CODE>\r\n"
        "\t\t\t<KANJYOKAMOKU_NAME>A49999</KANJYOKAMOKU_NAME>\r\n"
        "\t\t\t<KANJYOKAMOKU_ZANDAKA>7</KANJYOKAMOKU_ZANDAKA>\r\n\t\t</KANJYOKAMOKU>\r\n"
        "\t</DATA>\r\n</REPORT>\r\n"));
}

TEST_F(Road, TaxSettingsThatCannotBeReadFailTheRunAndKeepTheOldFile)
{
    // Books kept with tax included whose settings table is gone: the
    // dialog of a first run cannot take its tax-included default from them,
    // while the balances themselves still read.
    testsupport::BuildBooks(env,
                            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"法人\"\n"
                            u8"fiscal-year 2024-04-01 2025-03-31\ntax filing=2 included=1\n"
                            u8"account 1110 \"現金\" nature=0x80881010 side=debit\n"
                            u8"account 4010 \"売上高\" nature=0x40888010 side=credit\n"
                            u8"entry 2024-04-10\n1110 11000 / 4010 10000 tax=1000 cat=1 rate=10\n");
    layer::CloseLedgerStores();
    layer::store::OpenStore(layer::store::DataSetFile(env.data(), demodata::DefaultDataId(1)),
                            layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing)
        ->Execute("DROP TABLE tax_settings");
    testsupport::ScopedEnv drive("LEDGORA_DRIVE_D", env.tmp().string());
    testsupport::WriteFileBytes(env.tmp() / "list.xml", "an earlier run");
    layer::ResourceRegistration resources(statements::detail::StringTable(),
                                          statements::detail::DialogTable());
    testsupport::ScriptHost script(
        u8"dialog 130\nset 1015 D:\\list.xml\nkey F12\nanswer yes 同名のファイル\n");

    statements::detail::ClControlKRUG13U app;
    app.InitInstance();
    EXPECT_EQ(app.ExitInstance(), 2);
    EXPECT_EQ(script.LinesHolding(u8"XMLファイルの出力に失敗しました").size(), 1u);
    EXPECT_TRUE(script.LinesHolding(u8"出力が終了しました").empty());
    EXPECT_EQ(testsupport::ReadFileBytes(env.tmp() / "list.xml"), "an earlier run");
}

TEST_F(Road, AConditionsDialogThatCannotBeShownFailsTheRun)
{
    testsupport::BuildBooks(env,
                            u8"user ann\nsession ann\nselect ann dataset=1\ndataset 1 \"法人\"\n"
                            u8"fiscal-year 2024-04-01 2025-03-31\n");
    statements::detail::ClControlKRUG13U app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.completionStatus, 2);
    EXPECT_FALSE(testsupport::LinesHolding(host, u8"dialog 130 missing").empty());
    EXPECT_EQ(app.ExitInstance(), 2) << "the exit status is the completion status";
}

TEST_F(Road, ARefusedConnectionSaysWhyAndEndsAsFailed)
{
    testsupport::BuildBooks(env, u8"dataset 1\nfiscal-year 2024-04-01 2025-03-31\n");
    statements::detail::ClControlKRUG13U app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(host.Lines().size(), 1u);
    EXPECT_EQ(
        testsupport::LinesHolding(host, u8"会計データにログインしている利用者が決まっていません。").size(),
        1u);
    EXPECT_EQ(app.ExitInstance(), 2);
}

}  // namespace
