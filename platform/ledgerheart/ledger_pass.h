// The general ledgers of all main accounts from one read of the journal.
// Asked for one account after the other in code order, as the
// corporation-tax export asks, the ledgers then cost one read of the journal
// in date order, whose lines are sorted out to their accounts (and counted)
// through a temporary file, instead of a search per account; each account
// still gets exactly the lines, in the order, of its own ledger query.
#pragma once

#include <ledgerheart/sum_records.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ledgerheart_private.h"
#include "packed_line.h"
#include "region_file.h"

namespace ledgerheart::detail {

// The condition's values are numbered from this parameter on; the pass
// binds the dates to ?1 and ?2.
inline constexpr int kScopeFirstParameter = 3;

// What a ledger is asked for besides its account: the condition on the
// lines (SQL over the line's items) and the dates.
struct LedgerScope {
    std::string conditionSql;
    std::vector<int64_t> conditionValues;
    int64_t firstDate = 0;
    int64_t lastDate = 0;
    bool operator==(const LedgerScope&) const = default;
};

class LedgerPass {
public:
    // The pass that serves the main account `code` in `scope`: made when a
    // second, later account of the same scope and store is asked for (one
    // account alone is cheaper to search for); null when the account is to
    // be searched for by itself.
    static std::shared_ptr<LedgerPass> ForAccount(const std::shared_ptr<Connection>& store,
                                                  const LedgerScope& scope, int64_t code);
    // The pass of this scope, if one is open.
    static std::shared_ptr<LedgerPass> Existing(const Connection& store, const LedgerScope& scope);
    // Drops the pass of the scope after it failed; the scope's accounts are
    // searched for alone from now on.
    static void GiveUp(const Connection& store, const LedgerScope& scope);

    LedgerPass(std::shared_ptr<Connection> store, LedgerScope scope);
    ~LedgerPass();

    // The number of ledger lines of a main account (the journal is read on
    // first use). Throws StoreError.
    uint32_t Count(int64_t account);
    // Takes the pass for the account and moves to its first line: a ticket,
    // or nullopt when the pass already served that account or a later one.
    // A new ticket ends the previous one. Throws StoreError.
    std::optional<uint64_t> Start(int64_t account);
    bool Holds(uint64_t ticket) const { return ticket == ticket_; }
    bool Serves(const Connection& store, const LedgerScope& scope) const
    {
        return store_.get() == &store && scope_ == scope;
    }
    // The next line of the ticket's account: false at the end of it.
    bool Next(uint64_t ticket, StMOTOCHOINFO* record);

private:
    // What the pass holds of one account's ledger.
    struct Ledger {
        size_t region = 0;
        uint32_t count = 0;
        PackBase last;  // the line packed last
    };
    void SortOut();
    // The account's ledger, made when `make`; null when there is none.
    Ledger* Find(int64_t account, bool make);
    // Calls post(account, side) for each ledger the line belongs to.
    template <class Post>
    void Postings(const LineRow& line, const LineSides& sides, Post post) const;

    std::shared_ptr<Connection> store_;
    LedgerScope scope_;
    std::vector<SuspenseAccount> suspense_;
    // The ledgers in the order they were made, found by account number
    // (main codes are number x 10000, the numbers below 100000) or, for
    // other codes a journal may hold, by code.
    std::vector<Ledger> ledgers_;
    std::vector<uint32_t> byNumber_;  // index + 1, 0 for none
    std::unordered_map<int64_t, uint32_t> byCode_;
    bool sorted_ = false;
    std::unique_ptr<RegionFile> lines_;
    std::span<const uint8_t> block_;  // the unread part of the block being read
    PackBase readBase_;
    int64_t lastAccount_ = 0;
    int64_t servedAccount_ = -1;
    int64_t account_ = 0;  // of the ticket
    uint64_t ticket_ = 0;
    bool reading_ = false;
};

// Drops the open pass (with the stores it holds).
void ForgetLedgerPasses();

}  // namespace ledgerheart::detail
