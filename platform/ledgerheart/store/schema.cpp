// Schema versions, creation and upgrade of the management and data-set stores.
#include <ledgerheart/store/schema.h>

#include <ledgerheart/store/account_tables.h>
#include <ledgerheart/store/asset_tables.h>
#include <ledgerheart/store/bank_detail_tables.h>
#include <ledgerheart/store/dataset_tables.h>
#include <ledgerheart/store/department_table.h>
#include <ledgerheart/store/era_table.h>
#include <ledgerheart/store/journal_tables.h>
#include <ledgerheart/store/menu_tables.h>
#include <ledgerheart/store/saved_blob_table.h>
#include <ledgerheart/store/statement_line_tables.h>
#include <ledgerheart/store/tax_settings_table.h>
#include <ledgerheart/store/user_tables.h>

#include <iterator>

namespace layer::store {

namespace {

// The two values are written to SQLite's application_id header field. OpenStore reads that field
// to tell a management file from a data-set file before it touches any table.
constexpr int64_t kManagementId = 0x4C474D47;  // "LGMG"
constexpr int64_t kDataSetId = 0x4C474453;     // "LGDS"

int64_t ApplicationId(StoreKind kind)
{
    return kind == StoreKind::Management ? kManagementId : kDataSetId;
}

// Runs a query that returns one row and reads its first column as an integer. If the query returns
// no row, the result is 0, which OpenStore treats the same as an unset header field.
int64_t Pragma(Connection& connection, const char* sql)
{
    Statement statement(connection, sql);
    return statement.Step() ? statement.Int(0) : 0;
}

// Steps from version n to n + 1, kSteps[n - 1]. A step that only adds
// indexes changes no answer of any query, only its speed, so a store that
// cannot be written (a read-only copy) is read at its own version instead of
// being refused.
struct Step {
    bool indexesOnly;
    // The step receives the store kind and decides for itself which kind it changes. This lets one
    // list of steps upgrade both kinds of store, and a step that does not apply still advances the
    // version.
    void (*apply)(Connection& connection, StoreKind kind);
};

// Version 2: the journal lines' indexes over each side's tax columns.
void AddTaxIndexes(Connection& connection, StoreKind kind)
{
    // Only data-set stores hold journal lines, so a management store passes this step without
    // change.
    if (kind == StoreKind::DataSet) JournalLineTable().CreateIndexes(connection, true);
}

// Version 3: the bank details and their slips' journal rows.
void AddBankDetailTables(Connection& connection, StoreKind kind)
{
    if (kind != StoreKind::Management) return;
    BankDetailTable().Create(connection);
    SlipRowTable().Create(connection);
}

// Version 4: the menu records and the users' rights.
void AddMenuTables(Connection& connection, StoreKind kind)
{
    if (kind != StoreKind::Management) return;
    MenuTable().Create(connection);
    UserRightTable().Create(connection);
}

// Entry n - 1 takes a store from version n to n + 1. The static_assert ties the list's length to
// kSchemaVersion, so raising the version without adding a step fails to compile; here that makes
// kSchemaVersion 4.
constexpr Step kSteps[] = {{true, AddTaxIndexes}, {false, AddBankDetailTables}, {false, AddMenuTables}};
static_assert(std::size(kSteps) == kSchemaVersion - 1);

// Returns true only if every remaining step from this version up only adds indexes. At the current
// version the loop runs zero times and returns true. From version 1 the loop reaches kSteps[1],
// which is not index-only, so the result is false.
bool IndexesOnlyFrom(int64_t version)
{
    for (int64_t from = version; from < kSchemaVersion; ++from)
        if (!kSteps[from - 1].indexesOnly) return false;
    return true;
}

// Applies the steps in order and stamps the new version only after the last one. OpenStore wraps
// the call in a transaction, so a step that fails leaves the old version and the old tables in
// place.
void Upgrade(Connection& connection, StoreKind kind, int64_t from)
{
    for (int64_t version = from; version < kSchemaVersion; ++version)
        kSteps[version - 1].apply(connection, kind);
    connection.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

// Every table of a store of that kind, in the order its schema makes them.
template <class Visit>
void ForEachTable(StoreKind kind, Visit visit)
{
    // Management and data-set stores share no tables. The visit order is the creation order, so a
    // table is made after the tables its columns reference: user before selection, account before
    // opening_balance, journal_entry before journal_line.
    if (kind == StoreKind::Management) {
        visit(UserTable());
        visit(SessionTable());
        visit(SelectionTable());
        visit(SavedSettingTable());
        visit(CompanyTable());
        visit(DataSetTable());
        visit(EraTable());
        visit(BankDetailTable());
        visit(SlipRowTable());
        visit(MenuTable());
        visit(UserRightTable());
        return;
    }
    visit(AccountTable());
    visit(SummaryMemberTable());
    visit(DepartmentTable());
    visit(TaxSettingsTable());
    visit(JournalEntryTable());
    visit(JournalLineTable());
    visit(OpeningBalanceTable());
    visit(FixedAssetTable());
    visit(AssetYearTable());
    visit(AssetBreakdownTable());
    visit(AssetKindTable());
    visit(AssetOptionTable());
    visit(StatementLineTable());
    visit(StatementLineAccountTable());
    visit(SavedBlobTable());
}

}  // namespace

std::filesystem::path ManagementFile(const std::filesystem::path& folder)
{
    return folder / "mgmt.sqlite";
}

// Each byte of the id becomes two lowercase hex digits, high half first. The byte is read as
// unsigned, so bytes above 0x7f still index into the 16 digits. For example, bytes 0x01 0xab give
// "ds-01ab.sqlite".
std::filesystem::path DataSetFile(const std::filesystem::path& folder, std::string_view dataId)
{
    static const char digits[] = "0123456789abcdef";
    std::string name = "ds-";
    for (unsigned char byte : dataId) {
        name += digits[byte >> 4];
        name += digits[byte & 15];
    }
    return folder / (name + ".sqlite");
}

// Creates every table, the seed rows and both header fields in one transaction, so a failure
// leaves no half-built schema. A management store is seeded with the default eras; a data-set
// store gets one default tax-settings row.
void CreateSchema(Connection& connection, StoreKind kind)
{
    Transaction transaction(connection);
    ForEachTable(kind, [&connection](const auto& table) { table.Create(connection); });
    if (kind == StoreKind::Management)
        for (const auto& era : DefaultEras()) EraTable().Insert(connection, era);
    else
        TaxSettingsTable().Insert(connection, TaxSettingsRow{});
    // Pragmas take no parameters; the values are this file's constants.
    connection.Execute("PRAGMA application_id = " + std::to_string(ApplicationId(kind)));
    // A new store is stamped at the current version, so OpenStore never runs upgrade steps on it.
    connection.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.Commit();
}

void ReadEveryTable(Connection& connection, StoreKind kind)
{
    // Reads at most one row from each table of the kind, so every table and its declared columns
    // are queried once.
    ForEachTable(kind, [&connection](const auto& table) { Select(connection, table, "LIMIT 1"); });
}

std::unique_ptr<Connection> OpenStore(const std::filesystem::path& file, StoreKind kind, OpenMode mode)
{
    auto connection = Connection::Open(file, mode);
    int64_t application = Pragma(*connection, "PRAGMA application_id");
    int64_t version = Pragma(*connection, "PRAGMA user_version");
    // A schema is created only when all of these hold: both header fields are zero, the mode is
    // Create, and the file has no schema objects. A file that already holds tables is never given
    // a fresh schema here.
    if (application == 0 && version == 0 && mode == OpenMode::Create &&
        Pragma(*connection, "SELECT count(*) FROM sqlite_schema") == 0) {
        CreateSchema(*connection, kind);
        return connection;
    }
    // The checks run in order: the kind must match, the version must not be newer than this code
    // knows, and the version must be at least 1. Version 0 reaches the last check when the file is
    // not empty or the mode is not Create.
    if (application != ApplicationId(kind)) connection->Fail("is not a store of the expected kind");
    if (version > kSchemaVersion) connection->Fail("was written by a newer version");
    if (version < 1) connection->Fail("has no upgrade path to this schema version");
    if (version < kSchemaVersion) {
        // A read-only store below the current version is used as it stands only when the missing
        // steps merely add indexes. Any other missing step makes the open fail.
        if (connection->readOnly()) {
            if (!IndexesOnlyFrom(version)) connection->Fail("needs an upgrade but is read-only");
            return connection;
        }
        Transaction transaction(*connection);
        Upgrade(*connection, kind, version);
        transaction.Commit();
    }
    return connection;
}

}  // namespace layer::store
