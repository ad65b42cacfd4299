// Data-set database: the chart of accounts and summary membership.
//
// An account's code is main number x 10000 + sub number (sub 0 = the account
// itself). A summary account (kind 2) posts nothing; its members are accounts
// or other summary accounts, listed explicitly (gross profit and the like are
// not derivable from nature bits).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

enum AccountKind : int64_t { kOrdinaryAccount = 0, kCoreManagedAccount = 1, kSummaryAccount = 2 };

// Accounts the core fills itself: the net-assets account that carries the
// period result, and the income-statement line that shows the brought-forward
// balance.
enum AccountRole : int64_t { kNoRole = 0, kCarriesPeriodResult = 1, kBroughtForwardLine = 2 };

struct AccountRow {
    int64_t code = 0;
    std::string key;  // 16 bytes, unique
    std::string formalName;
    std::string shortName;
    std::string secondName;
    int64_t nature = 0;  // unsigned 32-bit mask
    int64_t side = 1;    // 1 debit, 2 credit
    int64_t kind = kOrdinaryAccount;
    int64_t notInUse = 0;
    int64_t role = kNoRole;
    bool operator==(const AccountRow&) const = default;
};

struct SummaryMemberRow {
    int64_t summaryCode = 0;
    int64_t memberCode = 0;
    bool operator==(const SummaryMemberRow&) const = default;
};

const Table<AccountRow>& AccountTable();
const Table<SummaryMemberRow>& SummaryMemberTable();

}  // namespace layer::store
