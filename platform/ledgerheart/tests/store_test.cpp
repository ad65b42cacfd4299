// Every table of both stores survives a round trip: a description that fills
// each table is built, the files are reopened, and every row read back equals
// the row the description gave. Stores that cannot be used are refused.
#include <demodata/builder.h>
#include <gtest/gtest.h>
#include <ledgerheart/store/bank_detail_tables.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>

#include <testsupport/temp_env.h>

namespace store_test {

using namespace layer::store;

namespace {

// Fills every table, with a Shift_JIS name whose trail byte is 0x5C (ソ).
// u8: the description stays UTF-8 although narrow literals become Shift_JIS.
constexpr const char8_t* kEveryTable =
    u8R"(
user ann "ソフト" u8@364=1 u8@396=3
session ann
select ann dataset=3 first=9
company 2 "会社" numbers=12,34 online=1
era 1 1989-01-08 "平成" H
era 2 2019-05-01 "令和" R
dataset 3 "データ"
  id 00112233445566778899aabbccddeeff
  company-no 2
  fiscal-year 2024-03-21 2025-03-20
  date-style 1
  kind 3
  companies-act 1
  mid-year 1
  intro-month 4
  manufacturing-cost 1
  business-form 6
  first-no 9
  depreciation-setting 1
  depreciation-rounding 2
  aux 7 1
  aux 5 258
  raw u8@400=5
  tax filing=1 rounding=2 credit-method=1 main-business=5 included=1 sum-flag=1 sum-value=77
  summary 10 "合計" nature=0x80800000 side=debit members=1000
  account 1000 "現金" nature=0x80881010 side=debit short="げん" second="現金計" key=ffeeddccbbaa99887766554433221100
  account 1000.3 "小口" not-in-use
  account 3100 "繰越" nature=0x80281048 side=credit role=result
  department 4 "部門" class=1 income-kind=3
  opening 1000.3 debit=1.5 credit=2 dept=4
  entry 2024-04-01 no=5 voucher=6 serial=7 kind=3 full-voucher period=18
    1000 100 tax=8 cat=21 rate=8 reduced business=3 invoice=80 dept=4 / 3100 108 cat=1 rate=10 business=2 invoice=50 "ソ摘要"
  bank-detail 0a000000000000000000000000000001 0b000000000000000000000000000002 0c000000000000000000000000000003 entry=5
  asset A-1 2023-05-01 id=0102030405060708090a0b0c0d0e0f10 i32@48=10 cur@368=500000 txt@52/193="車両"
  asset-year A-1 2024-03-21 cur@40=1000 cur@64=1000
  breakdown A-1 txt@48/13="1" cur@152=300000
  breakdown A-1 txt@48/13="2" cur@152=200000
  asset-kind 2 txt@20/82="車両運搬具" i16@102=1 i32@104=10
  asset-option u8@16=1
  statement-line blue general pl 1 "売上" code=101 accounts=+1000,-1000.3 monthly=sales
  statement-line blue general pl 2 "計" code=102 formula=+1 free
  saved taxsave 0 size=24576 u8@3=1 date@9=2024-03-21 i64@0x268C=99
  saved kessansho 0 text="Note=1\r\n"
)";

}  // namespace

