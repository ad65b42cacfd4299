// Statement line definitions of the blue/white returns in a description:
// the default set, a data set's own lines (which replace default ones), the
// accounts attached to rows, and the checks on rows and formulas made when
// the data set ends.
#include <algorithm>

#include "demodata_private.h"

namespace demodata::detail {

namespace {

using Key = StatementRows::Key;

// Accepts a choice either as its word or as that word's number in decimal, so "blue" and "3" both
// give 3; any other text fails on the line, naming what was being chosen.
int64_t Choice(int line, const std::string& text,
               std::initializer_list<std::pair<const char*, int64_t>> words, const char* what)
{
    for (const auto& [word, value] : words)
        if (text == word || text == std::to_string(value)) return value;
    Fail(line, std::string("unknown ") + what + " \"" + text + "\"");
}

// RETURN SUM STATEMENT ROW from the first four positional words.
Key ParseKey(const Line& line, const std::vector<const Token*>& positional)
{
    // Key order is return type, sum type, statement, row; the gap check in CheckStatementLines
    // expects the row map to yield keys in this order, with each statement's rows together and
    // ascending.
    Key key;
    key[0] = Choice(line.number, Need(line, positional, 0, "the return type").value,
                    {{"blue", 3}, {"white", 4}}, "return type");
    key[1] = Choice(line.number, Need(line, positional, 1, "the sum type").value,
                    {{"general", 0}, {"real-estate", 1}, {"farm", 2}}, "sum type");
    key[2] = Choice(line.number, Need(line, positional, 2, "the statement").value,
                    {{"pl", 0}, {"assets", 1}, {"liabilities", 2}, {"cost", 3}}, "statement");
    key[3] = ParseInteger(line.number, Need(line, positional, 3, "the row number").value);
    // Rows start at 1, so 0 or a negative row fails here rather than in the later gap check.
    if (key[3] < 1) Fail(line.number, "statement rows are numbered from 1");
    return key;
}

std::string Describe(const Key& key)
{
    static const char* const returns[] = {"blue", "white"};
    static const char* const sums[] = {"general", "real-estate", "farm"};
    static const char* const statements[] = {"pl", "assets", "liabilities", "cost"};
    // Turns a key back into ParseKey's words; return types are stored as 3 and 4, hence the
    // subtraction. The row number is left out and callers append it.
    return std::string(returns[key[0] - 3]) + " " + sums[key[1]] + " " + statements[key[2]];
}

void AddAccounts(const Line& line, DataSet& dataSet, const Key& key, const std::string& list)
{
    size_t start = 0;
    // The <= lets an empty list or a trailing comma still produce an item for ParseCode to judge.
    // Example: "1000,-4000" gives code 1000 with sign 1, then 4000 with sign -1, and start ends at
    // 11, past the size 10.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string item = list.substr(start, comma - start);
        int64_t sign = 1;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            sign = item[0] == '-' ? -1 : 1;
            item = item.substr(1);
        }
        int64_t code = ParseCode(line.number, item);
        CheckPostingAccount(line.number, dataSet, code);
        // Scans every account attached so far, so an account repeated in one list, across
        // statement-accounts lines or after accounts= on the definition fails for the same row.
        for (const auto& existing : dataSet.statementLineAccounts)
            if (existing.returnType == key[0] && existing.sumType == key[1] && existing.statement == key[2] &&
                existing.rowNo == key[3] && existing.code == code)
                Fail(line.number, "the row already takes account " + item);
        dataSet.statementLineAccounts.push_back({key[0], key[1], key[2], key[3], code, sign});
        start = comma + 1;
    }
}

bool SameRow(const Key& key, int64_t returnType, int64_t sumType, int64_t statement, int64_t rowNo)
{
    return key[0] == returnType && key[1] == sumType && key[2] == statement && key[3] == rowNo;
}

}  // namespace

void StatementDefaultsLine(const Line& line, DataSet& dataSet, StatementRows& rows)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {});
    NoFields(line, options);
    if (Need(line, positional, 0, "\"default\"").value != "default")
        Fail(line.number, "statement-lines takes the word default");
    // Any earlier row, default or own, makes this fail, so the defaults come at most once and
    // before every own definition.
    if (!rows.lineOf.empty())
        Fail(line.number, "statement-lines default comes before the data set's own lines");
    for (auto& row : DefaultStatementLines()) {
        rows.lineOf[{row.returnType, row.sumType, row.statement, row.rowNo}] = 0;
        dataSet.statementLines.push_back(std::move(row));
    }
}

