// The chart of a data set in a description: accounts, sub-accounts and
// summary accounts, departments, and the openings of column 0.
#include "demodata_private.h"

namespace demodata::detail {

namespace {

// Handles the chart lines of a data-set description: accounts and summary accounts, departments
// and openings. Each handler splits the line into positional values and options, refuses anything
// beyond what it allows, checks the values against what earlier lines left in the state, and
// appends a row to the data set. The state keeps each account's line number, the set of department
// codes and the summary members still to be checked. Order in the description therefore matters: a
// sub-account follows its main account, and a department is defined before it is used.
int64_t Nature(int line, const std::string& text)
{
    int64_t nature = ParseInteger(line, text);
    // Accepts 0 through 4294967295, so "-1" or "4294967296" fails.
    if (nature < 0 || nature > 0xFFFFFFFFLL) Fail(line, "a nature is a 32-bit mask");
    return nature;
}

int64_t Side(int line, const std::string& text)
{
    // The words and their numbers are interchangeable: "debit" and "1" both give 1.
    if (text == "debit" || text == "1") return 1;
    if (text == "credit" || text == "2") return 2;
    Fail(line, "side= is debit or credit");
}

void Members(const Line& line, DataSetState& state, int64_t summaryCode, const std::string& list)
{
    size_t start = 0;
    // Looping while start is at most the size makes the piece after the last comma count too.
    // "1010000,1020000" gives 1010000, then 1020000, and start ends at 16. An empty list or a
    // trailing comma passes an empty piece to ParseCode.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        int64_t member = ParseCode(line.number, list.substr(start, comma - start));
        if (member == summaryCode) Fail(line.number, "a summary account cannot be its own member");
        state.dataSet->members.push_back({summaryCode, member});
        // Members are not looked up here; each is kept with its line for a later check.
        state.memberChecks.push_back({member, line.number});
        start = comma + 1;
    }
}

}  // namespace

void CheckDepartment(int line, const DataSetState& state, int64_t code)
{
    // Code 0 always passes as no department; any other code needs an earlier department line.
    if (code != 0 && !state.departments.count(code))
        Fail(line,
             "department " + std::to_string(code) + " is not defined (define departments before using them)");
}

