// General-ledger lines of one account between two dates: searched for by
// themselves, or read from the pass that serves the accounts in code order.
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/account_tables.h>

#include <cstring>

#include "ledger_pass.h"
#include "line_query.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// Parameters: ?1-?2 the account's code range, ?3-?4 the dates, ?5-?6 the tax
// categories that post to it implicitly (an empty range for other accounts).
// The last column is the ledger side: direct presence first, else the side
// whose tax posts to the account (2 debit, 1 credit, 3 both).
const char* const kSide =
    ", CASE WHEN l.dr_code BETWEEN ?1 AND ?2 OR l.cr_code BETWEEN ?1 AND ?2 THEN "
    "(CASE WHEN l.dr_code BETWEEN ?1 AND ?2 THEN 2 ELSE 0 END) + (CASE WHEN l.cr_code BETWEEN ?1 AND ?2 THEN "
    "1 ELSE 0 END) "
    "ELSE (CASE WHEN l.dr_cat BETWEEN ?5 AND ?6 AND l.dr_tax != 0 THEN 2 ELSE 0 END) + "
    "(CASE WHEN l.cr_cat BETWEEN ?5 AND ?6 AND l.cr_tax != 0 THEN 1 ELSE 0 END) END";
// "+e.date": the lines are found through the account indexes, not by
// walking every entry of the dates.
const char* const kFrom =
    " FROM journal_line l JOIN journal_entry e ON e.entry_no = l.entry_no WHERE +e.date BETWEEN ?3 AND ?4 "
    "AND ";
const char* const kDirect = "(l.dr_code BETWEEN ?1 AND ?2 OR l.cr_code BETWEEN ?1 AND ?2)";
const char* const kWithImplicit =
    "(l.dr_code BETWEEN ?1 AND ?2 OR l.cr_code BETWEEN ?1 AND ?2 OR "
    "(l.dr_cat BETWEEN ?5 AND ?6 AND l.dr_tax != 0) OR (l.cr_cat BETWEEN ?5 AND ?6 AND l.cr_tax != 0))";
const char* const kOrder = " ORDER BY e.date, l.entry_no, l.line_no";

struct LedgerQuery {
    std::string sql;
    std::vector<int64_t> values;
};

// The condition and dates of the ledger, apart from its account.
LedgerScope MakeScope(const Condition& condition, const StMOTOCHOHYOJIINFO& display)
{
    LedgerScope scope;
    std::vector<int64_t> values(kScopeFirstParameter - 1);
    scope.conditionSql = ConditionSql(condition, LineItemColumn, values);
    scope.conditionValues.assign(values.begin() + (kScopeFirstParameter - 1), values.end());
    scope.firstDate = display.firstDate;
    scope.lastDate = display.lastDate;
    return scope;
}

// The query of the ledger the display record asks for. Only a main suspense
// account receives lines through their tax, as only it is summed with it.
LedgerQuery MakeQuery(Connection& store, const Condition& condition, const StMOTOCHOHYOJIINFO& display,
                      bool count)
{
    int64_t code = display.code;
    int64_t low = code, high = code;
    if (code % 10000 == 0) high = code + 9999;
    int64_t firstCategory = 1, lastCategory = 0;
    if (code % 10000 == 0) {
        auto accounts = layer::store::Select(store, layer::store::AccountTable(), "WHERE code = ?", code);
        auto nature = accounts.empty() ? 0 : static_cast<uint32_t>(accounts.front().nature);
        if (nature == kOutputTaxSuspense || nature == kInputTaxSuspense)
            for (const SuspenseAccount& suspense : SuspenseAccounts(store))
                if (suspense.code == code)
                    firstCategory = suspense.firstCategory, lastCategory = suspense.lastCategory;
    }
    bool implicit = lastCategory != 0;
    LedgerQuery query;
    query.values = {low, high, display.firstDate, display.lastDate, firstCategory, lastCategory};
    std::string where = ConditionSql(condition, LineItemColumn, query.values);
    std::string select =
        count ? std::string("SELECT count(*)") : std::string("SELECT ") + kLineColumns + kSide;
    // The side expression names ?5 and ?6 only in the walk; SQLite accepts
    // unused numbered parameters, so both texts bind the same values.
    query.sql = select + kFrom + (implicit ? kWithImplicit : kDirect) + " AND (" + where + ")" +
                (count ? "" : kOrder);
    return query;
}

}  // namespace

