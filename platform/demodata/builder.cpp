// Writes a parsed description into a data folder, all or nothing.
#include <demodata/builder.h>
#include <ledgerheart/fiscal_calendar.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>

#include <fstream>
#include <iterator>
#include <random>

#include "demodata_private.h"
#include "staged_files.h"

namespace demodata {

namespace {

using layer::store::Connection;
using layer::store::OpenMode;
using layer::store::StoreKind;
using layer::store::Transaction;

// Each data set of the description is written into its own staged store file. The management store
// then takes the shared tables together with each data set's info, bank-detail and slip rows. Each
// store is filled inside one transaction, by InsertAll or a single Insert per table. Once all
// files are written the stores are closed and the staged files committed, and any exception before
// that skips the commit. BuildFromText and BuildFromFile wrap this so that errors come back as a
// message string, empty on success.
template <class Row>
void InsertAll(Connection& connection, const layer::store::Table<Row>& table, const std::vector<Row>& rows)
{
    // One statement is prepared per table and rebound for each row; an empty vector inserts
    // nothing.
    layer::store::Statement insert(connection, table.InsertSql());
    for (const Row& row : rows) {
        table.BindRow(insert, row);
        insert.Run();
    }
}

void WriteManagement(Connection& connection, const Description& description)
{
    Transaction transaction(connection);
    // Rows already in the era table of the new store are removed, so only the description's eras
    // remain.
    connection.Execute("DELETE FROM era");
    InsertAll(connection, layer::store::EraTable(), description.eras);
    InsertAll(connection, layer::store::UserTable(), description.users);
    // The session row is written only when a session user was given, under the key "current_user".
    if (description.sessionUser)
        layer::store::SessionTable().Insert(connection, {"current_user", *description.sessionUser});
    InsertAll(connection, layer::store::SelectionTable(), description.selections);
    InsertAll(connection, layer::store::SavedSettingTable(), description.savedSettings);
    InsertAll(connection, layer::store::CompanyTable(), description.companies);
    InsertAll(connection, layer::store::MenuTable(), description.menus);
    InsertAll(connection, layer::store::UserRightTable(), description.rights);
    // The data-set info and the bank-detail and slip rows go into the management store, not into
    // the data set's own file.
    for (const auto& dataSet : description.dataSets) {
        layer::store::DataSetTable().Insert(connection, dataSet.info);
        InsertAll(connection, layer::store::BankDetailTable(), dataSet.bankDetails);
        InsertAll(connection, layer::store::SlipRowTable(), dataSet.slipRows);
    }
    transaction.Commit();
}

void WriteDataSet(Connection& connection, const DataSet& dataSet)
{
    Transaction transaction(connection);
    // With taxTable set, the row replaces the table's contents; without it the whole table is
    // dropped, so that data set has no tax_settings table at all.
    if (dataSet.taxTable) {
        connection.Execute("DELETE FROM tax_settings");
        layer::store::TaxSettingsTable().Insert(connection, dataSet.tax);
    } else {
        connection.Execute("DROP TABLE tax_settings");
    }
    InsertAll(connection, layer::store::AccountTable(), dataSet.accounts);
    InsertAll(connection, layer::store::SummaryMemberTable(), dataSet.members);
    InsertAll(connection, layer::store::DepartmentTable(), dataSet.departments);
    InsertAll(connection, layer::store::OpeningBalanceTable(), dataSet.openings);
    // The entry and line statements are prepared once; each entry is inserted and then its own
    // lines, so lines follow their entry.
    layer::store::Statement entries(connection, layer::store::JournalEntryTable().InsertSql());
    layer::store::Statement lines(connection, layer::store::JournalLineTable().InsertSql());
    for (const auto& entry : dataSet.entries) {
        layer::store::JournalEntryTable().BindRow(entries, entry.entry);
        entries.Run();
        for (const auto& line : entry.lines) {
            layer::store::JournalLineTable().BindRow(lines, line);
            lines.Run();
        }
    }
    // The calendar is built from the data set's fiscal first and last day and closing day, and its
    // first month and closing day are handed to RefreshDerivedColumns.
    layer::FiscalCalendar calendar(static_cast<int32_t>(dataSet.info.fiscalFirstDay),
                                   static_cast<int32_t>(dataSet.info.fiscalLastDay),
                                   static_cast<int>(dataSet.info.closingDay));
    // This runs after the whole journal is inserted and before the asset tables, so every entry
    // and line is present when it runs.
    layer::store::RefreshDerivedColumns(connection, calendar.FirstMonth(), calendar.closingDay());
    InsertAll(connection, layer::store::FixedAssetTable(), dataSet.assets);
    InsertAll(connection, layer::store::AssetYearTable(), dataSet.assetYears);
    InsertAll(connection, layer::store::AssetBreakdownTable(), dataSet.breakdowns);
    InsertAll(connection, layer::store::AssetKindTable(), dataSet.assetKinds);
    if (dataSet.assetOption) layer::store::AssetOptionTable().Insert(connection, *dataSet.assetOption);
    InsertAll(connection, layer::store::StatementLineTable(), dataSet.statementLines);
    InsertAll(connection, layer::store::StatementLineAccountTable(), dataSet.statementLineAccounts);
    InsertAll(connection, layer::store::SavedBlobTable(), dataSet.savedValues);
    transaction.Commit();
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The 0 passed as line means the error belongs to no line of the description.
    if (!in) throw DescriptionError(0, "cannot read the description");
    // Binary mode keeps the bytes as they are in the file, CR LF included.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string DefaultDataId(int64_t dataNo)
{
    // The seed depends only on the data number, so one number always yields the same id.
    std::mt19937_64 generator(0x4C65646765720000ULL + static_cast<uint64_t>(dataNo));
    std::string id;
    for (int half = 0; half < 2; ++half) {
        uint64_t value = generator();
        // Each 64-bit draw is written low byte first: a draw of 0x1122334455667788 adds 0x88 first
        // and 0x11 last, and two draws make 16 bytes.
        for (int i = 0; i < 8; ++i) id += static_cast<char>(value >> (8 * i));
    }
    return id;
}

void Build(const Description& description, const std::filesystem::path& dataFolder)
{
    std::filesystem::create_directories(dataFolder);
    detail::StagedFiles staged;
    for (const auto& dataSet : description.dataSets) {
        // Each data set's file is staged under the name DataSetFile gives for its data id, and its
        // store is created fresh.
        auto file = staged.Stage(layer::store::DataSetFile(dataFolder, dataSet.info.dataId));
        auto connection = layer::store::OpenStore(file, StoreKind::DataSet, OpenMode::Create);
        try {
            WriteDataSet(*connection, dataSet);
        } catch (const layer::store::StoreError& error) {
            throw DescriptionError(0,
                                   "data set " + std::to_string(dataSet.info.dataNo) + ": " + error.what());
        }
    }
    {
        // The management store is written after every data set, and its connection ends with this
        // block.
        auto file = staged.Stage(layer::store::ManagementFile(dataFolder));
        auto connection = layer::store::OpenStore(file, StoreKind::Management, OpenMode::Create);
        WriteManagement(*connection, description);
    }
    // Stores are closed first, so the commit runs with no store connection open.
    layer::CloseLedgerStores();
    // Reached only when every write above succeeded.
    staged.Commit();
}

std::string BuildFromText(std::string_view utf8Text, const std::string& sourceName,
                          const std::filesystem::path& dataFolder,
                          const std::optional<std::string>& sessionUser)
{
    try {
        Description description = Parse(utf8Text);
        // A given session user must be one of the description's users, or the build stops before
        // anything is written.
        if (sessionUser) {
            bool known = false;
            for (const auto& user : description.users) known = known || user.userId == *sessionUser;
            if (!known)
                throw DescriptionError(0,
                                       "session user " + *sessionUser + " is not a user of the description");
            description.sessionUser = *sessionUser;
        }
        Build(description, dataFolder);
        return {};
    } catch (const DescriptionError& error) {
        if (error.line() == 0) return sourceName + ": " + error.what();
        return sourceName + ":" + std::to_string(error.line()) + ": " + error.what();
    } catch (const std::exception& error) {
        return sourceName + ": " + error.what();
    }
}

std::string BuildFromFile(const std::filesystem::path& descriptionFile,
                          const std::filesystem::path& dataFolder,
                          const std::optional<std::string>& sessionUser)
{
    std::string text;
    try {
        // Only a failure to read is caught here, and its message carries the file's path; parse
        // and build errors come back from BuildFromText.
        text = ReadFile(descriptionFile);
    } catch (const DescriptionError& error) {
        return descriptionFile.string() + ": " + error.what();
    }
    return BuildFromText(text, descriptionFile.string(), dataFolder, sessionUser);
}

}  // namespace demodata
