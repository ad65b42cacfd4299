// Damaged files and locked stores of a run's world.
#include "store_faults.h"

#include <fstream>
#include <stdexcept>

#include <ledgerheart/store/connection.h>

namespace e2e {

namespace fs = std::filesystem;

void DamageFile(const fs::path& file, Damage damage)
{
    if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + ": nothing to damage");
    uintmax_t size = fs::file_size(file);
    switch (damage) {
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
