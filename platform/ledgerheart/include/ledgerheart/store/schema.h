// The two kinds of store file, their schema version, creation and upgrade.
//
// The management database ("mgmt.sqlite" in the data folder) holds users,
// the session user, selections, companies, data sets and eras. Each data set
// has its own database "ds-<32 hex digits of its id>.sqlite" beside it.
// A file is recognised by its application id; a file of a newer schema
// version than this build knows is refused rather than misread.
#pragma once

#include <ledgerheart/store/connection.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace layer::store {

enum class StoreKind { Management, DataSet };

// Version 2 added the journal lines' tax indexes; a store of version 1 gains
// them when it is first opened for writing. Version 3 added the bank-detail
// tables of the management database, version 4 its menu and rights tables.
inline constexpr int kSchemaVersion = 4;

std::filesystem::path ManagementFile(const std::filesystem::path& folder);
std::filesystem::path DataSetFile(const std::filesystem::path& folder, std::string_view dataId);

// Opens an existing store of that kind (checked and upgraded when needed),
// or, with OpenMode::Create, creates an empty one with its schema.
std::unique_ptr<Connection> OpenStore(const std::filesystem::path& file, StoreKind kind, OpenMode mode);

// The schema of an empty database (used by OpenStore; builders that write a
// file under a temporary name call it themselves).
void CreateSchema(Connection& connection, StoreKind kind);

// Reads one row of every table of that kind's schema with all its columns:
// throws StoreError when a table or a column is missing or its pages cannot
// be read, so a file that opens but is not whole is found before it is used.
void ReadEveryTable(Connection& connection, StoreKind kind);

}  // namespace layer::store
