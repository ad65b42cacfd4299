// A data-set description parsed into the rows the store keeps: users, the
// session, selections, companies, eras, and per data set its settings,
// accounts, departments, openings, journal, fixed assets, statement lines
// and saved values. The text format is documented in README.md.
#pragma once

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

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace demodata {

namespace store = layer::store;

// A description that cannot be built: the line it was found on (1-based; 0
// when it concerns the whole description) and what is wrong.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct Entry {
    store::JournalEntryRow entry;
    std::vector<store::JournalLineRow> lines;
};

struct DataSet {
    store::DataSetRow info;
    store::TaxSettingsRow tax;
    // False: the store is written without the table of tax settings.
    bool taxTable = true;
    std::vector<store::AccountRow> accounts;
    std::vector<store::SummaryMemberRow> members;
    std::vector<store::DepartmentRow> departments;
    std::vector<store::OpeningBalanceRow> openings;
    std::vector<Entry> entries;
    std::vector<store::FixedAssetRow> assets;
    std::vector<store::AssetYearRow> assetYears;
    std::vector<store::AssetBreakdownRow> breakdowns;
    std::vector<store::AssetKindRow> assetKinds;
    std::optional<store::AssetOptionRow> assetOption;
    std::vector<store::StatementLineRow> statementLines;
    std::vector<store::StatementLineAccountRow> statementLineAccounts;
    std::vector<store::SavedBlobRow> savedValues;
    // Rows of the management database's bank-detail tables for this data set.
    std::vector<store::BankDetailRow> bankDetails;
    std::vector<store::SlipRowRow> slipRows;
};

struct Description {
    std::vector<store::UserRow> users;
    std::optional<std::string> sessionUser;
    std::vector<store::SelectionRow> selections;
    std::vector<store::CompanyRow> companies;
    std::vector<store::EraRow> eras;  // the default eras unless the description names its own
    std::vector<DataSet> dataSets;
    std::vector<store::SavedSettingRow> savedSettings;  // a user's saved records of the main program
    std::vector<store::MenuRow> menus;                  // none: every task has a record
    std::vector<store::UserRightRow> rights;            // users without rows hold every right
};

// Parses a description written in UTF-8; texts become Shift_JIS. Throws
// DescriptionError naming the line.
Description Parse(std::string_view utf8Text);

}  // namespace demodata
