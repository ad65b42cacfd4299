// Columns of the account and summary-member tables.
#include <ledgerheart/store/account_tables.h>

namespace layer::store {

const Table<AccountRow>& AccountTable()
{
    using R = AccountRow;
    static const Table<R> table{
        "account",
        {IntegerColumn("code", &R::code, "PRIMARY KEY CHECK (code > 0)"),
         BytesColumn("acc_key", &R::key, "NOT NULL UNIQUE CHECK (length(acc_key) = 16)"),
         BytesColumn("formal_name", &R::formalName), BytesColumn("short_name", &R::shortName),
         BytesColumn("second_name", &R::secondName), IntegerColumn("nature", &R::nature),
         IntegerColumn("side", &R::side, "NOT NULL CHECK (side IN (1, 2))"),
         IntegerColumn("kind", &R::kind, "NOT NULL CHECK (kind IN (0, 1, 2))"),
         IntegerColumn("not_in_use", &R::notInUse), IntegerColumn("role", &R::role)},
        "",
        {}};
    return table;
}

const Table<SummaryMemberRow>& SummaryMemberTable()
{
    using R = SummaryMemberRow;
    static const Table<R> table{
        "summary_member",
        {IntegerColumn("summary_code", &R::summaryCode, "NOT NULL REFERENCES account(code)"),
         IntegerColumn("member_code", &R::memberCode, "NOT NULL REFERENCES account(code)")},
        "PRIMARY KEY (summary_code, member_code)",
        {}};
    return table;
}

}  // namespace layer::store
