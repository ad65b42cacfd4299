// Large data sets for benchmarks: one data set of `lines` one-line journal
// entries over `accounts` posting accounts, drawn from a seeded generator so
// a seed always gives the same books. Optionally the same entries as a
// plain-text journal for the `ledger` program (amounts without tax on the
// accounts, the tax on the suspense accounts, as the tax-excluded sums see
// them).
//
// Each option below is off by default, and the books without options are
// the ones this generator has always written:
// - taxMix: consumption-tax settings and, in every 40 lines, a fixed spread
//   of the tax categories the return totals (taxable sales and purchases at
//   10 % and the reduced 8 %, returns, exempt exports, non-taxable and
//   out-of-scope lines, purchases from suppliers that issue no invoices, an
//   import) over several business categories; amounts in whole thousands of
//   yen, so every tax is exact.
// - assets: that many fixed assets with their year record of the fiscal
//   year over every depreciation method, some disposed of in the year, some
//   inherited, some lump-sum assets with breakdowns, and the asset kinds.
// - soleProprietor: a sole proprietor's blue books for a calendar year
//   (business form 3, general and real-estate income): the owner's accounts
//   and capital, the statement lines with the chart's accounts attached, and
//   the saved breakdowns of both incomes.
// - businessForm (with soleProprietor): the business form of the books, 1
//   to 6 (default 3). Forms 4 to 6 keep farm income too: every fourth
//   revenue and expense after the real-estate ones is the farm's, attached to
//   the farm statement.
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
    bool taxMix = false;
    int64_t assets = 0;
    bool soleProprietor = false;
    int64_t businessForm = 3;
};

// Throws std::invalid_argument for counts out of range, layer::store::StoreError
// when the store cannot be written; the folder keeps its old contents then.
void Generate(const GenerateOptions& options);

}  // namespace demodata
