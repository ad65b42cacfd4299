// Faults of the world a program meets: files damaged after the books were
// built, and stores another writer holds locked while the program runs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "case_definition.h"

namespace layer::store {
class Connection;
}

namespace e2e {

// Damages `file` as `damaged` says (its path is the caller's); throws when
// it is not there, or holds no such table.
void DamageFile(const std::filesystem::path& file, const DamagedFile& damaged);

// Exclusive transactions held open on SQLite stores, as a writer that has
// begun and not yet ended holds them: every other connection waits on them
// and then fails with "database is locked".
class LockedStores {
public:
    LockedStores();
    ~LockedStores();
    LockedStores(const LockedStores&) = delete;
    LockedStores& operator=(const LockedStores&) = delete;

    // Throws when a store cannot be opened or locked.
    void Lock(const std::filesystem::path& file);
    // Ends every transaction (rolled back) and closes the stores.
    void Release();

private:
    std::vector<std::unique_ptr<layer::store::Connection>> held_;
};

}  // namespace e2e
