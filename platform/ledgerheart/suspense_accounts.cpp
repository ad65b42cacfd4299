// The accounts that receive a side's tax implicitly when the books are kept
// without tax.
#include <ledgerheart/store/account_tables.h>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

// Selects non-summary accounts with an output-tax or input-tax suspense nature, whose code is a
// multiple of 10000, in ascending code order. Only the lowest code per nature is kept, so at most
// two accounts are returned. Each account carries the tax-category range it collects: sales
// categories for output tax, purchase categories for input tax.
std::vector<SuspenseAccount> SuspenseAccounts(Connection& store)
{
    std::vector<SuspenseAccount> found;
    for (const auto& account :
         layer::store::Select(store, layer::store::AccountTable(),
                              "WHERE nature IN (?, ?) AND kind != ? AND code % 10000 = 0 ORDER BY code",
                              int64_t{kOutputTaxSuspense}, int64_t{kInputTaxSuspense},
                              int64_t{layer::store::kSummaryAccount})) {
        auto nature = static_cast<uint32_t>(account.nature);
        bool known = false;
        // Skips an account whose nature was already found, so a later, higher code never replaces
        // the first one.
        for (const SuspenseAccount& earlier : found) known = known || earlier.nature == nature;
        if (known) continue;
        if (nature == kOutputTaxSuspense)
            found.push_back({account.code, nature, kFirstSalesCategory, kLastSalesCategory});
        else
            found.push_back({account.code, nature, kFirstPurchaseCategory, kLastPurchaseCategory});
    }
    return found;
}

}  // namespace ledgerheart::detail