void AccountLine(const Line& line, DataSetState& state, bool summary)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options,
           {"nature", "side", "short", "second", "kind", "role", "key", "members"}, {"not-in-use"});
    NoFields(line, options);
    DataSet& dataSet = *state.dataSet;
    store::AccountRow account;
    account.code = ParseCode(line.number, Need(line, positional, 0, "the account code").value);
    account.formalName = ToSjis(line.number, Need(line, positional, 1, "the account name").value, 30);
    // The map of earlier account lines lets the message point at the first definition.
    if (state.accountLines.count(account.code))
        Fail(line.number, "account " + positional[0]->value + " is defined twice (first on line " +
                              std::to_string(state.accountLines[account.code]) + ")");
    // Integer division drops the last four digits: code 1010003 has main 1010000, and a code that
    // is already a multiple of 10000 is its own main.
    int64_t main = account.code / 10000 * 10000;
    const store::AccountRow* parent = nullptr;
    if (account.code != main) {
        if (summary) Fail(line.number, "a summary account cannot be a sub-account");
        for (const auto& existing : dataSet.accounts)
            if (existing.code == main) parent = &existing;
        // A sub-account needs an earlier main account that is not a summary, and it starts with
        // that parent's side and nature.
        if (parent == nullptr || parent->kind == store::kSummaryAccount)
            Fail(line.number, "sub-account " + positional[0]->value + " needs its account defined before it");
        account.side = parent->side;
        account.nature = parent->nature;
    }
    // A sub-account may override the inherited nature or side, but a main or summary account must
    // give both.
    if (options.values.count("nature"))
        account.nature = Nature(line.number, options.values["nature"]);
    else if (!parent)
        Fail(line.number, "an account needs nature=");
    if (options.values.count("side"))
        account.side = Side(line.number, options.values["side"]);
    else if (!parent)
        Fail(line.number, "an account needs side=debit or side=credit");
    if (options.values.count("short")) account.shortName = ToSjis(line.number, options.values["short"], 25);
    if (options.values.count("second"))
        account.secondName = ToSjis(line.number, options.values["second"], 30);
    account.notInUse = options.flags.count("not-in-use") ? 1 : 0;
    account.kind = summary ? store::kSummaryAccount : store::kOrdinaryAccount;
    // kind= takes only "core", and only on an account that is not a summary.
    if (options.values.count("kind")) {
        if (summary || options.values["kind"] != "core")
            Fail(line.number, "kind= is core (core-managed account)");
        account.kind = store::kCoreManagedAccount;
    }
    // role= is allowed only on a main account that is not a summary, and either role makes the
    // account core-managed whatever kind= said.
    if (options.values.count("role")) {
        const std::string& role = options.values["role"];
        if (summary || parent) Fail(line.number, "role= belongs to a main posting account");
        if (role == "result")
            account.role = store::kCarriesPeriodResult;
        else if (role == "brought-forward")
            account.role = store::kBroughtForwardLine;
        else
            Fail(line.number, "role= is result or brought-forward");
        account.kind = store::kCoreManagedAccount;
    }
    // Without key= the key is made from the data id, 'A' and the code; key= must give 16 hex
    // bytes.
    account.key = options.values.count("key") ? ParseHexBytes(line.number, options.values["key"], 16)
                                              : MakeKey(dataSet.info.dataId, 'A', account.code);
    if (options.values.count("members")) {
        if (!summary) Fail(line.number, "members= belongs to a summary account");
        Members(line, state, account.code, options.values["members"]);
    }
    dataSet.accounts.push_back(account);
    // Recorded after the push, so a failure above leaves neither the row nor the map entry.
    state.accountLines[account.code] = line.number;
}

void DepartmentLine(const Line& line, DataSetState& state)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {"class", "income-kind"});
    NoFields(line, options);
    store::DepartmentRow department;
    department.code = ParseInteger(line.number, Need(line, positional, 0, "the department code").value);
    // Negative codes are refused; 0 is allowed, and CheckDepartment treats it as no department.
    if (department.code < 0) Fail(line.number, "a department code is 0 or more");
    if (state.departments.count(department.code)) Fail(line.number, "department defined twice");
    // The name is optional; without it the row keeps its default name.
    if (positional.size() > 1) department.name = ToSjis(line.number, positional[1]->value, 40);
    if (options.values.count("class"))
        department.departmentClass = ParseInteger(line.number, options.values["class"]);
    if (options.values.count("income-kind"))
        department.incomeKind = ParseInteger(line.number, options.values["income-kind"]);
    // Recording the code lets later opening lines pass CheckDepartment.
    department.key = MakeKey(state.dataSet->info.dataId, 'D', department.code);
    state.dataSet->departments.push_back(department);
    state.departments.insert(department.code);
}

void OpeningLine(const Line& line, DataSetState& state)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {"debit", "credit", "dept"});
    NoFields(line, options);
    DataSet& dataSet = *state.dataSet;
    store::OpeningBalanceRow opening;
    opening.code = ParseCode(line.number, Need(line, positional, 0, "the account code").value);
    CheckPostingAccount(line.number, dataSet, opening.code);
    // debit= and credit= are each optional, so an opening may carry only one side.
    if (options.values.count("debit")) opening.debit = ParseAmount(line.number, options.values["debit"]);
    if (options.values.count("credit")) opening.credit = ParseAmount(line.number, options.values["credit"]);
    if (options.values.count("dept")) opening.dept = ParseInteger(line.number, options.values["dept"]);
    CheckDepartment(line.number, state, opening.dept);
    // One opening per account and department, while the same code under another department is
    // allowed.
    for (const auto& existing : dataSet.openings)
        if (existing.code == opening.code && existing.dept == opening.dept)
            Fail(line.number, "this account already has an opening for that department");
    dataSet.openings.push_back(opening);
}

}  // namespace demodata::detail
