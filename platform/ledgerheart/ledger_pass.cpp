// One read of the journal that serves the ledgers of all main accounts, and
// the registry that decides when it is worth making.
#include "ledger_pass.h"

#include <algorithm>
#include <utility>

#include "ledger_order.h"
#include "line_query.h"

namespace ledgerheart::detail {

namespace {

// The main account a side's code belongs to; 0 for none (no account has a
// number below 1).
int64_t MainAccount(int64_t code)
{
    return code >= 10000 ? code / 10000 * 10000 : 0;
}

// The main accounts that may get lines: the temporary file shares its
// memory out among them.
size_t MainAccountCount(Connection& store)
{
    layer::store::Statement count(store, "SELECT count(*) FROM account WHERE code % 10000 = 0");
    return count.Step() ? static_cast<size_t>(count.Int(0)) : 0;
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
void LedgerPass::Postings(const LineRow& line, const LineSides& sides, Post post) const
{
    int64_t debit = MainAccount(sides.debitCode);
    int64_t credit = MainAccount(sides.creditCode);
    if (debit != 0) post(debit, credit == debit ? 3 : 2);
    if (credit != 0 && credit != debit) post(credit, 1);
    for (const SuspenseAccount& account : suspense_) {
        if (debit == account.code || credit == account.code) continue;
        auto holds = [&](int64_t category, int64_t tax) {
            return category >= account.firstCategory && category <= account.lastCategory && tax != 0;
        };
        int side = (holds(sides.debitCategory, line.debitTax) ? 2 : 0) +
                   (holds(sides.creditCategory, line.creditTax) ? 1 : 0);
        if (side != 0) post(account.code, side);
    }
}

uint32_t LedgerPass::Count(int64_t account)
{
    if (!sorted_) SortOut();
    const Ledger* ledger = Find(account, false);
    return ledger == nullptr ? 0 : ledger->count;
}

LedgerPass::Ledger* LedgerPass::Find(int64_t account, bool make)
{
    constexpr int64_t kNumbers = 100000;
    uint32_t* index = nullptr;
    if (account > 0 && account % 10000 == 0 && account / 10000 < kNumbers) {
        if (byNumber_.empty()) {
            if (!make) return nullptr;
            byNumber_.assign(kNumbers, 0);
        }
        index = &byNumber_[static_cast<size_t>(account / 10000)];
    } else if (make) {
        index = &byCode_[account];
    } else if (auto found = byCode_.find(account); found != byCode_.end()) {
        index = &found->second;
    }
    if (index == nullptr || (*index == 0 && !make)) return nullptr;
    if (*index == 0) {
        ledgers_.emplace_back();
        ledgers_.back().region = lines_->AddRegion();
        *index = static_cast<uint32_t>(ledgers_.size());
        lastAccount_ = std::max(lastAccount_, account);
    }
    return &ledgers_[*index - 1];
}

// Each line of the journal, in ledger order, goes to the region of every
// account whose ledger holds it, and is counted there; a region then reads
// in that order.
void LedgerPass::SortOut()
{
    sorted_ = true;
    suspense_ = SuspenseAccounts(*store_);
    lines_ = std::make_unique<RegionFile>(MainAccountCount(*store_));
    LinesInLedgerOrder lines(*store_, scope_);
    LineRow line{};
    LineSides sides{};
    while (lines.Next(&line, &sides)) {
        Postings(line, sides, [&](int64_t account, int side) {
            Ledger& ledger = *Find(account, true);
            if (ledger.count == UINT32_MAX) throw StoreError("ledger pass: too many lines in one ledger");
            ++ledger.count;
            static_assert(kMaxPackedLine <= 1024, "a line fits the smallest block");
            uint8_t* room = lines_->Room(ledger.region, kMaxPackedLine);
            lines_->Used(ledger.region, PackLine(line, static_cast<uint8_t>(side), &ledger.last, room));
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
    const Ledger* ledger = Find(account, false);
    reading_ = ledger != nullptr;
    if (reading_) {
        lines_->StartReading(ledger->region);
        block_ = {};
        readBase_ = PackBase{};
    }
    return ++ticket_;
}

bool LedgerPass::Next(uint64_t ticket, StMOTOCHOINFO* record)
{
    if (ticket != ticket_ || !reading_) return false;
    if (block_.empty()) block_ = lines_->NextBlock();
    if (block_.empty()) {
        reading_ = false;
        // Past the last account's lines the temporary file is not needed.
        if (account_ >= lastAccount_) lines_.reset();
        return false;
    }
    LineRow line;
    uint8_t side = 0;
    const uint8_t* next = UnpackLine(block_.data(), block_.data() + block_.size(), &readBase_, &line, &side);
    block_ = block_.subspan(static_cast<size_t>(next - block_.data()));
    FillLine(line, &record->line);
    record->ledgerSide = side;
    return true;
}

}  // namespace ledgerheart::detail
