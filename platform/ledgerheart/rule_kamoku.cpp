// Account sums: per account and column, debit and credit with and without
// tax, aggregated by the store, then rolled up into main accounts, summary
// accounts and the rows the core computes itself.
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/account_tables.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;
using layer::store::AccountRow;
using layer::store::Statement;

namespace {

// Compared against the whole nature field to find the account whose opening feeds the
// brought-forward line.
constexpr uint32_t kBroughtForwardSource = 0x80202010;
// Either of these nature bits marks an account whose net balance goes into the period result.
constexpr uint32_t kIncomeStatementBit = 0x40000000;
constexpr uint32_t kManufacturingCostBit = 0x20000000;
// Column 0 holds openings, columns 1-12 the month indexes 1-12, and columns 13 and 14 the month
// indexes 18 and 15.
constexpr int kColumns = 15;

// Blocks in record order: debit without tax, debit with tax, credit without, credit with.
enum Block { kDebitExcl, kDebitIncl, kCreditExcl, kCreditIncl };

// A block-by-column table of sums, zero on construction; Add sums element by element.
struct Amounts {
    int64_t value[4][kColumns] = {};
    void Add(const Amounts& other)
    {
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < kColumns; ++c) value[b][c] += other.value[b][c];
    }
};

// Lines whose month index has no column give -1 and are skipped by SumSide; for example 7 maps to
// 7, 18 to 13, and 0 or 13 to -1. Column 0 never comes from journal lines.
int ColumnOfMonthIndex(int64_t monthIndex)
{
    if (monthIndex >= 1 && monthIndex <= 12) return static_cast<int>(monthIndex);
    if (monthIndex == 18) return 13;
    if (monthIndex == 15) return 14;
    return -1;
}

// One side's sums per account, month index and tax category, read in the
// order of the side's covering index.
const char* const kDebitSums =
    "SELECT dr_code, month_idx, dr_cat, sum(dr_amount), sum(dr_tax) FROM journal_line "
    "GROUP BY dr_code, month_idx, dr_cat";
// The department variants bind the department to ?1 and match it on the same side as the code
// summed.
const char* const kDebitSumsOfDepartment =
    "SELECT dr_code, month_idx, dr_cat, sum(dr_amount), sum(dr_tax) FROM journal_line WHERE dr_dept = ?1 "
    "GROUP BY dr_code, month_idx, dr_cat";
const char* const kCreditSums =
    "SELECT cr_code, month_idx, cr_cat, sum(cr_amount), sum(cr_tax) FROM journal_line "
    "GROUP BY cr_code, month_idx, cr_cat";
const char* const kCreditSumsOfDepartment =
    "SELECT cr_code, month_idx, cr_cat, sum(cr_amount), sum(cr_tax) FROM journal_line WHERE cr_dept = ?1 "
    "GROUP BY cr_code, month_idx, cr_cat";
// Openings have no month or tax, so SumOpenings adds them to column 0 only.
const char* const kOpenings = "SELECT code, sum(debit), sum(credit) FROM opening_balance GROUP BY code";
const char* const kOpeningsOfDepartment =
    "SELECT code, sum(debit), sum(credit) FROM opening_balance WHERE dept = ?1 GROUP BY code";

// Single-use builder: Build moves own_ into total_, so it must not run twice on the same object.
class SumBuilder {
public:
    SumBuilder(Connection& store, std::optional<int32_t> department) : store_(store), department_(department)
    {
    }