ClRuleMotocho::ClRuleMotocho() = default;
ClRuleMotocho::~ClRuleMotocho() = default;

int32_t ClRuleMotocho::MoveReady(const StFINDINFO* condition, const StORDERINFO*,
                                 const StMOTOCHOHYOJIINFO* display, int32_t)
{
    query_.reset();
    pass_.reset();
    delivered_ = 0;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    Condition parsed;
    if (display == nullptr || ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    try {
        auto store = DataSetStore(dataId());
        LedgerQuery query = MakeQuery(*store, parsed, *display, false);
        ownSql_ = std::move(query.sql);
        ownValues_ = std::move(query.values);
        if (UsePass(store, MakeScope(parsed, *display), display->code)) return kOk;
        query_ = std::make_unique<LiveQuery>(store, ownSql_, ownValues_);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleMotocho::GetCount(const StFINDINFO* condition, const StMOTOCHOHYOJIINFO* display,
                                uint32_t* count, int32_t)
{
    if (count == nullptr) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    Condition parsed;
    if (display == nullptr || ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    try {
        auto store = DataSetStore(dataId());
        LedgerScope scope = MakeScope(parsed, *display);
        if (auto pass = LedgerPass::Existing(*store, scope); pass && display->code % 10000 == 0) {
            try {
                *count = pass->Count(display->code);
                return kOk;
            } catch (const StoreError& error) {
                StoreFailure(error);
                LedgerPass::GiveUp(*store, scope);
            }
        }
        LedgerQuery query = MakeQuery(*store, parsed, *display, true);
        layer::store::Statement statement(*store, query.sql);
        statement.BindIntegers(query.values);
        *count = statement.Step() ? static_cast<uint32_t>(statement.Int(0)) : 0;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleMotocho::SetMovePos(uint32_t position)
{
    if (!query_ && !pass_) return kNotReady;
    try {
        // The pass only moves on; another position searches for the
        // account's lines by themselves.
        if (pass_ && (position < delivered_ || !pass_->Holds(ticket_))) LeavePass();
        if (pass_) {
            StMOTOCHOINFO skipped;
            while (delivered_ < position && pass_->Next(ticket_, &skipped)) ++delivered_;
            return kOk;
        }
        query_->Seek(position);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleMotocho::MoveFirst(StMOTOCHOINFO* record)
{
    if (int32_t result = SetMovePos(0); result != kOk) return result;
    return MoveNext(record);
}

int32_t ClRuleMotocho::MoveNext(StMOTOCHOINFO* record)
{
    if (record == nullptr) return kBadArgument;
    if (!query_ && !pass_) return kNotReady;
    try {
        if (pass_ && !pass_->Holds(ticket_)) LeavePass();
        if (pass_) {
            bool delivered = false;
            try {
                delivered = pass_->Next(ticket_, record);
            } catch (const StoreError& error) {
                StoreFailure(error);
                LeavePass();
                return MoveNext(record);
            }
            if (!delivered) return kEndOfData;
            ++delivered_;
            return kOk;
        }
        if (!query_->Next()) return kEndOfData;
        FillLine(query_->row(), &record->line);
        record->ledgerSide = static_cast<uint8_t>(query_->row().Int(kLineColumnCount));
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleMotocho::MoveFinish()
{
    query_.reset();
    pass_.reset();
    return kOk;
}

// A pass that cannot be made (no room for its temporary file) leaves the
// accounts to their own queries.
bool ClRuleMotocho::UsePass(const std::shared_ptr<Connection>& store, const LedgerScope& scope, int32_t code)
{
    try {
        auto pass = LedgerPass::ForAccount(store, scope, code);
        if (!pass) return false;
        auto ticket = pass->Start(code);
        if (!ticket) return false;
        pass_ = pass;
        ticket_ = *ticket;
        return true;
    } catch (const StoreError& error) {
        StoreFailure(error);
        LedgerPass::GiveUp(*store, scope);
        return false;
    }
}

// Another walk took the pass, or this one went back: the account's own
// query goes on from the lines already delivered.
void ClRuleMotocho::LeavePass()
{
    pass_.reset();
    query_ = std::make_unique<LiveQuery>(DataSetStore(dataId()), ownSql_, ownValues_);
    query_->Seek(delivered_);
}