TEST(StoreRoundTrip, EveryTableReadsBackAsWritten)
{
    testsupport::LedgoraEnv env;
    // The literal is char8_t, so it must be cast to char for Parse. Build writes the management
    // store and the data set's store under env.data().
    demodata::Description description = demodata::Parse(reinterpret_cast<const char*>(kEveryTable));
    demodata::Build(description, env.data());
    const demodata::DataSet& dataSet = description.dataSets.at(0);

    // Rows are read back through the same table definitions and compared to the parsed description
    // by equality. The SQL suffix only fixes the order.
    auto management = OpenStore(ManagementFile(env.data()), StoreKind::Management, OpenMode::Existing);
    EXPECT_EQ(Select(*management, UserTable(), "ORDER BY user_id"), description.users);
    EXPECT_EQ(Select(*management, SessionTable(), "").at(0).value, "ann");
    EXPECT_EQ(Select(*management, SelectionTable(), ""), description.selections);
    EXPECT_EQ(Select(*management, CompanyTable(), ""), description.companies);
    EXPECT_EQ(Select(*management, EraTable(), "ORDER BY first_day"), description.eras);
    EXPECT_EQ(Select(*management, DataSetTable(), "").at(0), dataSet.info);
    // The user's environment blob is 413 bytes, which holds the bytes set at offsets 364 and 396.
    ASSERT_EQ(description.users.at(0).environment.size(), 413u);
    // The stored name is six raw Shift_JIS bytes, not the UTF-8 of the description.
    EXPECT_EQ(description.users.at(0).name, "\x83\x5C\x83\x74\x83\x67");
    EXPECT_EQ(Select(*management, BankDetailTable(), ""), dataSet.bankDetails);
    ASSERT_EQ(dataSet.bankDetails.size(), 1u);
    EXPECT_EQ(dataSet.bankDetails.at(0).slipSerial, 7);  // the slip serial of entry 5, not its number
    // Slip rows live in the management store and point back to the data set by its dataId.
    auto slipRows = Select(*management, SlipRowTable(), "");
    EXPECT_EQ(slipRows, dataSet.slipRows);
    ASSERT_EQ(slipRows.size(), 1u);
    EXPECT_EQ(slipRows.at(0).journalRowNo, 1);
    EXPECT_EQ(slipRows.at(0).dataId, dataSet.info.dataId);

    auto store =
        OpenStore(DataSetFile(env.data(), dataSet.info.dataId), StoreKind::DataSet, OpenMode::Existing);
    EXPECT_EQ(Select(*store, TaxSettingsTable(), "").at(0), dataSet.tax);
    EXPECT_EQ(Select(*store, AccountTable(), "ORDER BY code"), dataSet.accounts);
    EXPECT_EQ(Select(*store, SummaryMemberTable(), ""), dataSet.members);
    EXPECT_EQ(Select(*store, DepartmentTable(), ""), dataSet.departments);
    EXPECT_EQ(Select(*store, OpeningBalanceTable(), ""), dataSet.openings);
    auto entries = Select(*store, JournalEntryTable(), "");
    ASSERT_EQ(entries.size(), 1u);
    // The expectation starts from the description's entry and sets the two fields in which the row
    // read back differs.
    auto expectedEntry = dataSet.entries.at(0).entry;
    expectedEntry.monthIndex = 18;  // the year-end adjustment keeps its period kind
    expectedEntry.shape = 0x11;
    EXPECT_EQ(entries.at(0), expectedEntry);
    auto lines = Select(*store, JournalLineTable(), "");
    ASSERT_EQ(lines.size(), 1u);
    auto expectedLine = dataSet.entries.at(0).lines.at(0);
    expectedLine.monthIndex = 18;
    EXPECT_EQ(lines.at(0), expectedLine);
    // The description's rate 8 is stored as 800, and tax 8 as 80,000: factors of 100 and 10,000.
    EXPECT_EQ(lines.at(0).debitRate, 800);
    EXPECT_EQ(lines.at(0).debitTax, 80000);
    EXPECT_EQ(Select(*store, FixedAssetTable(), ""), dataSet.assets);
    EXPECT_EQ(dataSet.assets.at(0).registerType, 11);  // an individual's register
    EXPECT_EQ(Select(*store, AssetYearTable(), ""), dataSet.assetYears);
    EXPECT_EQ(Select(*store, AssetBreakdownTable(), "ORDER BY seq"), dataSet.breakdowns);
    EXPECT_EQ(Select(*store, AssetKindTable(), ""), dataSet.assetKinds);
    EXPECT_EQ(Select(*store, AssetOptionTable(), "").at(0), *dataSet.assetOption);
    EXPECT_EQ(Select(*store, StatementLineTable(), "ORDER BY row_no"), dataSet.statementLines);
    EXPECT_EQ(Select(*store, StatementLineAccountTable(), "ORDER BY code"), dataSet.statementLineAccounts);
    // With kind DESC, taxsave sorts before kessansho, which matches the order the description
    // gives them.
    EXPECT_EQ(Select(*store, SavedBlobTable(), "ORDER BY kind DESC"), dataSet.savedValues);
}