    std::vector<StKAMOKUSUMINFO> Build()
    {
        // Accounts are read in code order; the roll-up, RowCount and Rows rely on sub-accounts
        // directly following their main account.
        accounts_ = layer::store::Select(store_, layer::store::AccountTable(), "ORDER BY code");
        for (size_t i = 0; i < accounts_.size(); ++i) indexOf_[accounts_[i].code] = i;
        own_.assign(accounts_.size(), Amounts{});
        // The order matters: PostImplicitTax needs the tax arrays filled by both sides,
        // RollUpSubAccounts moves own_ into total_, and ComputeCoreRows and Rows read only total_.
        SumSide(department_ ? kDebitSumsOfDepartment : kDebitSums, kDebitExcl, kDebitIncl, outDebit_,
                inDebit_);
        SumSide(department_ ? kCreditSumsOfDepartment : kCreditSums, kCreditExcl, kCreditIncl, outCredit_,
                inCredit_);
        SumOpenings();
        PostImplicitTax();
        RollUpSubAccounts();
        ComputeCoreRows();
        return Rows();
    }

private:
    // Rows with an unknown code or an unmapped month index are dropped. For example, a
    // sales-category line of 1000 with tax 100 in month 4 adds 1000 to excl[4], 1100 to incl[4]
    // and 100 to outTax[4].
    void SumSide(const char* sql, Block excl, Block incl, int64_t (&outTax)[kColumns],
                 int64_t (&inTax)[kColumns])
    {
        Statement statement(store_, sql);
        // Only the department queries have a parameter, so binding is skipped for the whole data
        // set.
        if (department_) statement.Bind(1, *department_);
        while (statement.Step()) {
            auto found = indexOf_.find(statement.Int(0));
            int column = ColumnOfMonthIndex(statement.Int(1));
            if (found == indexOf_.end() || column < 0) continue;
            Amounts& amounts = own_[found->second];
            int64_t category = statement.Int(2), amount = statement.Int(3), tax = statement.Int(4);
            amounts.value[excl][column] += amount;
            amounts.value[incl][column] += amount + tax;
            if (category >= kFirstSalesCategory && category <= kLastSalesCategory) outTax[column] += tax;
            if (category >= kFirstPurchaseCategory && category <= kLastPurchaseCategory) inTax[column] += tax;
        }
    }

    // Openings carry no tax split, so each amount is added unchanged to both the with-tax and
    // without-tax blocks.
    void SumOpenings()
    {
        Statement statement(store_, department_ ? kOpeningsOfDepartment : kOpenings);
        if (department_) statement.Bind(1, *department_);
        while (statement.Step()) {
            auto found = indexOf_.find(statement.Int(0));
            if (found == indexOf_.end()) continue;
            Amounts& amounts = own_[found->second];
            amounts.value[kDebitExcl][0] += statement.Int(1);
            amounts.value[kDebitIncl][0] += statement.Int(1);
            amounts.value[kCreditExcl][0] += statement.Int(2);
            amounts.value[kCreditIncl][0] += statement.Int(2);
        }
    }

    // Without tax, a side's tax belongs to the suspense account of its
    // category; with tax it stays on the account itself.
    void PostImplicitTax()
    {
        // Each suspense account takes the output-tax arrays if its nature is output suspense, else
        // the input-tax arrays. A suspense code missing from the account table makes at() throw,
        // which aborts Build.
        for (const SuspenseAccount& suspense : SuspenseAccounts(store_)) {
            bool output = suspense.nature == kOutputTaxSuspense;
            const int64_t(&debit)[kColumns] = output ? outDebit_ : inDebit_;
            const int64_t(&credit)[kColumns] = output ? outCredit_ : inCredit_;
            Amounts& target = own_[indexOf_.at(suspense.code)];
            // Only the without-tax blocks gain the tax: in the with-tax blocks it was already
            // counted on the line's own account in SumSide.
            for (int c = 0; c < kColumns; ++c) {
                target.value[kDebitExcl][c] += debit[c];
                target.value[kCreditExcl][c] += credit[c];
            }
        }
    }

    // A main account's rows carry the account and all its sub-accounts.
    // Only main accounts gain and only sub-accounts give, so the sums are
    // rolled up where they stand, without a copy.
    void RollUpSubAccounts()
    {
        for (size_t i = 0; i < accounts_.size(); ++i) {
            // A code with nonzero last four digits is a sub-account; its parent is the code
            // rounded down to a multiple of 10000, so 12345678 rolls into 12340000. A sub-account
            // whose parent is not in the table keeps its sums.
            if (accounts_[i].code % 10000 == 0) continue;
            auto parent = indexOf_.find(accounts_[i].code / 10000 * 10000);
            if (parent != indexOf_.end()) own_[parent->second].Add(own_[i]);
        }
        // own_ is not read after this move.
        total_ = std::move(own_);
    }

