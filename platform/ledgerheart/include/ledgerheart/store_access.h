// Where the core finds its stores, for the other stand-in libraries and the
// tools: the management database in use, the current user, and a way to
// close every open store (before a store file is replaced, or when the main
// program releases the open data).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace layer {

// The management database the core reads: the file given here (the link
// library points it at the main program's copy), else mgmt.sqlite in the
// data folder. An empty path returns to the default.
void UseManagementDatabase(const std::filesystem::path& file);
std::filesystem::path ManagementDatabase();

// The session user recorded by the main program's login, else LEDGORA_USER;
// nullopt when neither names a valid user id.
std::optional<std::string> CurrentLedgerUser();

// Closes the connections the core keeps open; the next use reopens them.
void CloseLedgerStores();

}  // namespace layer
