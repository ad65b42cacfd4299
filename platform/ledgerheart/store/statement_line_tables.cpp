// Columns of the statement line definition tables.
#include <ledgerheart/store/statement_line_tables.h>

namespace layer::store {

// Parses terms, each an optional sign, an optional statement letter and one or more digits. The
// letter is stored as its position in "palc", from 0 to 3. For example, "+a12-3" gives sign 1,
// statement 1, row 12, then sign -1, row 3, with the statement left at FormulaTerm's default. An
// empty formula gives an empty list, not nullopt.
std::optional<std::vector<FormulaTerm>> ParseFormula(std::string_view formula)
{
    static const std::string_view letters = "palc";
    std::vector<FormulaTerm> terms;
    size_t i = 0;
    while (i < formula.size()) {
        FormulaTerm term;
        if (formula[i] == '+' || formula[i] == '-') term.sign = formula[i++] == '-' ? -1 : 1;
        if (i < formula.size() && letters.find(formula[i]) != std::string_view::npos)
            term.statement = static_cast<int64_t>(letters.find(formula[i++]));
        size_t digits = i;
        // Reading digits stops once rowNo reaches 100000, which keeps the row number within six
        // digits. For example, "1234567" stops at 123456 with '7' still unread.
        while (i < formula.size() && formula[i] >= '0' && formula[i] <= '9' && term.rowNo < 100000)
            term.rowNo = term.rowNo * 10 + (formula[i++] - '0');
        // Rejects a term with no digits, such as "a" or a lone "+", and a number left with unread
        // digits. Any other character also produces no digits and is rejected here, so each pass
        // of the loop either advances or returns.
        if (i == digits || (i < formula.size() && formula[i] >= '0' && formula[i] <= '9'))
            return std::nullopt;
        terms.push_back(term);
    }
    return terms;
}

const Table<StatementLineRow>& StatementLineTable()
{
    using R = StatementLineRow;
    // A line is identified by return type, sum type, statement and row number together.
    static const Table<R> table{
        "statement_line",
        {IntegerColumn("return_type", &R::returnType), IntegerColumn("sum_type", &R::sumType),
         IntegerColumn("statement", &R::statement), IntegerColumn("row_no", &R::rowNo),
         IntegerColumn("line_code", &R::lineCode), BytesColumn("name", &R::name),
         IntegerColumn("free_name", &R::freeName), TextColumn("formula", &R::formula),
         IntegerColumn("monthly_source", &R::monthlySource)},
        "PRIMARY KEY (return_type, sum_type, statement, row_no)",
        {}};
    return table;
}

const Table<StatementLineAccountRow>& StatementLineAccountTable()
{
    using R = StatementLineAccountRow;
    // Each account appears at most once per line, with a sign of 1 or -1. The foreign key requires
    // the four leading columns to name an existing statement_line row, and code must name an
    // existing account.
    static const Table<R> table{
        "statement_line_account",
        {IntegerColumn("return_type", &R::returnType), IntegerColumn("sum_type", &R::sumType),
         IntegerColumn("statement", &R::statement), IntegerColumn("row_no", &R::rowNo),
         IntegerColumn("code", &R::code, "NOT NULL REFERENCES account(code)"),
         IntegerColumn("sign", &R::sign, "NOT NULL CHECK (sign IN (1, -1))")},
        "PRIMARY KEY (return_type, sum_type, statement, row_no, code), "
        "FOREIGN KEY (return_type, sum_type, statement, row_no) REFERENCES statement_line",
        {}};
    return table;
}

}  // namespace layer::store