    // The period result (credit minus debit of the income-statement and
    // manufacturing-cost posting accounts, per column: what the goods made
    // cost is an expense of the period too) goes to the net-assets account
    // that carries it, so the balance sheet balances; the brought-forward
    // line shows the opening of the brought-forward net-assets account in
    // column 0.
    void ComputeCoreRows()
    {
        Amounts result;
        for (size_t i = 0; i < accounts_.size(); ++i) {
            const AccountRow& account = accounts_[i];
            // Only main, non-summary, role-less accounts with either nature bit count. Their
            // totals already include their sub-accounts, so subs are not visited again.
            if (account.code % 10000 != 0 || account.kind == layer::store::kSummaryAccount ||
                account.role != layer::store::kNoRole ||
                !(account.nature & (kIncomeStatementBit | kManufacturingCostBit)))
                continue;
            for (int c = 0; c < kColumns; ++c) {
                // The result is kept as credit minus debit in the credit blocks; for example,
                // credit 5000 and debit 3000 add 2000.
                result.value[kCreditExcl][c] +=
                    total_[i].value[kCreditExcl][c] - total_[i].value[kDebitExcl][c];
                result.value[kCreditIncl][c] +=
                    total_[i].value[kCreditIncl][c] - total_[i].value[kDebitIncl][c];
            }
        }
        std::optional<size_t> broughtForward;
        // If several main accounts match, the last one in code order is the source.
        for (size_t i = 0; i < accounts_.size(); ++i)
            if (static_cast<uint32_t>(accounts_[i].nature) == kBroughtForwardSource &&
                accounts_[i].code % 10000 == 0)
                broughtForward = i;
        bool resultPosted = false;
        for (size_t i = 0; i < accounts_.size(); ++i) {
            if (accounts_[i].code % 10000 != 0) continue;
            // Only the first main account with this role receives the result; any later one with
            // the same role gets nothing.
            if (accounts_[i].role == layer::store::kCarriesPeriodResult && !resultPosted) {
                resultPosted = true;
                for (int c = 0; c < kColumns; ++c) {
                    PostNet(i, kDebitExcl, kCreditExcl, c, result.value[kCreditExcl][c]);
                    PostNet(i, kDebitIncl, kCreditIncl, c, result.value[kCreditIncl][c]);
                }
            } else if (accounts_[i].role == layer::store::kBroughtForwardLine && broughtForward) {
                const Amounts& source = total_[*broughtForward];
                PostNet(i, kDebitExcl, kCreditExcl, 0,
                        source.value[kCreditExcl][0] - source.value[kDebitExcl][0]);
                PostNet(i, kDebitIncl, kCreditIncl, 0,
                        source.value[kCreditIncl][0] - source.value[kDebitIncl][0]);
            }
        }
    }

    // A non-negative net goes to the credit block and a negative one to the debit block as a
    // positive amount; for example, a net of -200 adds 200 to debit.
    void PostNet(size_t account, Block debit, Block credit, int column, int64_t net)
    {
        if (net >= 0)
            total_[account].value[credit][column] += net;
        else
            total_[account].value[debit][column] -= net;
    }

    // Leaves reached from a summary account, each once.
    void CollectLeaves(int64_t code, const std::multimap<int64_t, int64_t>& members,
                       std::set<int64_t>& leaves, std::set<int64_t>& visited) const
    {
        // visited stops cycles and repeat visits, and the leaves set counts a member reached by
        // two paths only once. Member codes missing from the account table are skipped.
        if (!visited.insert(code).second) return;
        auto [begin, end] = members.equal_range(code);
        for (auto it = begin; it != end; ++it) {
            auto found = indexOf_.find(it->second);
            if (found == indexOf_.end()) continue;
            if (accounts_[found->second].kind == layer::store::kSummaryAccount)
                CollectLeaves(it->second, members, leaves, visited);
            else
                leaves.insert(it->second);
        }
    }

