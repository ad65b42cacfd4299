// One read of the journal that serves the ledgers of all main accounts, and
// the registry that decides when it is worth making.
#include "ledger_pass.h"

#include <algorithm>
#include <utility>

#include "line_query.h"

namespace ledgerheart::detail {

namespace {

// Which ledgers a line belongs to, counted first. "+e.date" reads the lines
// in table order, finding each entry by its key.
const char* const kCountSql =
    "SELECT l.dr_code, l.cr_code, l.dr_cat, l.dr_tax, l.cr_cat, l.cr_tax FROM journal_line l JOIN "
    "journal_entry e ON e.entry_no = l.entry_no WHERE +e.date BETWEEN ?1 AND ?2 AND ";
// The lines in ledger order: the date index gives the entries by date and
// number, the entry index their lines.
const char* const kLinesSql =
    " FROM journal_entry e JOIN journal_line l ON l.entry_no = e.entry_no WHERE "
    "e.date BETWEEN ?1 AND ?2 AND ";
const char* const kLinesOrder = " ORDER BY e.date, e.entry_no, l.line_no";

// A line as it stands in the temporary file.
#pragma pack(push, 1)
struct PassLine {
    LineRow line;
    uint8_t side;
};
#pragma pack(pop)

// The main account a side's code belongs to; 0 for none (no account has a
// number below 1).
int64_t MainAccount(int64_t code)
{
    return code >= 10000 ? code / 10000 * 10000 : 0;
}

std::vector<int64_t> Values(const LedgerScope& scope)
{
    std::vector<int64_t> values = {scope.firstDate, scope.lastDate};
    values.insert(values.end(), scope.conditionValues.begin(), scope.conditionValues.end());
    return values;
}

// The open pass, and the last account asked for without one.
struct PassRegistry {
    std::shared_ptr<LedgerPass> pass;
    const Connection* lastStore = nullptr;
    LedgerScope lastScope;
    int64_t lastCode = -1;
    const Connection* failedStore = nullptr;
    LedgerScope failedScope;
};

PassRegistry& PassState()
{
    static PassRegistry registry;
    return registry;
}

}  // namespace

std::shared_ptr<LedgerPass> LedgerPass::ForAccount(const std::shared_ptr<Connection>& store,
                                                   const LedgerScope& scope, int64_t code)
{
    if (MainAccount(code) != code) return nullptr;
    PassRegistry& state = PassState();
    if (state.failedStore == store.get() && state.failedScope == scope) return nullptr;
    if (state.pass && state.pass->Serves(*store, scope)) {
        if (state.pass->servedAccount_ < code) return state.pass;
        // Asked for again from an earlier account: searched for alone, and a
        // later account starts a new pass.
        state.pass.reset();
    }
    bool follows = state.lastStore == store.get() && state.lastScope == scope && state.lastCode < code;
    state.lastStore = store.get();
    state.lastScope = scope;
    state.lastCode = code;
    if (!follows) return nullptr;
    state.pass = std::make_shared<LedgerPass>(store, scope);
    return state.pass;
}

std::shared_ptr<LedgerPass> LedgerPass::Existing(const Connection& store, const LedgerScope& scope)
{
    PassRegistry& state = PassState();
    if (state.pass && state.pass->Serves(store, scope)) return state.pass;
    return nullptr;
}

void LedgerPass::GiveUp(const Connection& store, const LedgerScope& scope)
{
    PassRegistry& state = PassState();
    state.pass.reset();
    state.failedStore = &store;
    state.failedScope = scope;
}

void ForgetLedgerPasses()
{
    PassState() = PassRegistry{};
}

LedgerPass::LedgerPass(std::shared_ptr<Connection> store, LedgerScope scope)
    : store_(std::move(store)), scope_(std::move(scope))
{
}

LedgerPass::~LedgerPass() = default;

// An account's ledger holds the lines that name it (or a sub-account of it)
// on either side, once, with side 2 debit, 1 credit, 3 both; a suspense
// account also the lines that do not name it but whose tax it holds.
template <class Post>
void LedgerPass::Postings(const Sides& line, Post post) const
{
    int64_t debit = MainAccount(line.debitCode);
    int64_t credit = MainAccount(line.creditCode);
    if (debit != 0) post(debit, credit == debit ? 3 : 2);
    if (credit != 0 && credit != debit) post(credit, 1);
    for (const SuspenseAccount& account : suspense_) {
        if (debit == account.code || credit == account.code) continue;
        auto holds = [&](int64_t category, int64_t tax) {
            return category >= account.firstCategory && category <= account.lastCategory && tax != 0;
        };
        int side = (holds(line.debitCategory, line.debitTax) ? 2 : 0) +
                   (holds(line.creditCategory, line.creditTax) ? 1 : 0);
        if (side != 0) post(account.code, side);
    }
}

void LedgerPass::CountLines()
{
    counts_.clear();
    suspense_ = SuspenseAccounts(*store_);
    layer::store::Statement lines(*store_, kCountSql + scope_.conditionSql);
    lines.BindIntegers(Values(scope_));
    while (lines.Step()) {
        Sides sides{lines.Int(0), lines.Int(1), lines.Int(2), lines.Int(3), lines.Int(4), lines.Int(5)};
        Postings(sides, [&](int64_t account, int) { ++counts_[account]; });
    }
    counted_ = true;
}

uint32_t LedgerPass::Count(int64_t account)
{
    if (!counted_) CountLines();
    auto found = counts_.find(account);
    return found == counts_.end() ? 0 : found->second;
}

// Each line of the journal, in ledger order, goes to the region of every
// account whose ledger holds it; a region then reads in that order.
void LedgerPass::SortOut()
{
    sorted_ = true;
    if (!counted_) CountLines();
    std::vector<int64_t> accounts;
    for (const auto& [account, count] : counts_) accounts.push_back(account);
    std::sort(accounts.begin(), accounts.end());
    std::vector<uint64_t> room;
    for (int64_t account : accounts) {
        regionOf_[account] = room.size();
        room.push_back(counts_[account]);
    }
    if (!accounts.empty()) lastAccount_ = accounts.back();
    lines_ = std::make_unique<RegionFile>(sizeof(PassLine), room);
    layer::store::Statement lines(
        *store_, std::string("SELECT ") + kLineColumns + kLinesSql + scope_.conditionSql + kLinesOrder);
    lines.BindIntegers(Values(scope_));
    PassLine passLine{};
    while (lines.Step()) {
        ReadLine(lines, &passLine.line);
        Sides sides{lines.Int(7), lines.Int(12), lines.Int(11), lines.Int(10), lines.Int(16), lines.Int(15)};
        Postings(sides, [&](int64_t account, int side) {
            auto region = regionOf_.find(account);
            if (region == regionOf_.end())
                throw StoreError(
                    "ledger pass: a line of an account that was not counted (the books changed)");
            passLine.side = static_cast<uint8_t>(side);
            lines_->Add(region->second, &passLine);
        });
    }
    lines_->Flush();
}

std::optional<uint64_t> LedgerPass::Start(int64_t account)
{
    if (servedAccount_ >= account) return std::nullopt;
    if (!sorted_) SortOut();
    servedAccount_ = account;
    account_ = account;
    auto region = regionOf_.find(account);
    reading_ = region != regionOf_.end();
    if (reading_) lines_->StartReading(region->second);
    return ++ticket_;
}

bool LedgerPass::Next(uint64_t ticket, StMOTOCHOINFO* record)
{
    if (ticket != ticket_ || !reading_) return false;
    PassLine passLine;
    if (!lines_->Read(&passLine)) {
        reading_ = false;
        // Past the last account's lines the temporary file is not needed.
        if (regionOf_.empty() || account_ >= lastAccount_) lines_.reset();
        return false;
    }
    FillLine(passLine.line, &record->line);
    record->ledgerSide = passLine.side;
    return true;
}

}  // namespace ledgerheart::detail
