// Columns of the journal tables and the upkeep of their derived columns.
#include <ledgerheart/store/journal_tables.h>

namespace layer::store {

const Table<JournalEntryRow>& JournalEntryTable()
{
    using R = JournalEntryRow;
    static const Table<R> table{
        "journal_entry",
        {IntegerColumn("entry_no", &R::entryNo, "PRIMARY KEY"), IntegerColumn("voucher_no", &R::voucherNo),
         IntegerColumn("slip_serial", &R::slipSerial), IntegerColumn("date", &R::date),
         IntegerColumn("period_kind", &R::periodKind, "NOT NULL CHECK (period_kind IN (0, 15, 18))"),
         IntegerColumn("month_idx", &R::monthIndex), IntegerColumn("entry_kind", &R::entryKind),
         IntegerColumn("full_voucher", &R::fullVoucher), IntegerColumn("shape", &R::shape)},
        "",
        {{"journal_entry_date", "date"}, {"journal_entry_voucher", "voucher_no"}}};
    return table;
}

const Table<JournalLineRow>& JournalLineTable()
{
    using R = JournalLineRow;
    static const Table<R> table{
        "journal_line",
        {IntegerColumn("serial", &R::serial, "PRIMARY KEY"),
         IntegerColumn("entry_no", &R::entryNo, "NOT NULL REFERENCES journal_entry(entry_no)"),
         IntegerColumn("line_no", &R::lineNo),
         IntegerColumn("month_idx", &R::monthIndex),
         IntegerColumn("dr_code", &R::debitCode),
         IntegerColumn("dr_dept", &R::debitDept),
         IntegerColumn("dr_amount", &R::debitAmount),
         IntegerColumn("dr_tax", &R::debitTax),
         IntegerColumn("dr_cat", &R::debitCategory),
         IntegerColumn("dr_rate", &R::debitRate),
         IntegerColumn("dr_reduced", &R::debitReduced),
         IntegerColumn("dr_business", &R::debitBusiness),
         IntegerColumn("dr_invoice", &R::debitInvoice),
         IntegerColumn("cr_code", &R::creditCode),
         IntegerColumn("cr_dept", &R::creditDept),
         IntegerColumn("cr_amount", &R::creditAmount),
         IntegerColumn("cr_tax", &R::creditTax),
         IntegerColumn("cr_cat", &R::creditCategory),
         IntegerColumn("cr_rate", &R::creditRate),
         IntegerColumn("cr_reduced", &R::creditReduced),
         IntegerColumn("cr_business", &R::creditBusiness),
         IntegerColumn("cr_invoice", &R::creditInvoice),
         BytesColumn("description", &R::description)},
        "",
        // The side indexes lead with account, month and tax category and hold
        // everything a sum reads, so sums stream through them in group order
        // without touching the table; a ledger finds its lines by them too.
        // The tax indexes lead with a side's tax columns in the order the
        // consumption-tax totals group them and hold the month and amounts,
        // so the totals and the checks on the journal read them alone.
        {{"journal_line_entry", "entry_no, line_no", true},
         {"journal_line_debit", "dr_code, month_idx, dr_cat, dr_dept, dr_amount, dr_tax"},
         {"journal_line_credit", "cr_code, month_idx, cr_cat, cr_dept, cr_amount, cr_tax"},
         {"journal_line_debit_tax",
          "dr_cat, dr_rate, dr_reduced, dr_business, dr_invoice, month_idx, dr_amount, dr_tax"},
         {"journal_line_credit_tax",
          "cr_cat, cr_rate, cr_reduced, cr_business, cr_invoice, month_idx, cr_amount, cr_tax"}}};
    return table;
}

const Table<OpeningBalanceRow>& OpeningBalanceTable()
{
    using R = OpeningBalanceRow;
    static const Table<R> table{"opening_balance",
                                {IntegerColumn("code", &R::code, "NOT NULL REFERENCES account(code)"),
                                 IntegerColumn("dept", &R::dept), IntegerColumn("debit", &R::debit),
                                 IntegerColumn("credit", &R::credit)},
                                "PRIMARY KEY (code, dept)",
                                {}};
    return table;
}

void RefreshDerivedColumns(Connection& connection, int firstMonth, int closingDay)
{
    // The accounting month of a date is its calendar month, or the next one
    // when the day lies after the closing day; the index counts from the
    // fiscal year's first accounting month.
    Statement months(
        connection,
        "UPDATE journal_entry SET month_idx = CASE WHEN period_kind IN (15, 18) THEN period_kind "
        "ELSE ((CASE WHEN ?1 = 31 OR date % 100 <= ?1 THEN (date / 100) % 100 "
        "ELSE (date / 100) % 100 % 12 + 1 END) - ?2 + 12) % 12 + 1 END");
    months.Bind(1, closingDay).Bind(2, firstMonth).Run();
    Statement shapes(connection,
                     "UPDATE journal_entry SET shape = "
                     "(CASE WHEN (SELECT count(DISTINCT dr_code) FROM journal_line l "
                     "WHERE l.entry_no = journal_entry.entry_no AND dr_code != 0) > 1 THEN 32 ELSE 16 END) + "
                     "(CASE WHEN (SELECT count(DISTINCT cr_code) FROM journal_line l "
                     "WHERE l.entry_no = journal_entry.entry_no AND cr_code != 0) > 1 THEN 2 ELSE 1 END)");
    shapes.Run();
    Statement lines(connection,
                    "UPDATE journal_line SET month_idx = "
                    "(SELECT month_idx FROM journal_entry e WHERE e.entry_no = journal_line.entry_no)");
    lines.Run();
}

}  // namespace layer::store