    Amounts SummaryAmounts(int64_t code, const std::multimap<int64_t, int64_t>& members) const
    {
        std::set<int64_t> leaves, visited;
        CollectLeaves(code, members, leaves, visited);
        Amounts sum;
        // Each leaf adds its rolled-up total, so a main-account leaf brings in its sub-accounts'
        // sums.
        for (int64_t leaf : leaves) sum.Add(total_[indexOf_.at(leaf)]);
        return sum;
    }

    StKAMOKUSUMINFO Row(const AccountRow& account, const Amounts& amounts, uint8_t rowKind, uint8_t hasSub,
                        bool notInUse) const
    {
        StKAMOKUSUMINFO row;
        // The record is zero-filled first, so text fields shorter than their buffers end in zeros.
        std::memset(&row, 0, sizeof row);
        CopyBytes(row.key, sizeof row.key, account.key);
        row.code = static_cast<int32_t>(account.code);
        // mainNo is the code with its last four digits dropped, e.g. 12340000 gives 1234.
        row.mainNo = static_cast<int16_t>(account.code / 10000);
        CopyText(row.formalName, sizeof row.formalName, account.formalName, 30);
        CopyText(row.shortName, sizeof row.shortName,
                 account.shortName.empty() ? account.formalName : account.shortName, 25);
        CopyText(row.secondName, sizeof row.secondName, account.secondName, 30);
        row.notInUse = notInUse ? 1 : 0;
        row.summaryRow = account.kind == layer::store::kSummaryAccount ? 1 : 0;
        row.rowKind = rowKind;
        row.hasSub = hasSub;
        row.side = static_cast<uint8_t>(account.side);
        row.nature = static_cast<uint32_t>(account.nature);
        std::memcpy(row.debitExcl, amounts.value[kDebitExcl], sizeof row.debitExcl);
        std::memcpy(row.debitIncl, amounts.value[kDebitIncl], sizeof row.debitIncl);
        std::memcpy(row.creditExcl, amounts.value[kCreditExcl], sizeof row.creditExcl);
        std::memcpy(row.creditIncl, amounts.value[kCreditIncl], sizeof row.creditIncl);
        return row;
    }

    // The rows Rows() lists: one per account, and a second one per main
    // account with sub-accounts. Reserved up front, the rows (over 600 bytes
    // each) are written once instead of being moved at every growth.
    size_t RowCount() const
    {
        // The test matches the hasSubs test in Rows. For example, 10000, 10001, 10002 and 20000
        // give 4 accounts plus 1 closing row, 5 in all.
        size_t count = accounts_.size();
        for (size_t i = 0; i + 1 < accounts_.size(); ++i)
            if (accounts_[i].kind != layer::store::kSummaryAccount && accounts_[i].code % 10000 == 0 &&
                accounts_[i + 1].code / 10000 == accounts_[i].code / 10000)
                ++count;
        return count;
    }

    // Code order; an account with sub-accounts is listed before them and
    // again after them; only the first row of an account is counted.
    std::vector<StKAMOKUSUMINFO> Rows() const
    {
        // A summary code may have many members, hence the multimap; all members are loaded at
        // once.
        std::multimap<int64_t, int64_t> members;
        for (const auto& member : layer::store::Select(store_, layer::store::SummaryMemberTable(), ""))
            members.emplace(member.summaryCode, member.memberCode);
        std::vector<StKAMOKUSUMINFO> rows;
        rows.reserve(RowCount());
        for (size_t i = 0; i < accounts_.size();) {
            const AccountRow& account = accounts_[i];
            bool notInUse = account.notInUse != 0;
            if (account.kind == layer::store::kSummaryAccount) {
                // A summary row (kind 2) takes its sums from its leaves, not from total_, and
                // never has a closing row.
                rows.push_back(Row(account, SummaryAmounts(account.code, members), 2, 0, notInUse));
                ++i;
                continue;
            }
            size_t end = i + 1;
            // A main account's range runs over the following accounts with the same main number; a
            // sub-account reached on its own, with no main account before it, covers only itself.
            if (account.code % 10000 == 0)
                while (end < accounts_.size() && accounts_[end].code / 10000 == account.code / 10000) ++end;
            // The first row's kind is 1 for a sub-account, 3 for a main account with a role, and 0
            // otherwise.
            uint8_t firstKind = account.code % 10000 != 0 ? 1 : account.role != layer::store::kNoRole ? 3 : 0;
            bool hasSubs = end > i + 1;
            rows.push_back(Row(account, total_[i], firstKind, hasSubs ? 1 : 0, notInUse));
            for (size_t s = i + 1; s < end; ++s)
                rows.push_back(Row(accounts_[s], total_[s], 1, 0, notInUse || accounts_[s].notInUse != 0));
            // The closing row repeats the main account's totals with kind 1 and hasSub 1. For
            // example, 10000 with 10001 and 10002 gives rows 10000, 10001, 10002, 10000.
            if (hasSubs) rows.push_back(Row(account, total_[i], 1, 1, notInUse));
            i = end;
        }
        return rows;
    }

