// The description read line by line: the management lines (users, the
// session, selections, companies, eras) here, the lines of a data set handed
// to the files of their kind, and the checks made when a data set or the
// whole description ends.
#include <demodata/builder.h>

#include <map>
#include <set>

#include "demodata_private.h"

namespace demodata {

namespace {

using namespace detail;

// Bytes of a user's environment record, which is created zero-filled only when the user line
// carries fields.
constexpr size_t kUserEnvironmentRecord = 413;

// Reads every line once and keeps the data set being filled in state_. Checks that depend on later
// lines (session and selection users, summary members, statement lines) wait for FinishDataSet or
// FinishDescription.
class Parser {
public:
    Description Run(std::string_view text)
    {
        for (const Line& line : Tokenize(text)) Dispatch(line);
        // The last data set has no following dataset line to close it, so it is finished here,
        // before the description-wide checks.
        FinishDataSet();
        FinishDescription();
        return std::move(description_);
    }

private:
    void Dispatch(const Line& line)
    {
        // A line whose first word is an unquoted number or "-" continues the open journal entry.
        // Any other line closes that entry first, before its keyword is even checked.
        const Token& first = line.tokens.front();
        if (!first.hasKey() && !first.quoted && !first.value.empty() &&
            (std::isdigit(static_cast<unsigned char>(first.value[0])) || first.value == "-")) {
            JournalLine(line, state_);
            return;
        }
        CloseEntry(state_);
        const std::string& word = first.value;
        if (first.hasKey() || first.quoted) Fail(line.number, "a line must begin with a keyword");
        // Management keywords are accepted inside a dataset block too and do not end it; the lines
        // after them still go to the current data set.
        if (word == "user")
            User(line);
        else if (word == "session")
            Session(line);
        else if (word == "select")
            Select(line);
        else if (word == "saved-setting")
            Saved(line);
        else if (word == "company")
            Company(line);
        else if (word == "era")
            Era(line);
        else if (word == "menu")
            Menu(line);
        else if (word == "rights")
            Rights(line);
        else if (word == "dataset")
            StartDataSet(line);
        else if (state_.dataSet == nullptr)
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
        // The optional name is converted by ToSjis within 64 bytes.
        if (positional.size() > 1) user.name = ToSjis(line.number, positional[1]->value, 64);
        // Without fields the environment stays empty; with fields, they are written into 413 zero
        // bytes.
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
        // A later session line replaces the user. The user is only checked in FinishDescription,
        // so users may be defined after this line, and sessionLine_ keeps the line number for that
        // error.
        description_.sessionUser = Need(line, positional, 0, "the user id").value;
        sessionLine_ = line.number;
    }

    // "saved-setting USER TYPE KEY SIZE [FIELDS]": a saved record of SIZE zero bytes
    // that the fields fill, e.g. the main window's placement.
    void Saved(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 4, options, {});
        store::SavedSettingRow saved;
        saved.userId = Need(line, positional, 0, "the user id").value;
        saved.fileType = ParseInteger(line.number, Need(line, positional, 1, "the file type").value);
        saved.key = Need(line, positional, 2, "the key").value;
        int64_t size = ParseInteger(line.number, Need(line, positional, 3, "the size").value);
        if (size < 1 || size > 65536) Fail(line.number, "a saved record has 1 to 65536 bytes");
        // A record is a duplicate only when user, file type and key all match. The user itself is
        // not checked to exist.
        for (const auto& existing : description_.savedSettings)
            if (existing.userId == saved.userId && existing.fileType == saved.fileType &&
                existing.key == saved.key)
                Fail(line.number, "saved record " + saved.key + " is defined twice");
        // The fields fill SIZE zero bytes; bytes no field touches stay zero.
        std::string data(static_cast<size_t>(size), '\0');
        ApplyFields(line, options, data);
        saved.data = data;
        description_.savedSettings.push_back(saved);
    }

