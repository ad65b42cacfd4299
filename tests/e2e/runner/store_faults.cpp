// Damaged files and locked stores of a run's world.
#include "store_faults.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include <ledgerheart/store/connection.h>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Zeroes the root pages of `table` and of its indexes: the store opens and
// its other tables read as before, while every read of that table finds a
// page that is no page of a table and fails as a damaged store.
void DamageTable(const fs::path& file, const std::string& table)
{
    int64_t pageSize = 0;
    std::vector<int64_t> pages;
    {
        auto connection = layer::store::Connection::Open(file, layer::store::OpenMode::Existing);
        layer::store::Statement size(*connection, "PRAGMA page_size");
        if (size.Step()) pageSize = size.Int(0);
        layer::store::Statement roots(
            *connection, "SELECT rootpage FROM sqlite_schema WHERE tbl_name = ?1 AND rootpage > 0");
        roots.BindText(1, table);
        while (roots.Step()) pages.push_back(roots.Int(0));
    }
    if (pageSize <= 0 || pages.empty()) throw std::runtime_error(file.string() + ": no table " + table);
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    const std::string zeros(static_cast<size_t>(pageSize), '\0');
    for (int64_t page : pages) {
        out.seekp((page - 1) * pageSize);
        out.write(zeros.data(), pageSize);
    }
    if (!out) throw std::runtime_error(file.string() + ": the pages of " + table + " cannot be overwritten");
}

}  // namespace

void DamageFile(const fs::path& file, const DamagedFile& damaged)
{
    if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + ": nothing to damage");
    uintmax_t size = fs::file_size(file);
    switch (damaged.damage) {
        case Damage::Empty:
            fs::resize_file(file, 0);
            break;
        case Damage::Half:
            fs::resize_file(file, size / 2);
            break;
        case Damage::Noise: {
            // A fixed sequence: the same bytes in every run.
            std::string noise(size, '\0');
            uint32_t state = 0x2545F491u;
            for (char& byte : noise) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                byte = static_cast<char>(state & 0xFF);
            }
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
            if (!out) throw std::runtime_error(file.string() + ": cannot be overwritten");
            break;
        }
        case Damage::Folder:
            fs::remove(file);
            fs::create_directory(file);
            break;
        case Damage::Table:
            DamageTable(file, damaged.table);
            break;
    }
}

LockedStores::LockedStores() = default;

LockedStores::~LockedStores()
{
    Release();
}

void LockedStores::Lock(const fs::path& file)
{
    auto connection = layer::store::Connection::Open(file, layer::store::OpenMode::Existing);
    connection->Execute("BEGIN EXCLUSIVE");
    held_.push_back(std::move(connection));
}

void LockedStores::Release()
{
    for (auto& connection : held_) {
        try {
            connection->Execute("ROLLBACK");
        } catch (const std::exception&) {
            // Closing the connection rolls the transaction back all the same.
        }
    }
    held_.clear();
}

}  // namespace e2e
