// The amounts of one account-sum row as the collections read them: the debit
// and the credit columns of the tax-excluded or of the tax-included blocks,
// copied out of the packed record (its amounts are unaligned). Columns: 0
// brought forward, 1-12 the months by index, 13 the year-end and 14 the
// mid-year adjustment (kYearEndSlot, kMidYearSlot).
#pragma once

#include <cstdint>

#include <ledgerheart/sum_records.h>

inline constexpr int kSumColumns = 15;

struct StSumColumns {
    int64_t debit[kSumColumns];
    int64_t credit[kSumColumns];
};

// The tax-included blocks when `taxIncluded` is 1, else the tax-excluded.
StSumColumns SumColumnsOf(const StKAMOKUSUMINFO& row, int32_t taxIncluded);
