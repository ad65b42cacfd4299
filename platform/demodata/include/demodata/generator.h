// Large data sets for benchmarks: one data set of `lines` one-line journal
// entries over `accounts` posting accounts, drawn from a seeded generator so
// a seed always gives the same books. Optionally the same entries as a
// plain-text journal for the `ledger` program (amounts without tax on the
// accounts, the tax on the suspense accounts, as the tax-excluded sums see
// them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace demodata {

struct GenerateOptions {
    int64_t lines = 0;
    int64_t accounts = 0;
    uint64_t seed = 0;
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> ledgerJournal;
};

// Throws std::invalid_argument for counts out of range, layer::store::StoreError
// when the store cannot be written; the folder keeps its old contents then.
void Generate(const GenerateOptions& options);

}  // namespace demodata
