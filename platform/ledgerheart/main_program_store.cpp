// What the main program keeps in the management database: its session
// user, the users' saved settings and selections, and the checks of the
// management database and of the data sets' stores.
#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/menu_tables.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store/user_tables.h>
#include <ledgerheart/store_access.h>

#include <win32/layer_folders.h>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace layer {

// Uses symlink_status, so a dangling link counts as standing. An error other than absence gives a
// type other than not_found, so such an error also counts as standing.
bool ManagementDatabaseStands()
{
    std::error_code error;
    return std::filesystem::symlink_status(ManagementDatabase(), error).type() !=
           std::filesystem::file_type::not_found;
}

int32_t CheckManagementDatabase()
{
    // A missing management database is reported as kEndOfData rather than a store failure.
    if (!ManagementDatabaseStands()) return kEndOfData;
    try {
        // Every table of the management store is read as a check; any exception it throws is
        // turned into a result code by StoreFailure.
        store::ReadEveryTable(*ManagementStore(), store::StoreKind::Management);
        return kOk;
    } catch (const std::exception& failure) {
        return StoreFailure(failure);
    }
}

int32_t FindLedgerUser(std::string_view userId)
{
    // The user id is checked before the store is touched; an invalid one returns kBadArgument.
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        auto rows = store::Select(*management, store::UserTable(), "WHERE user_id = ?", userId);
        // Only whether a row exists matters; two matching rows still give kOk.
        return rows.empty() ? kEndOfData : kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t RecordSessionUser(std::string_view userId)
{
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        // Upsert on the key: the session table keeps a single 'current_user' row, whose value each
        // call replaces.
        store::Statement& statement = management->Cached(
            "INSERT INTO session (key, value) VALUES ('current_user', ?1) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        statement.BindText(1, userId);
        statement.Run();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ReadSavedSetting(std::string_view userId, int64_t fileType, std::string_view key, std::string& data)
{
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        auto rows = store::Select(*management, store::SavedSettingTable(),
                                  "WHERE user_id = ? AND file_type = ? AND key = ?", userId, fileType, key);
        // With no matching row, `data` is left as the caller passed it.
        if (rows.empty()) return kEndOfData;
        data = rows.front().data;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t WriteSavedSetting(std::string_view userId, int64_t fileType, std::string_view key,
                          std::string_view data)
{
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        // Upsert keyed on user, file type and key. The data is bound as a blob, so its bytes,
        // zeros included, are stored as given.
        store::Statement& statement = management->Cached(
            "INSERT INTO saved_setting (user_id, file_type, key, data) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (user_id, file_type, key) DO UPDATE SET data = excluded.data");
        statement.BindText(1, userId);
        statement.Bind(2, fileType);
        statement.BindText(3, key);
        statement.BindBlob(4, data);
        statement.Run();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t SelectDataSet(std::string_view userId, int32_t first, int32_t second)
{
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        // Each user has one selection row; a second call replaces both numbers.
        store::Statement& statement = management->Cached(
            "INSERT INTO selection (user_id, first_no, data_no) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (user_id) DO UPDATE SET first_no = excluded.first_no, data_no = excluded.data_no");
        statement.BindText(1, userId);
        statement.Bind(2, first);
        statement.Bind(3, second);
        statement.Run();
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ReadMenuKeys(int32_t group, int32_t task, bool& listed, int64_t& rightsKey, int64_t& secondKey)
{
    // `listed` is cleared first so it holds a value on every return, a store failure included; the
    // two keys are written only when a row matches.
    listed = false;
    try {
        auto management = ManagementStore();
        auto rows = store::Select(*management, store::MenuTable(), "WHERE grp = ? AND task = ?",
                                  int64_t{group}, int64_t{task});
        if (!rows.empty()) {
            listed = true;
            rightsKey = rows.front().rightsKey;
            secondKey = rows.front().secondKey;
            return kOk;
        }
        // With no row for this group and task, `listed` tells whether the menu table has any row
        // at all. An empty table gives false, otherwise true; both cases return kEndOfData.
        listed = !store::Select(*management, store::MenuTable(), "LIMIT 1").empty();
        return kEndOfData;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ReadUserRights(std::string_view userId, std::optional<std::vector<int64_t>>& keys)
{
    // Reset so the caller can tell "no rights rows" (nullopt with kOk) from a user who has rights
    // (a filled vector). An invalid id also leaves nullopt.
    keys.reset();
    if (!store::IsValidUserId(userId)) return kBadArgument;
    try {
        auto management = ManagementStore();
        auto rows = store::Select(*management, store::UserRightTable(), "WHERE user_id = ?", userId);
        if (rows.empty()) return kOk;
        keys.emplace();
        for (const auto& row : rows) keys->push_back(row.rightsKey);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t FindDamagedDataSets(std::vector<DamagedDataSet>& damaged)
{
    // Cleared first; if the management store fails partway, the vector holds the data sets found
    // damaged before the failure.
    damaged.clear();
    try {
        auto management = ManagementStore();
        auto dataSets = store::Select(*management, store::DataSetTable(), "ORDER BY data_no");
        for (const auto& dataSet : dataSets) {
            // Each data set's store is checked on its own. Failing to open it, or any exception
            // from the check, marks that set damaged instead of failing the whole call.
            bool sound = false;
            try {
                auto file = store::DataSetFile(DataFolder(), dataSet.dataId);
                auto connection = store::Connection::Open(file, store::OpenMode::Existing);
                store::Statement check(*connection, "PRAGMA quick_check");
                // SQLite's quick_check returns a single "ok" row for a sound file; anything else
                // counts as damage.
                sound = check.Step() && check.Text(0) == "ok";
            } catch (const std::exception&) {
                sound = false;
            }
            if (sound) continue;
            DamagedDataSet entry;
            // When the data set's company is not found, the entry keeps its default numbers and
            // short name, but it is still reported.
            auto companies =
                store::Select(*management, store::CompanyTable(), "WHERE company_no = ?", dataSet.companyNo);
            if (!companies.empty()) {
                // The stored numbers are narrowed to 32 bits.
                entry.number1 = static_cast<int32_t>(companies.front().number1);
                entry.number2 = static_cast<int32_t>(companies.front().number2);
                entry.shortName = companies.front().name;
            }
            entry.name = dataSet.name;
            damaged.push_back(entry);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ReadCompanyNumbers(int32_t companyNo, int32_t& number1, int32_t& number2)
{
    try {
        auto management = ManagementStore();
        auto companies = store::Select(*management, store::CompanyTable(), "WHERE company_no = ?",
                                       static_cast<int64_t>(companyNo));
        // With no company row, 5000 is returned and both outputs are left untouched.
        if (companies.empty()) return 5000;
        number1 = static_cast<int32_t>(companies.front().number1);
        number2 = static_cast<int32_t>(companies.front().number2);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

}  // namespace layer