    void Select(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 1, options, {"dataset", "first"});
        NoFields(line, options);
        store::SelectionRow selection;
        selection.userId = Need(line, positional, 0, "the user id").value;
        // -1 stands for no data set and -2 for a first number still to be resolved in
        // FinishDescription. selectionLines_ stays index-parallel to selections so those later
        // errors can name the line.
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
            // Splits at the first comma: "numbers=1,2" gives number1 1 and number2 2.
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
        // The first era line drops the default eras, so the eras come either all from the store
        // defaults or all from era lines. The duplicate check below therefore sees only era lines.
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

    // "menu GROUP TASK key=N [key2=N]": the menu record of a task and the
    // rights keys it asks for.
    void Menu(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        NoMore(line, positional, 2, options, {"key", "key2"});
        NoFields(line, options);
        store::MenuRow menu;
        menu.group = ParseInteger(line.number, Need(line, positional, 0, "the task group").value);
        menu.task = ParseInteger(line.number, Need(line, positional, 1, "the task number").value);
        // Unlike key2, the rights key is required.
        if (!options.values.count("key")) Fail(line.number, "a menu record needs its rights key: key=N");
        menu.rightsKey = ParseInteger(line.number, options.values["key"]);
        if (options.values.count("key2")) menu.secondKey = ParseInteger(line.number, options.values["key2"]);
        for (const auto& existing : description_.menus)
            if (existing.group == menu.group && existing.task == menu.task)
                Fail(line.number, "the menu record of a task is defined twice");
        description_.menus.push_back(menu);
    }

    // "rights ID [KEY...]": the only rights keys the user holds (none when no
    // key is given: a row with key 0, which grants nothing).
    void Rights(const Line& line)
    {
        Options options;
        auto positional = Positional(line, &options);
        // Passing positional.size() as the count lets any number of keys through, while options
        // and flags are still checked.
        NoMore(line, positional, positional.size(), options, {});
        NoFields(line, options);
        std::string userId = Need(line, positional, 0, "the user id").value;
        bool known = false;
        for (const auto& user : description_.users) known = known || user.userId == userId;
        // The user must be defined on an earlier line; unlike session and select, this is not
        // deferred.
        if (!known) Fail(line.number, "user " + userId + " is not defined (define it before its rights)");
        for (const auto& existing : description_.rights)
            if (existing.userId == userId)
                Fail(line.number, "the rights of user " + userId + " are given twice");
        // No keys yields a single row with key 0; otherwise there is one row per key, in line
        // order.
        if (positional.size() == 1) description_.rights.push_back({userId, 0});
        for (size_t i = 1; i < positional.size(); ++i) {
            int64_t key = ParseInteger(line.number, positional[i]->value);
            if (key == 0) Fail(line.number, "rights key 0 grants nothing: leave the keys out for none");
            description_.rights.push_back({userId, key});
        }
    }

    void StartDataSet(const Line& line)
    {
        // The previous data set is finished, with its own state, before state_ is pointed at the
        // new one.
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
        // Defaults that later setting lines may override: the id derived from the number, a
        // selection first number equal to the data-set number, and 256 zero bytes of auxiliary
        // items.
        dataSet.info.dataId = DefaultDataId(dataSet.info.dataNo);
        dataSet.info.selectionFirstNo = dataSet.info.dataNo;
        dataSet.info.aux.assign(256, '\0');
        description_.dataSets.push_back(std::move(dataSet));
        state_ = DataSetState{};
        // state_.dataSet points into description_.dataSets. It stays valid because the next
        // push_back happens only after FinishDataSet has cleared state_.
        state_.dataSet = &description_.dataSets.back();
        state_.line = line.number;
    }

