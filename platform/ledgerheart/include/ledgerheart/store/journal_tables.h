// Data-set database: journal entries, their lines, and opening balances.
//
// A line carries both sides; each side has an account, a department, the
// amount without tax, the tax, the tax category, the rate (percent x 100,
// 0 = the standard rate of the period), the reduced-rate flag, the business
// category and the invoice measure (0, 80, 50). A side with code 0 is empty.
// Per entry, the sum of debit amount + tax equals that of the credit side;
// a single line may be unbalanced.
//
// Derived columns kept by the store: the month index of an entry (its period
// kind 15 or 18 when set, else the fiscal month of its date) is copied onto
// its lines so sums group one table; the shape byte tells whether each side
// of the entry has one account (1) or several (2).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct JournalEntryRow {
    int64_t entryNo = 0;
    int64_t voucherNo = 0;
    int64_t slipSerial = 0;
    int64_t date = 0;
    int64_t periodKind = 0;  // 0 ordinary, 15 mid-year adjustment, 18 year-end adjustment
    int64_t monthIndex = 0;
    int64_t entryKind = 0;
    int64_t fullVoucher = 0;
    int64_t shape = 0x11;
    bool operator==(const JournalEntryRow&) const = default;
};

struct JournalLineRow {
    int64_t serial = 0;
    int64_t entryNo = 0;
    int64_t lineNo = 0;
    int64_t monthIndex = 0;
    int64_t debitCode = 0, debitDept = 0, debitAmount = 0, debitTax = 0, debitCategory = 0, debitRate = 0,
            debitReduced = 0, debitBusiness = 0, debitInvoice = 0;
    int64_t creditCode = 0, creditDept = 0, creditAmount = 0, creditTax = 0, creditCategory = 0,
            creditRate = 0, creditReduced = 0, creditBusiness = 0, creditInvoice = 0;
    std::string description;  // Shift_JIS, at most 60 bytes
    bool operator==(const JournalLineRow&) const = default;
};

// Column 0 of the sums: balances brought forward (balance-sheet accounts) or
// amounts before the introduction month (income-statement accounts). Dept 0
// = not assigned to a department.
struct OpeningBalanceRow {
    int64_t code = 0;
    int64_t dept = 0;
    int64_t debit = 0;
    int64_t credit = 0;
    bool operator==(const OpeningBalanceRow&) const = default;
};

const Table<JournalEntryRow>& JournalEntryTable();
const Table<JournalLineRow>& JournalLineTable();
const Table<OpeningBalanceRow>& OpeningBalanceTable();

// Recomputes every entry's month index and shape and copies the month index
// onto the lines; run after entries are written or when the fiscal period or
// closing day changes. `firstMonth` is the accounting month of the fiscal
// first day, `closingDay` 1-31 (31 = month end).
void RefreshDerivedColumns(Connection& connection, int firstMonth, int closingDay);

}  // namespace layer::store