void StatementLineDefinition(const Line& line, DataSet& dataSet, StatementRows& rows)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 5, options, {"code", "accounts", "formula", "monthly"}, {"free"});
    NoFields(line, options);
    Key key = ParseKey(line, positional);
    store::StatementLineRow row;
    row.returnType = key[0];
    row.sumType = key[1];
    row.statement = key[2];
    row.rowNo = key[3];
    if (positional.size() > 4) row.name = ToSjis(line.number, positional[4]->value, 127);
    if (options.values.count("code")) row.lineCode = ParseInteger(line.number, options.values["code"]);
    row.freeName = options.flags.count("free") ? 1 : 0;
    if (options.values.count("formula")) {
        row.formula = options.values["formula"];
        // Only the syntax is checked here; whether the rows it names exist is checked when the
        // data set ends, as they may be defined later.
        if (!store::ParseFormula(row.formula))
            Fail(line.number,
                 "formula= is row numbers with signs, e.g. +1+2-5 or +p43 (p a l c: another statement)");
    }
    if (options.values.count("monthly"))
        row.monthlySource =
            Choice(line.number, options.values["monthly"],
                   {{"sales", 1}, {"household", 2}, {"misc", 3}, {"purchases", 4}}, "monthly source");
    auto defined = rows.lineOf.find(key);
    if (defined != rows.lineOf.end() && defined->second != 0)
        Fail(line.number,
             "statement row defined twice (first on line " + std::to_string(defined->second) + ")");
    if (defined != rows.lineOf.end()) {
        // A row of the default set: this definition takes its place.
        auto& lines = dataSet.statementLines;
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const auto& l) {
                                       return SameRow(key, l.returnType, l.sumType, l.statement, l.rowNo);
                                   }),
                    lines.end());
        // The default row's accounts go too, so only accounts= here and later statement-accounts
        // lines attach to the replacing row.
        auto& accounts = dataSet.statementLineAccounts;
        accounts.erase(std::remove_if(accounts.begin(), accounts.end(),
                                      [&](const auto& a) {
                                          return SameRow(key, a.returnType, a.sumType, a.statement, a.rowNo);
                                      }),
                       accounts.end());
    }
    rows.lineOf[key] = line.number;
    if (options.values.count("accounts")) AddAccounts(line, dataSet, key, options.values["accounts"]);
    // Appended last even when it replaces a default row; the end-of-data-set checks go by the row
    // map, not by this order.
    dataSet.statementLines.push_back(row);
}

void StatementAccountsLine(const Line& line, DataSet& dataSet, const StatementRows& rows)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 4, options, {"accounts"});
    NoFields(line, options);
    Key key = ParseKey(line, positional);
    // The row must already be defined, by the default set or an earlier own line, before accounts
    // can be attached.
    if (!rows.lineOf.count(key))
        Fail(line.number,
             "statement row " + Describe(key) + " " + std::to_string(key[3]) + " is not defined");
    if (!options.values.count("accounts")) Fail(line.number, "statement-accounts needs accounts=");
    AddAccounts(line, dataSet, key, options.values["accounts"]);
}

void CheckStatementLines(const DataSet& dataSet, const StatementRows& rows, int dataSetLine)
{
    auto lineOf = [&](const Key& key) {
        auto found = rows.lineOf.find(key);
        // Default rows have no line of their own, so their faults are reported at the data set's
        // line.
        return found != rows.lineOf.end() && found->second != 0 ? found->second : dataSetLine;
    };
    // Rows run 1, 2, 3, ... in every statement: the export finds lines by
    // row number and by position alike.
    Key previous{-1, -1, -1, 0};
    // previous starts outside every statement, so the first key must be row 1. Example: blue
    // general pl rows 1, 2, 4 fail at 4, where 3 is expected.
    for (const auto& [key, line] : rows.lineOf) {
        bool sameStatement = key[0] == previous[0] && key[1] == previous[1] && key[2] == previous[2];
        int64_t expected = sameStatement ? previous[3] + 1 : 1;
        if (key[3] != expected)
            Fail(lineOf(key), "rows of " + Describe(key) + " run 1, 2, 3, ... without gaps; row " +
                                  std::to_string(key[3]) + " has no row " + std::to_string(expected));
        previous = key;
    }
    // Every reference names a row, and no formula leads back to its own row.
    std::map<Key, std::vector<Key>> references;
    for (const auto& row : dataSet.statementLines) {
        Key key{row.returnType, row.sumType, row.statement, row.rowNo};
        // value_or gives no terms for a formula ParseFormula refuses; an own definition with such
        // a formula was already refused at its line.
        for (const auto& term :
             store::ParseFormula(row.formula).value_or(std::vector<store::FormulaTerm>{})) {
            // A term with a negative statement refers to the row's own statement; a term naming
            // another statement stays within the same return and sum type.
            Key target{row.returnType, row.sumType, term.statement < 0 ? row.statement : term.statement,
                       term.rowNo};
            if (!rows.lineOf.count(target))
                Fail(lineOf(key), "the formula of " + Describe(key) + " row " + std::to_string(key[3]) +
                                      " names row " + std::to_string(target[3]) + " of " + Describe(target) +
                                      ", which is not defined");
            references[key].push_back(target);
        }
    }
    std::map<Key, int> state;  // 1 being followed, 2 done
    // Depth-first walk over the references: a key met again while still at state 1 lies on the
    // current path, so the formulas form a cycle. Example: row 1 +2 and row 2 -1 go 1, 2, back to
    // 1, which fails at row 1's line.
    std::function<void(const Key&)> follow = [&](const Key& key) {
        if (state[key] == 2) return;
        if (state[key] == 1)
            Fail(lineOf(key), "the formula of " + Describe(key) + " row " + std::to_string(key[3]) +
                                  " leads back to itself");
        state[key] = 1;
        for (const Key& target : references[key]) follow(target);
        state[key] = 2;
    };
    // Each row with a formula starts a walk; rows that are only referenced have no terms to
    // follow.
    for (const auto& [key, targets] : references) follow(key);
}

}  // namespace demodata::detail
