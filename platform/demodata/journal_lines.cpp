// The journal of a data set in a description: entry lines, the journal
// lines under them, and the checks made when an entry closes.
#include "demodata_private.h"

namespace demodata::detail {

namespace {

// One side of a journal line: "-" or CODE AMOUNT [options].
void ParseSide(const Line& line, const DataSetState& state, size_t begin, size_t end, bool debit,
               store::JournalLineRow& row)
{
    // With no tokens between the bounds the side is missing altogether. An empty side must be
    // written as a bare "-", so leaving a side out is an error and never quietly means "none".
    if (begin >= end)
        Fail(line.number,
             std::string("the ") + (debit ? "debit" : "credit") + " side is missing (use - for none)");
    const auto& tokens = line.tokens;
    // A bare "-" returns at once and leaves this side's fields of `row` as they were. JournalLine
    // later relies on a code of 0 to see that a side is absent. A keyed token whose value is "-"
    // is not an empty side.
    if (tokens[begin].value == "-" && !tokens[begin].hasKey()) {
        if (end - begin != 1) Fail(line.number, "an empty side takes nothing after -");
        return;
    }
    // The first two tokens must be bare: the account code, then the amount. Everything after them
    // is options, either key=value or the bare word reduced.
    if (end - begin < 2 || tokens[begin].hasKey() || tokens[begin + 1].hasKey())
        Fail(line.number, "a side is: CODE AMOUNT [tax= cat= rate= reduced business= invoice= dept=]");
    int64_t code = ParseCode(line.number, tokens[begin].value);
    CheckPostingAccount(line.number, *state.dataSet, code);
    int64_t amount = ParseAmount(line.number, tokens[begin + 1].value);
    int64_t tax = 0, category = 0, rate = 0, reduced = 0, business = 0, invoice = 0, dept = 0;
    // Options are read in any order, and a repeated key keeps its last value. rate= is read as an
    // amount and then divided by 100, which gives percent × 100. For example "10" becomes 100000 /
    // 100 = 1000, and "8" becomes 800.
    for (size_t i = begin + 2; i < end; ++i) {
        const Token& token = tokens[i];
        if (!token.hasKey() && token.value == "reduced")
            reduced = 1;
        else if (token.key == "tax")
            tax = ParseAmount(line.number, token.value);
        else if (token.key == "cat")
            category = ParseInteger(line.number, token.value);
        else if (token.key == "rate")
            rate = ParseAmount(line.number, token.value) / 100;
        else if (token.key == "business")
            business = ParseInteger(line.number, token.value);
        else if (token.key == "invoice")
            invoice = ParseInteger(line.number, token.value);
        else if (token.key == "dept")
            dept = ParseInteger(line.number, token.value);
        else
            Fail(line.number,
                 "unknown side option \"" + (token.hasKey() ? token.key + "=" : token.value) + "\"");
    }
    // Ranges are checked only after every option is read, so each check sees the final value. An
    // invoice of 0 means none was given.
    if (category < 0 || category > 49) Fail(line.number, "cat= is a tax category 0-49");
    if (business < 0 || business > 6) Fail(line.number, "business= is 0-6");
    if (invoice != 0 && invoice != 80 && invoice != 50) Fail(line.number, "invoice= is 80 or 50");
    // The row is written only after every check has passed. Each ternary picks the debit or the
    // credit member, so one set of assignments serves both sides.
    CheckDepartment(line.number, state, dept);
    (debit ? row.debitCode : row.creditCode) = code;
    (debit ? row.debitAmount : row.creditAmount) = amount;
    (debit ? row.debitTax : row.creditTax) = tax;
    (debit ? row.debitCategory : row.creditCategory) = category;
    (debit ? row.debitRate : row.creditRate) = rate;
    (debit ? row.debitReduced : row.creditReduced) = reduced;
    (debit ? row.debitBusiness : row.creditBusiness) = business;
    (debit ? row.debitInvoice : row.creditInvoice) = invoice;
    (debit ? row.debitDept : row.creditDept) = dept;
}

}  // namespace

// Opens a new entry. It takes one positional value (the posting date), the options no=, voucher=,
// period=, kind= and serial=, and the flag full-voucher. The entry is pushed at once and stays
// open, so the journal lines that follow append to entries.back() until CloseEntry runs.
void EntryLine(const Line& line, DataSetState& state)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {"no", "voucher", "period", "kind", "serial"}, {"full-voucher"});
    NoFields(line, options);
    DataSet& dataSet = *state.dataSet;
    // The date check below compares against fiscalFirstDay and fiscalLastDay. A fiscalFirstDay of
    // 0 means no fiscal-year line has been read yet.
    if (dataSet.info.fiscalFirstDay == 0) Fail(line.number, "fiscal-year must come before the entries");
    Entry entry;
    entry.entry.date = ParseDate(line.number, Need(line, positional, 0, "the posting date").value);
    if (entry.entry.date < dataSet.info.fiscalFirstDay || entry.entry.date > dataSet.info.fiscalLastDay)
        Fail(line.number, "the posting date lies outside the fiscal year");
    // Without no=, the number is one past the previous entry's number, whether that was given or
    // automatic. After no=10 the next bare entry gets 11. Because entryNumbers holds every number
    // used, an explicit no= that repeats an earlier automatic number is rejected.
    entry.entry.entryNo =
        options.values.count("no") ? ParseInteger(line.number, options.values["no"]) : state.nextEntry;
    if (state.entryNumbers.count(entry.entry.entryNo)) Fail(line.number, "entry number used twice");
    state.entryNumbers.insert(entry.entry.entryNo);
    state.nextEntry = entry.entry.entryNo + 1;
    // The voucher number and the slip serial both default to the entry number.
    entry.entry.voucherNo = options.values.count("voucher")
                                ? ParseInteger(line.number, options.values["voucher"])
                                : entry.entry.entryNo;
    entry.entry.slipSerial = options.values.count("serial")
                                 ? ParseInteger(line.number, options.values["serial"])
                                 : entry.entry.entryNo;
    if (options.values.count("period")) {
        entry.entry.periodKind = ParseInteger(line.number, options.values["period"]);
        // Only 15 and 18 are accepted. Without period= the row keeps its default period kind.
        if (entry.entry.periodKind != 15 && entry.entry.periodKind != 18)
            Fail(line.number, "period= is 15 (mid-year adjustment) or 18 (year-end adjustment)");
    }
    if (options.values.count("kind"))
        entry.entry.entryKind = ParseInteger(line.number, options.values["kind"]);
    entry.entry.fullVoucher = options.flags.count("full-voucher") ? 1 : 0;
    dataSet.entries.push_back(std::move(entry));
    // The entry line's number is kept so that CloseEntry can report a faulty entry at its entry
    // line, not at whatever line closed it.
    state.entryLine = line.number;
    state.entryOpen = true;
}

