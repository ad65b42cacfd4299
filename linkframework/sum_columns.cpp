// The columns of an account-sum row.
#include <linkframework/sum_columns.h>

#include <cstring>

StSumColumns SumColumnsOf(const StKAMOKUSUMINFO& row, int32_t taxIncluded)
{
    StSumColumns columns;
    // Only taxIncluded equal to 1 picks the tax-included debit and credit. Any other value picks
    // the tax-excluded ones.
    std::memcpy(columns.debit, taxIncluded == 1 ? row.debitIncl : row.debitExcl, sizeof columns.debit);
    std::memcpy(columns.credit, taxIncluded == 1 ? row.creditIncl : row.creditExcl, sizeof columns.credit);
    return columns;
}
