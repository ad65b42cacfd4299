// The description's keywords turned into store rows, with every check that
// can name a line made here.
#include <ledgerheart/fiscal_calendar.h>

#include <demodata/builder.h>

#include <map>
#include <set>

#include "demodata_private.h"

namespace demodata {

namespace {

using namespace detail;

constexpr size_t kDataRecord = 1506, kUserEnvironmentRecord = 413;

class Parser {
public:
    Description Run(std::string_view text)
    {
        for (const Line& line : Tokenize(text)) Dispatch(line);
        FinishDataSet();
        FinishDescription();
        return std::move(description_);
    }

private:
    void Dispatch(const Line& line)
    {
        const Token& first = line.tokens.front();
        if (!first.hasKey() && !first.quoted && !first.value.empty() &&
            (std::isdigit(static_cast<unsigned char>(first.value[0])) || first.value == "-")) {
            JournalLine(line);
            return;
        }
        CloseEntry();
        const std::string& word = first.value;
        if (first.hasKey() || first.quoted) Fail(line.number, "a line must begin with a keyword");
        if (word == "user")
            User(line);
        else if (word == "session")
            Session(line);
        else if (word == "select")
            Select(line);
        else if (word == "company")
            Company(line);
        else if (word == "era")
            Era(line);
        else if (word == "dataset")
            StartDataSet(line);
        else if (!current_)
            Fail(line.number,
                 "\"" + word + "\" belongs inside a dataset block (start one with: dataset NO \"name\")");
        else
            DataSetLine(line);
    }

    // Positional words and quoted texts after the keyword; key=value options,
    // record fields and flag words beside them.
    void User(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {});
        store::UserRow user;
        user.userId = Need(line, positional, 0, "the user id").value;
        if (!store::IsValidUserId(user.userId))
            Fail(line.number, "a user id is 1-64 ASCII letters, digits, \"_\" or \"-\"");
        for (const auto& existing : description_.users)
            if (existing.userId == user.userId)
                Fail(line.number, "user " + user.userId + " is defined twice");
        if (positional.size() > 1) user.name = ToSjis(line.number, positional[1]->value, 64);
        if (!options.fields.empty()) {
            user.environment.assign(kUserEnvironmentRecord, '\0');
            ApplyFields(line, options, user.environment);
        }
        description_.users.push_back(user);
    }

    void Session(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {});
        NoFields(line, options);
        description_.sessionUser = Need(line, positional, 0, "the user id").value;
        sessionLine_ = line.number;
    }