    // The lines of a data set other than its settings, by keyword.
    void DataSetLine(const Line& line)
    {
        using Handler = void (*)(const Line&, DataSetState&);
        // Built once per process. SettingLine is asked first, so a setting keyword never reaches
        // this map.
        static const std::map<std::string, Handler> handlers = {
            {"account", [](const Line& l, DataSetState& s) { AccountLine(l, s, false); }},
            {"summary", [](const Line& l, DataSetState& s) { AccountLine(l, s, true); }},
            {"department", DepartmentLine},
            {"opening", OpeningLine},
            {"entry", EntryLine},
            {"asset", [](const Line& l, DataSetState& s) { AssetLine(l, *s.dataSet); }},
            {"asset-year", [](const Line& l, DataSetState& s) { AssetYearLine(l, *s.dataSet); }},
            {"breakdown", [](const Line& l, DataSetState& s) { BreakdownLine(l, *s.dataSet); }},
            {"asset-kind", [](const Line& l, DataSetState& s) { AssetKindLine(l, *s.dataSet); }},
            {"asset-option", [](const Line& l, DataSetState& s) { AssetOptionLine(l, *s.dataSet); }},
            {"statement-lines",
             [](const Line& l, DataSetState& s) { StatementDefaultsLine(l, *s.dataSet, s.statementRows); }},
            {"statement-line",
             [](const Line& l, DataSetState& s) { StatementLineDefinition(l, *s.dataSet, s.statementRows); }},
            {"statement-accounts",
             [](const Line& l, DataSetState& s) { StatementAccountsLine(l, *s.dataSet, s.statementRows); }},
            {"saved", [](const Line& l, DataSetState& s) { SavedLine(l, *s.dataSet); }},
            {"bank-detail", BankDetailLine},
        };
        if (SettingLine(line, description_.dataSets, state_)) return;
        const std::string& word = line.tokens.front().value;
        auto found = handlers.find(word);
        if (found == handlers.end()) Fail(line.number, "unknown keyword \"" + word + "\"");
        found->second(line, state_);
    }

    void FinishDataSet()
    {
        CloseEntry(state_);
        DataSet* dataSet = state_.dataSet;
        // Nothing to check before the first dataset line.
        if (dataSet == nullptr) return;
        // fiscalFirstDay 0 means no fiscal-year line was given.
        if (dataSet->info.fiscalFirstDay == 0) Fail(state_.line, "the data set needs fiscal-year FIRST LAST");
        // Summary members are checked here rather than on the summary line, so a member may be
        // defined after the summary that names it. The error points at the summary's line.
        for (const auto& [member, line] : state_.memberChecks)
            if (!state_.accountLines.count(member))
                Fail(line, "summary member " + std::to_string(member / 10000) +
                               " is not an account of this data set");
        CheckStatementLines(*dataSet, state_.statementRows, state_.line);
        state_ = DataSetState{};
    }

    void FinishDescription()
    {
        auto hasUser = [&](const std::string& id) {
            for (const auto& user : description_.users)
                if (user.userId == id) return true;
            return false;
        };
        // Users are checked only now, so session and select lines may come before the user lines
        // they name.
        if (description_.sessionUser && !hasUser(*description_.sessionUser))
            Fail(sessionLine_, "session user " + *description_.sessionUser + " is not defined");
        for (size_t i = 0; i < description_.selections.size(); ++i) {
            auto& selection = description_.selections[i];
            if (!hasUser(selection.userId))
                Fail(selectionLines_[i], "user " + selection.userId + " is not defined");
            const DataSet* chosen = nullptr;
            for (const auto& dataSet : description_.dataSets)
                if (dataSet.info.dataNo == selection.dataNo) chosen = &dataSet;
            // dataNo -1 (no dataset= given) passes without a matching data set.
            if (selection.dataNo >= 0 && !chosen)
                Fail(selectionLines_[i], "data set " + std::to_string(selection.dataNo) + " is not defined");
            // An unresolved first number takes the chosen data set's first number, or 0 when none
            // is chosen. For "select u dataset=3", where data set 3 has first-no 7, firstNo
            // becomes 7; an explicit first= is kept as given.
            if (selection.firstNo == -2) selection.firstNo = chosen ? chosen->info.selectionFirstNo : 0;
        }
    }

    // Eras start as the store defaults until the first era line replaces them.
    Description description_{{}, std::nullopt, {}, {}, store::DefaultEras(), {}, {}, {}, {}};
    DataSetState state_;
    int sessionLine_ = 0;
    bool customEras_ = false;
    std::vector<int> selectionLines_;
};

}  // namespace

Description Parse(std::string_view utf8Text)
{
    // A fresh Parser per call, so no state carries over between descriptions.
    return Parser().Run(utf8Text);
}

}  // namespace demodata
