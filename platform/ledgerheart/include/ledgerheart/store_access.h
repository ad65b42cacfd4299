// Where the core finds its stores, for the other stand-in libraries and the
// tools: the management database in use, the current user, and a way to
// close every open store (before a store file is replaced, or when the main
// program releases the open data).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layer::store {
class Connection;
}

namespace layer {

// The management database the core reads: the file given here (the link
// library points it at the main program's copy), else mgmt.sqlite in the
// data folder. An empty path returns to the default.
void UseManagementDatabase(const std::filesystem::path& file);
std::filesystem::path ManagementDatabase();
// The connection to it that the core keeps open, opened on first use and
// again once the file at the path has been replaced; throws
// store::StoreError when it cannot be opened. Sharing it spares a caller a
// second open of the same file.
std::shared_ptr<store::Connection> ManagementConnection();

// The session user recorded by the main program's login, else LEDGORA_USER;
// nullopt when neither names a valid user id (also when the management
// database cannot be read: CheckManagementDatabase tells that apart).
std::optional<std::string> CurrentLedgerUser();

// Whether anything stands at the management database's path (books made),
// without reading it.
bool ManagementDatabaseStands();
// Whether the management database can be used, before anything reads it:
// 0 when it opens as a management store and every table of its schema reads
// with its columns; 5000 when nothing stands at its path (no books made);
// -1000 when what stands there cannot be read as one (not a database, cut
// short, a store of another kind or missing a table, a folder; the cause is
// noted on stderr).
int32_t CheckManagementDatabase();

// Closes the connections the core keeps open; the next use reopens them.
void CloseLedgerStores();

// The main program's uses of the management database. Results are the
// core's codes: 0, 5000 (not there), -1003 (a user id that is not plain),
// -1000 (the store cannot be read or written; noted on stderr).

// 0 when the books hold the user, 5000 when not.
int32_t FindLedgerUser(std::string_view userId);
// Records the user logged in to the running main program (the session
// user the link components connect as).
int32_t RecordSessionUser(std::string_view userId);
// A saved setting of the user: 0 and its bytes, 5000 when none is stored.
int32_t ReadSavedSetting(std::string_view userId, int64_t fileType, std::string_view key, std::string& data);
int32_t WriteSavedSetting(std::string_view userId, int64_t fileType, std::string_view key,
                          std::string_view data);
// The user's selection: data set `second` (-1: none) with the selection's
// first number.
int32_t SelectDataSet(std::string_view userId, int32_t first, int32_t second);

// The menu record of task (group, task) in the books: 0 and its two rights
// keys, 5000 when there is none. `listed` tells whether the books list menu
// records at all (books that list none give every task a record).
int32_t ReadMenuKeys(int32_t group, int32_t task, bool& listed, int64_t& rightsKey, int64_t& secondKey);
// The rights keys the user holds: 0 with nullopt when the books describe
// none for the user (every right), else the keys (0 grants nothing).
int32_t ReadUserRights(std::string_view userId, std::optional<std::vector<int64_t>>& keys);

// A data set whose store fails SQLite's integrity check (quick_check), or
// cannot be opened at all.
struct DamagedDataSet {
    int32_t number1 = 0;  // the company's two numbers
    int32_t number2 = 0;
    std::string shortName;  // the company's name, Shift_JIS
    std::string name;       // the data set's name, Shift_JIS
};
int32_t FindDamagedDataSets(std::vector<DamagedDataSet>& damaged);

// The two numbers of company `companyNo`: 0, or 5000 when the books have no
// such company.
int32_t ReadCompanyNumbers(int32_t companyNo, int32_t& number1, int32_t& number2);

}  // namespace layer