    // A reference: the connection must outlive the builder.
    Connection& store_;
    std::optional<int32_t> department_;
    std::vector<AccountRow> accounts_;
    std::map<int64_t, size_t> indexOf_;
    // own_ holds each account's own sums before the roll-up; total_ holds them after, including
    // sub-accounts and the core rows.
    std::vector<Amounts> own_, total_;
    // Per-column tax by side (debit or credit) and by kind (output or input), filled by SumSide
    // and spent by PostImplicitTax.
    int64_t outDebit_[kColumns] = {}, inDebit_[kColumns] = {}, outCredit_[kColumns] = {},
            inCredit_[kColumns] = {};
};

}  // namespace

namespace ledgerheart::detail {

// A fresh builder for each call; nullopt sums the whole data set.
std::vector<StKAMOKUSUMINFO> ComputeAccountSums(Connection& store, std::optional<int32_t> department)
{
    return SumBuilder(store, department).Build();
}

}  // namespace ledgerheart::detail

int32_t ClRuleKamoku::MoveReady(int16_t sumType, int16_t deptType, int16_t dispType,
                                const StFINDINFO* condition, const StBUMONINFO* department, int16_t past)
{
    // State is reset before any check, so a failing call leaves the walk not ready with no rows.
    ready_ = false;
    rows_.clear();
    next_ = 0;
    // Only sum type 1, display type 0, past 0 and department type 0 or 4 are accepted; type 4 also
    // needs a department record.
    if (sumType != 1 || dispType != 0 || past != 0 || (deptType != 0 && deptType != 4)) return kBadArgument;
    if (deptType == 4 && department == nullptr) return kBadArgument;
    Condition parsed;
    // The condition must parse, but the sums are not filtered by it.
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId());
        std::optional<int32_t> only;
        // A department record handed in narrows the sums to it, whatever
        // the type; type 0 without one is the whole data set.
        if (department != nullptr) only = department->code;
        // All rows are computed here; GetSumCount, SetMovePos and MoveNext only read rows_.
        rows_ = ComputeAccountSums(*store, only);
        ready_ = true;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleKamoku::GetSumCount(uint32_t* count)
{
    if (count == nullptr) return kBadArgument;
    if (!ready_) return kNotReady;
    *count = static_cast<uint32_t>(rows_.size());
    return kOk;
}

int32_t ClRuleKamoku::SetMovePos(uint32_t position)
{
    if (!ready_) return kNotReady;
    // A position equal to the row count is accepted; the next MoveNext then gives kEndOfData.
    if (position > rows_.size()) return kBadArgument;
    next_ = position;
    return kOk;
}

int32_t ClRuleKamoku::MoveNext(StKAMOKUSUMINFO* record)
{
    if (record == nullptr) return kBadArgument;
    if (!ready_) return kNotReady;
    if (next_ >= rows_.size()) return kEndOfData;
    *record = rows_[next_++];
    return kOk;
}

int32_t ClRuleKamoku::MoveFinish()
{
    // Afterwards every read gives kNotReady until MoveReady succeeds again.
    ready_ = false;
    rows_.clear();
    next_ = 0;
    return kOk;
}