    void Select(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {"dataset", "first"});
        NoFields(line, options);
        store::SelectionRow selection;
        selection.userId = Need(line, positional, 0, "the user id").value;
        selection.dataNo =
            options.values.count("dataset") ? ParseInteger(line.number, options.values["dataset"]) : -1;
        selection.firstNo =
            options.values.count("first") ? ParseInteger(line.number, options.values["first"]) : -2;
        description_.selections.push_back(selection);
        selectionLines_.push_back(line.number);
    }

    void Company(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {"numbers", "online"});
        NoFields(line, options);
        store::CompanyRow company;
        company.companyNo = ParseInteger(line.number, Need(line, positional, 0, "the company number").value);
        if (positional.size() > 1) company.name = ToSjis(line.number, positional[1]->value, 60);
        if (options.values.count("numbers")) {
            const std::string& numbers = options.values["numbers"];
            auto comma = numbers.find(',');
            if (comma == std::string::npos) Fail(line.number, "numbers= takes two numbers: numbers=1,2");
            company.number1 = ParseInteger(line.number, numbers.substr(0, comma));
            company.number2 = ParseInteger(line.number, numbers.substr(comma + 1));
        }
        if (options.values.count("online"))
            company.onlineMode = ParseInteger(line.number, options.values["online"]);
        for (const auto& existing : description_.companies)
            if (existing.companyNo == company.companyNo) Fail(line.number, "company defined twice");
        description_.companies.push_back(company);
    }

    void Era(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 4, options, {});
        NoFields(line, options);
        if (!customEras_) description_.eras.clear();
        customEras_ = true;
        store::EraRow era;
        era.eraNo = ParseInteger(line.number, Need(line, positional, 0, "the era number").value);
        era.firstDay = ParseDate(line.number, Need(line, positional, 1, "the era's first day").value);
        era.name = ToSjis(line.number, Need(line, positional, 2, "the era name").value, 6);
        era.abbreviation = ToSjis(line.number, Need(line, positional, 3, "the abbreviation").value, 8);
        for (const auto& existing : description_.eras)
            if (existing.firstDay == era.firstDay) Fail(line.number, "two eras begin on the same day");
        description_.eras.push_back(era);
    }

    void StartDataSet(const Line& line)
    {
        FinishDataSet();
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {});
        NoFields(line, options);
        DataSet dataSet;
        dataSet.info.dataNo =
            ParseInteger(line.number, Need(line, positional, 0, "the data-set number").value);
        if (dataSet.info.dataNo < 0) Fail(line.number, "a data-set number is 0 or more");
        for (const auto& existing : description_.dataSets)
            if (existing.info.dataNo == dataSet.info.dataNo)
                Fail(line.number, "data set " + std::to_string(dataSet.info.dataNo) + " is defined twice");
        if (positional.size() > 1) dataSet.info.name = ToSjis(line.number, positional[1]->value, 60);
        dataSet.info.dataId = DefaultDataId(dataSet.info.dataNo);
        dataSet.info.selectionFirstNo = dataSet.info.dataNo;
        dataSet.info.aux.assign(256, '\0');
        description_.dataSets.push_back(std::move(dataSet));
        current_ = &description_.dataSets.back();
        dataSetLine_ = line.number;
        accountLines_.clear();
        departments_.clear();
        nextEntry_ = 1;
        nextSerial_ = 1;
        memberChecks_.clear();
    }

    void DataSetLine(const Line& line)
    {
        const std::string& word = line.tokens.front().value;
        static const std::map<std::string, int64_t store::DataSetRow::*> numbers = {
            {"company-no", &store::DataSetRow::companyNo},
            {"closing-day", &store::DataSetRow::closingDay},
            {"date-style", &store::DataSetRow::dateStyle},
            {"kind", &store::DataSetRow::kind},
            {"companies-act", &store::DataSetRow::companiesAct},
            {"mid-year", &store::DataSetRow::midYear},
            {"intro-month", &store::DataSetRow::introMonth},
            {"manufacturing-cost", &store::DataSetRow::manufacturingCost},
            {"business-form", &store::DataSetRow::businessForm},
            {"first-no", &store::DataSetRow::selectionFirstNo},
            {"depreciation-setting", &store::DataSetRow::depreciationSetting},
            {"depreciation-rounding", &store::DataSetRow::depreciationRounding}};
        if (auto found = numbers.find(word); found != numbers.end()) {
            Options options;
            auto positional = Positional(line, &options);
            NoMore(line, positional, 1, options, {});
            NoFields(line, options);
            int64_t value = ParseInteger(line.number, Need(line, positional, 0, "the value").value);
            if (word == "closing-day") {
                if (value < 1 || value > 31) Fail(line.number, "the closing day is 1-31");
                closingDaySet_ = true;
            }
            current_->info.*(found->second) = value;
            return;
        }
        if (word == "id")
            DataId(line);
        else if (word == "fiscal-year")
            FiscalYear(line);
        else if (word == "aux")
            Aux(line);
        else if (word == "raw")
            Raw(line);
        else if (word == "tax")
            Tax(line);
        else if (word == "account" || word == "summary")
            Account(line, word == "summary");
        else if (word == "department")
            Department(line);
        else if (word == "opening")
            Opening(line);
        else if (word == "entry")
            StartEntry(line);
        else if (word == "asset")
            AssetLine(line, *current_);
        else if (word == "asset-year")
            AssetYearLine(line, *current_);
        else if (word == "breakdown")
            BreakdownLine(line, *current_);
        else if (word == "asset-kind")
            AssetKindLine(line, *current_);
        else if (word == "asset-option")
            AssetOptionLine(line, *current_);
        else if (word == "statement-lines")
            StatementDefaultsLine(line, *current_, statementRows_);
        else if (word == "statement-line")
            StatementLineDefinition(line, *current_, statementRows_);
        else if (word == "statement-accounts")
            StatementAccountsLine(line, *current_, statementRows_);
        else if (word == "saved")
            SavedLine(line, *current_);
        else
            Fail(line.number, "unknown keyword \"" + word + "\"");
    }

    void DataId(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {});
        current_->info.dataId = ParseHexBytes(line.number, Need(line, positional, 0, "the id").value, 16);
        for (const auto& other : description_.dataSets)
            if (&other != current_ && other.info.dataId == current_->info.dataId)
                Fail(line.number, "two data sets have the same id");
    }

    void FiscalYear(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {});
        if (!current_->entries.empty()) Fail(line.number, "the fiscal year must come before the entries");
        int64_t first = ParseDate(line.number, Need(line, positional, 0, "the first day").value);
        int64_t last = ParseDate(line.number, Need(line, positional, 1, "the last day").value);
        if (!layer::FiscalCalendar::IsValidPeriod(static_cast<int32_t>(first), static_cast<int32_t>(last)))
            Fail(line.number, "a fiscal year runs forward and lasts at most one year");
        current_->info.fiscalFirstDay = first;
        current_->info.fiscalLastDay = last;
        if (!closingDaySet_)
            current_->info.closingDay = layer::FiscalCalendar::ClosingDayOf(static_cast<int32_t>(last));
    }

    void Aux(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {});
        int64_t key = ParseInteger(line.number, Need(line, positional, 0, "the item key").value);
        int64_t value = ParseInteger(line.number, Need(line, positional, 1, "the value").value);
        // Item keys of the auxiliary area: 1-4 one byte each at key - 1, 5 and
        // 6 four bytes at 4 and 8, 7-31 one byte at key + 5.
        size_t offset, width = 1;
        if (key >= 1 && key <= 4)
            offset = static_cast<size_t>(key - 1);
        else if (key == 5)
            offset = 4, width = 4;
        else if (key == 6)
            offset = 8, width = 4;
        else if (key >= 7 && key <= 31)
            offset = static_cast<size_t>(key + 5);
        else
            Fail(line.number, "auxiliary item keys are 1-31");
        PutLittleEndian(current_->info.aux, offset, value, width);
    }

    void Raw(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 0, options, {});
        if (current_->info.raw.empty()) current_->info.raw.assign(kDataRecord, '\0');
        ApplyFields(line, options, current_->info.raw);
    }

    void Tax(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 0, options,
               {"filing", "rounding", "credit-method", "main-business", "included", "sum-flag", "sum-value"});
        NoFields(line, options);
        auto take = [&](const char* key, int64_t& target) {
            if (options.values.count(key)) target = ParseInteger(line.number, options.values[key]);
        };
        store::TaxSettingsRow& tax = current_->tax;
        take("filing", tax.filingCategory);
        take("rounding", tax.rounding);
        take("credit-method", tax.creditMethod);
        take("main-business", tax.mainBusiness);
        take("included", tax.taxIncluded);
        take("sum-flag", tax.sumTaxFlag);
        take("sum-value", tax.sumTaxValue);
        if (tax.filingCategory < 0 || tax.filingCategory > 2) Fail(line.number, "filing= is 0, 1 or 2");
        if (tax.mainBusiness < 0 || tax.mainBusiness > 6) Fail(line.number, "main-business= is 0-6");
    }

    static int64_t Nature(int line, const std::string& text)
    {
        int64_t nature = ParseInteger(line, text);
        if (nature < 0 || nature > 0xFFFFFFFFLL) Fail(line, "a nature is a 32-bit mask");
        return nature;
    }

    static int64_t Side(int line, const std::string& text)
    {
        if (text == "debit" || text == "1") return 1;
        if (text == "credit" || text == "2") return 2;
        Fail(line, "side= is debit or credit");
    }

    std::string Key(char kind, int64_t number) const { return MakeKey(current_->info.dataId, kind, number); }

    void Account(const Line& line, bool summary)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options,
               {"nature", "side", "short", "second", "kind", "role", "key", "members"}, {"not-in-use"});
        NoFields(line, options);
        store::AccountRow account;
        account.code = ParseCode(line.number, Need(line, positional, 0, "the account code").value);
        account.formalName = ToSjis(line.number, Need(line, positional, 1, "the account name").value, 30);
        if (accountLines_.count(account.code))
            Fail(line.number, "account " + positional[0]->value + " is defined twice (first on line " +
                                  std::to_string(accountLines_[account.code]) + ")");
        int64_t main = account.code / 10000 * 10000;
        const store::AccountRow* parent = nullptr;
        if (account.code != main) {
            if (summary) Fail(line.number, "a summary account cannot be a sub-account");
            for (const auto& existing : current_->accounts)
                if (existing.code == main) parent = &existing;
            if (parent == nullptr || parent->kind == store::kSummaryAccount)
                Fail(line.number,
                     "sub-account " + positional[0]->value + " needs its account defined before it");
            account.side = parent->side;
            account.nature = parent->nature;
        }
        if (options.values.count("nature"))
            account.nature = Nature(line.number, options.values["nature"]);
        else if (!parent)
            Fail(line.number, "an account needs nature=");
        if (options.values.count("side"))
            account.side = Side(line.number, options.values["side"]);
        else if (!parent)
            Fail(line.number, "an account needs side=debit or side=credit");
        if (options.values.count("short"))
            account.shortName = ToSjis(line.number, options.values["short"], 25);
        if (options.values.count("second"))
            account.secondName = ToSjis(line.number, options.values["second"], 30);
        account.notInUse = options.flags.count("not-in-use") ? 1 : 0;
        account.kind = summary ? store::kSummaryAccount : store::kOrdinaryAccount;
        if (options.values.count("kind")) {
            if (summary || options.values["kind"] != "core")
                Fail(line.number, "kind= is core (core-managed account)");
            account.kind = store::kCoreManagedAccount;
        }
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
        account.key = options.values.count("key") ? ParseHexBytes(line.number, options.values["key"], 16)
                                                  : Key('A', account.code);
        if (options.values.count("members")) {
            if (!summary) Fail(line.number, "members= belongs to a summary account");
            std::string list = options.values["members"];
            size_t start = 0;
            while (start <= list.size()) {
                size_t comma = list.find(',', start);
                if (comma == std::string::npos) comma = list.size();
                int64_t member = ParseCode(line.number, list.substr(start, comma - start));
                if (member == account.code) Fail(line.number, "a summary account cannot be its own member");
                current_->members.push_back({account.code, member});
                memberChecks_.push_back({member, line.number});
                start = comma + 1;
            }
        }
        current_->accounts.push_back(account);
        accountLines_[account.code] = line.number;
    }

    void Department(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {"class", "income-kind"});
        NoFields(line, options);
        store::DepartmentRow department;
        department.code = ParseInteger(line.number, Need(line, positional, 0, "the department code").value);
        if (department.code < 0) Fail(line.number, "a department code is 0 or more");
        if (departments_.count(department.code)) Fail(line.number, "department defined twice");
        if (positional.size() > 1) department.name = ToSjis(line.number, positional[1]->value, 40);
        if (options.values.count("class"))
            department.departmentClass = ParseInteger(line.number, options.values["class"]);
        if (options.values.count("income-kind"))
            department.incomeKind = ParseInteger(line.number, options.values["income-kind"]);
        department.key = Key('D', department.code);
        current_->departments.push_back(department);
        departments_.insert(department.code);
    }

    void CheckPostingAccount(int line, int64_t code) const
    {
        detail::CheckPostingAccount(line, *current_, code);
    }

    void CheckDepartment(int line, int64_t code) const
    {
        if (code != 0 && !departments_.count(code))
            Fail(line, "department " + std::to_string(code) +
                           " is not defined (define departments before using them)");
    }

    void Opening(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {"debit", "credit", "dept"});
        NoFields(line, options);
        store::OpeningBalanceRow opening;
        opening.code = ParseCode(line.number, Need(line, positional, 0, "the account code").value);
        CheckPostingAccount(line.number, opening.code);
        if (options.values.count("debit")) opening.debit = ParseAmount(line.number, options.values["debit"]);
        if (options.values.count("credit"))
            opening.credit = ParseAmount(line.number, options.values["credit"]);
        if (options.values.count("dept")) opening.dept = ParseInteger(line.number, options.values["dept"]);
        CheckDepartment(line.number, opening.dept);
        for (const auto& existing : current_->openings)
            if (existing.code == opening.code && existing.dept == opening.dept)
                Fail(line.number, "this account already has an opening for that department");
        current_->openings.push_back(opening);
    }

    void StartEntry(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {"no", "voucher", "period", "kind", "serial"}, {"full-voucher"});
        NoFields(line, options);
        if (current_->info.fiscalFirstDay == 0) Fail(line.number, "fiscal-year must come before the entries");
        Entry entry;
        entry.entry.date = ParseDate(line.number, Need(line, positional, 0, "the posting date").value);
        if (entry.entry.date < current_->info.fiscalFirstDay ||
            entry.entry.date > current_->info.fiscalLastDay)
            Fail(line.number, "the posting date lies outside the fiscal year");
        entry.entry.entryNo =
            options.values.count("no") ? ParseInteger(line.number, options.values["no"]) : nextEntry_;
        if (entryNumbers_.count(entry.entry.entryNo)) Fail(line.number, "entry number used twice");
        entryNumbers_.insert(entry.entry.entryNo);
        nextEntry_ = entry.entry.entryNo + 1;
        entry.entry.voucherNo = options.values.count("voucher")
                                    ? ParseInteger(line.number, options.values["voucher"])
                                    : entry.entry.entryNo;
        entry.entry.slipSerial = options.values.count("serial")
                                     ? ParseInteger(line.number, options.values["serial"])
                                     : entry.entry.entryNo;
        if (options.values.count("period")) {
            entry.entry.periodKind = ParseInteger(line.number, options.values["period"]);
            if (entry.entry.periodKind != 15 && entry.entry.periodKind != 18)
                Fail(line.number, "period= is 15 (mid-year adjustment) or 18 (year-end adjustment)");
        }
        if (options.values.count("kind"))
            entry.entry.entryKind = ParseInteger(line.number, options.values["kind"]);
        entry.entry.fullVoucher = options.flags.count("full-voucher") ? 1 : 0;
        current_->entries.push_back(std::move(entry));
        entryLine_ = line.number;
        entryOpen_ = true;
    }

    // One side of a journal line: "-" or CODE AMOUNT [options].
    void ParseSide(const Line& line, size_t begin, size_t end, bool debit, store::JournalLineRow& row) const
    {
        if (begin >= end)
            Fail(line.number,
                 std::string("the ") + (debit ? "debit" : "credit") + " side is missing (use - for none)");
        const auto& tokens = line.tokens;
        if (tokens[begin].value == "-" && !tokens[begin].hasKey()) {
            if (end - begin != 1) Fail(line.number, "an empty side takes nothing after -");
            return;
        }
        if (end - begin < 2 || tokens[begin].hasKey() || tokens[begin + 1].hasKey())
            Fail(line.number, "a side is: CODE AMOUNT [tax= cat= rate= reduced business= invoice= dept=]");
        int64_t code = ParseCode(line.number, tokens[begin].value);
        CheckPostingAccount(line.number, code);
        int64_t amount = ParseAmount(line.number, tokens[begin + 1].value);
        int64_t tax = 0, category = 0, rate = 0, reduced = 0, business = 0, invoice = 0, dept = 0;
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
        if (category < 0 || category > 49) Fail(line.number, "cat= is a tax category 0-49");
        if (business < 0 || business > 6) Fail(line.number, "business= is 0-6");
        if (invoice != 0 && invoice != 80 && invoice != 50) Fail(line.number, "invoice= is 80 or 50");
        CheckDepartment(line.number, dept);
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

    void JournalLine(const Line& line)
    {
        if (!current_ || !entryOpen_) Fail(line.number, "a journal line belongs under an entry line");
        const auto& tokens = line.tokens;
        size_t slash = tokens.size();
        for (size_t i = 0; i < tokens.size(); ++i)
            if (!tokens[i].hasKey() && !tokens[i].quoted && tokens[i].value == "/") slash = i;
        if (slash == tokens.size())
            Fail(line.number, "a journal line is: DEBIT-SIDE / CREDIT-SIDE \"description\"");
        size_t end = tokens.size();
        store::JournalLineRow row;
        if (tokens.back().quoted && !tokens.back().hasKey()) {
            row.description = ToSjis(line.number, tokens.back().value, 60);
            --end;
        }
        ParseSide(line, 0, slash, true, row);
        ParseSide(line, slash + 1, end, false, row);
        if (row.debitCode == 0 && row.creditCode == 0)
            Fail(line.number, "a journal line needs at least one side");
        Entry& entry = current_->entries.back();
        row.entryNo = entry.entry.entryNo;
        row.lineNo = static_cast<int64_t>(entry.lines.size()) + 1;
        row.serial = nextSerial_++;
        entry.lines.push_back(row);
    }

    void CloseEntry()
    {
        if (!entryOpen_) return;
        entryOpen_ = false;
        const Entry& entry = current_->entries.back();
        if (entry.lines.empty()) Fail(entryLine_, "an entry needs at least one journal line under it");
        // Each amount is at most 10^18 units, but an entry's totals can pass
        // what 64 bits hold; such an entry could never be summed.
        int64_t debit = 0, credit = 0;
        for (const auto& line : entry.lines)
            if (__builtin_add_overflow(debit, line.debitAmount, &debit) ||
                __builtin_add_overflow(debit, line.debitTax, &debit) ||
                __builtin_add_overflow(credit, line.creditAmount, &credit) ||
                __builtin_add_overflow(credit, line.creditTax, &credit))
                Fail(entryLine_, "the entry's totals are too large");
        if (debit != credit)
            Fail(entryLine_, "the entry does not balance: debit and credit (with tax) differ");
    }

    void FinishDataSet()
    {
        CloseEntry();
        if (!current_) return;
        if (current_->info.fiscalFirstDay == 0)
            Fail(dataSetLine_, "the data set needs fiscal-year FIRST LAST");
        for (const auto& [member, line] : memberChecks_)
            if (!accountLines_.count(member))
                Fail(line, "summary member " + std::to_string(member / 10000) +
                               " is not an account of this data set");
        CheckStatementLines(*current_, statementRows_, dataSetLine_);
        statementRows_ = {};
        current_ = nullptr;
        entryNumbers_.clear();
        closingDaySet_ = false;
    }

    void FinishDescription()
    {
        auto hasUser = [&](const std::string& id) {
            for (const auto& user : description_.users)
                if (user.userId == id) return true;
            return false;
        };
        if (description_.sessionUser && !hasUser(*description_.sessionUser))
            Fail(sessionLine_, "session user " + *description_.sessionUser + " is not defined");
        for (size_t i = 0; i < description_.selections.size(); ++i) {
            auto& selection = description_.selections[i];
            if (!hasUser(selection.userId))
                Fail(selectionLines_[i], "user " + selection.userId + " is not defined");
            const DataSet* chosen = nullptr;
            for (const auto& dataSet : description_.dataSets)
                if (dataSet.info.dataNo == selection.dataNo) chosen = &dataSet;
            if (selection.dataNo >= 0 && !chosen)
                Fail(selectionLines_[i], "data set " + std::to_string(selection.dataNo) + " is not defined");
            if (selection.firstNo == -2) selection.firstNo = chosen ? chosen->info.selectionFirstNo : 0;
        }
    }

    Description description_{{}, std::nullopt, {}, {}, store::DefaultEras(), {}};
    DataSet* current_ = nullptr;
    int dataSetLine_ = 0, entryLine_ = 0, sessionLine_ = 0;
    bool entryOpen_ = false, customEras_ = false, closingDaySet_ = false;
    int64_t nextEntry_ = 1, nextSerial_ = 1;
    std::map<int64_t, int> accountLines_;
    std::set<int64_t> departments_, entryNumbers_;
    std::vector<std::pair<int64_t, int>> memberChecks_;
    StatementRows statementRows_;
    std::vector<int> selectionLines_;
};

}  // namespace

Description Parse(std::string_view utf8Text)
{
    return Parser().Run(utf8Text);
}

}  // namespace demodata