// Adds one line with both sides to the open entry. The line is appended to the last entry pushed
// by EntryLine.
void JournalLine(const Line& line, DataSetState& state)
{
    if (state.dataSet == nullptr || !state.entryOpen)
        Fail(line.number, "a journal line belongs under an entry line");
    const auto& tokens = line.tokens;
    size_t slash = tokens.size();
    // The sides are split at the last bare, unquoted "/". A quoted "/" or a key=/ never splits,
    // since the loop keeps overwriting `slash` and the last match wins.
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].hasKey() && !tokens[i].quoted && tokens[i].value == "/") slash = i;
    if (slash == tokens.size())
        Fail(line.number, "a journal line is: DEBIT-SIDE / CREDIT-SIDE \"description\"");
    size_t end = tokens.size();
    store::JournalLineRow row;
    // A final bare quoted token is the description, up to 60 bytes in Shift_JIS. It is cut off so
    // that it is not parsed as a credit-side option.
    if (tokens.back().quoted && !tokens.back().hasKey()) {
        row.description = ToSjis(line.number, tokens.back().value, 60);
        --end;
    }
    ParseSide(line, state, 0, slash, true, row);
    ParseSide(line, state, slash + 1, end, false, row);
    if (row.debitCode == 0 && row.creditCode == 0)
        Fail(line.number, "a journal line needs at least one side");
    Entry& entry = state.dataSet->entries.back();
    row.entryNo = entry.entry.entryNo;
    // Line numbers start at 1 within each entry. The serial counts on through `state` across
    // entries.
    row.lineNo = static_cast<int64_t>(entry.lines.size()) + 1;
    row.serial = state.nextSerial++;
    entry.lines.push_back(row);
}

// Does nothing when no entry is open, so a second call in a row is harmless. Both totals include
// each side's tax. For example, a debit of 10000000 units plus 1000000 of tax balances a credit of
// 11000000 units.
void CloseEntry(DataSetState& state)
{
    if (!state.entryOpen) return;
    state.entryOpen = false;
    const Entry& entry = state.dataSet->entries.back();
    if (entry.lines.empty()) Fail(state.entryLine, "an entry needs at least one journal line under it");
    // Each amount is at most 10^18 units, but an entry's totals can pass
    // what 64 bits hold; such an entry could never be summed.
    int64_t debit = 0, credit = 0;
    // __builtin_add_overflow returns true when the sum does not fit. The entry then fails here
    // rather than wrapping to a wrong total.
    for (const auto& line : entry.lines)
        if (__builtin_add_overflow(debit, line.debitAmount, &debit) ||
            __builtin_add_overflow(debit, line.debitTax, &debit) ||
            __builtin_add_overflow(credit, line.creditAmount, &credit) ||
            __builtin_add_overflow(credit, line.creditTax, &credit))
            Fail(state.entryLine, "the entry's totals are too large");
    if (debit != credit)
        Fail(state.entryLine, "the entry does not balance: debit and credit (with tax) differ");
}

}  // namespace demodata::detail