TEST(StoreOpen, RefusesStoresItCannotUse)
{
    testsupport::LedgoraEnv env;
    auto garbage = env.data() / "garbage.sqlite";
    testsupport::WriteFileBytes(garbage, std::string(4096, 'x'));
    // Random bytes and a missing file both throw StoreError when opened as Existing, so no file is
    // created for the missing one.
    EXPECT_THROW(OpenStore(garbage, StoreKind::Management, OpenMode::Existing), StoreError);
    EXPECT_THROW(OpenStore(env.data() / "missing.sqlite", StoreKind::Management, OpenMode::Existing),
                 StoreError);

    auto dataSet = env.data() / "ds.sqlite";
    OpenStore(dataSet, StoreKind::DataSet, OpenMode::Create);
    // A data-set store opened as a management store throws, so a store's kind is checked and not
    // just its format.
    EXPECT_THROW(OpenStore(dataSet, StoreKind::Management, OpenMode::Existing), StoreError);

    auto newer = env.data() / "newer.sqlite";
    // The connection is a temporary, closed at the end of this statement, before the reopen below.
    // Version 99 is refused.
    OpenStore(newer, StoreKind::Management, OpenMode::Create)->Execute("PRAGMA user_version = 99");
    EXPECT_THROW(OpenStore(newer, StoreKind::Management, OpenMode::Existing), StoreError);
    // The same data-set file still opens under its own kind, so the refused attempts did not
    // damage it.
    EXPECT_NO_THROW(OpenStore(dataSet, StoreKind::DataSet, OpenMode::Existing));
}

TEST(StoreOpen, CreatesFilesOnlyTheOwnerCanRead)
{
    testsupport::LedgoraEnv env;
    auto file = env.data() / "new.sqlite";
    OpenStore(file, StoreKind::Management, OpenMode::Create);
    auto permissions = std::filesystem::status(file).permissions();
    // No read, write or execute bit may remain for group or others.
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(StoreStatement, ValuesAreBoundNotSpliced)
{
    testsupport::LedgoraEnv env;
    auto store = OpenStore(env.data() / "m.sqlite", StoreKind::Management, OpenMode::Create);
    // The quote and semicolon would end the literal and start a second statement if the value were
    // pasted into the SQL text.
    std::string hostile = "x'); DROP TABLE user; --";
    UserTable().Insert(*store, UserRow{hostile, "n", "", "", ""});
    auto rows = Select(*store, UserTable(), "WHERE user_id = ?", std::string_view(hostile));
    ASSERT_EQ(rows.size(), 1u);
    // The row found equals the string exactly, and the user table is still there to query.
    EXPECT_EQ(rows.at(0).userId, hostile);
}

// A data-set store of version 1 lacks the journal lines' tax indexes; the
// first open that may write adds them and steps the version, and its rows
// stay as they were. A management store of version 1 gains the bank-detail
// tables of version 3.
TEST(StoreOpen, UpgradesAVersionOneStoreWithTheTaxIndexes)
{
    testsupport::LedgoraEnv env;
    auto file = env.data() / "ds.sqlite";
    JournalEntryRow entry;
    entry.entryNo = 1;
    entry.date = 20240410;
    JournalLineRow line;
    line.serial = 1;
    line.entryNo = 1;
    line.lineNo = 1;
    line.creditCategory = 1;
    {
        // The block closes both connections before they are reopened as Existing below.
        auto store = OpenStore(file, StoreKind::DataSet, OpenMode::Create);
        JournalEntryTable().Insert(*store, entry);
        JournalLineTable().Insert(*store, line);
        // Dropping both tax indexes and setting version 1 gives the file the shape of a version 1
        // data-set store.
        store->Execute(
            "DROP INDEX journal_line_debit_tax; DROP INDEX journal_line_credit_tax; PRAGMA user_version = 1");
        auto management = OpenStore(env.data() / "m.sqlite", StoreKind::Management, OpenMode::Create);
        management->Execute(
            "DROP TABLE ITMT; DROP TABLE SWKT; DROP TABLE menu; DROP TABLE user_right; "
            "PRAGMA user_version = 1");
    }
    auto scalar = [](Connection& store, const char* sql) {
        Statement statement(store, sql);
        // When the query returns no row, the result is -1, which cannot match any expected count
        // or version.
        return statement.Step() ? statement.Int(0) : -1;
    };
    auto store = OpenStore(file, StoreKind::DataSet, OpenMode::Existing);
    EXPECT_EQ(scalar(*store, "PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(scalar(*store,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND "
                     "name IN ('journal_line_debit_tax', 'journal_line_credit_tax')"),
              2);
    // The upgrade adds indexes only: the line inserted before it reads back unchanged.
    EXPECT_EQ(Select(*store, JournalLineTable(), ""), std::vector<JournalLineRow>{line});
    auto management = OpenStore(env.data() / "m.sqlite", StoreKind::Management, OpenMode::Existing);
    EXPECT_EQ(scalar(*management, "PRAGMA user_version"), kSchemaVersion);
    const char* tables =
        "SELECT count(*) FROM sqlite_schema WHERE name IN "
        "('ITMT', 'SWKT', 'ITMT_detail', 'SWKT_slip', 'menu', 'user_right')";
    EXPECT_EQ(scalar(*management, tables), 6);
}

}  // namespace store_test
