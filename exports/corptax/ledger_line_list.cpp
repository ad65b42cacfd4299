// The general-ledger list and its cursor, which opens one account's ledger
// walk after the other.
#include "ledger_line_list.h"

#include "ledger_walk.h"

namespace corptax {

LedgerLineList::LedgerLineList() = default;
LedgerLineList::~LedgerLineList() = default;

// Each call overwrites the source, so the cursor reads every recorded account through the
// collector passed to the latest Add.
void LedgerLineList::Add(ClaListofItems& source, const PendingLedger& account)
{
    source_ = &source;
    accounts_.push_back(account);
}

void LedgerLineList::Clear()
{
    accounts_.clear();
    // Releasing the capacity keeps memory from lingering after a run; with the source null, a
    // later cursor ends at once.
    accounts_.shrink_to_fit();
    source_ = nullptr;
}

LedgerLineList::Cursor::Cursor(const LedgerLineList& list) : list_(list)
{
    // Advancing here places the cursor on the first line, so AtEnd and Line are valid as soon as
    // it is built.
    Advance();
}

LedgerLineList::Cursor::~Cursor() = default;

void LedgerLineList::Cursor::Advance()
{
    // An account whose walk yields no line is skipped by looping on to the next account, so one
    // call can pass over several empty ledgers.
    while (!atEnd_) {
        if (walk_) {
            if (walk_->Next(&line_) == 1) return;
            failed_ = walk_->Failed();
            walk_.reset();
        }
        // A failed walk ends the whole list, so no later account's lines follow an incomplete
        // ledger.
        if (failed_ || next_ >= list_.accounts_.size() || list_.source_ == nullptr) {
            atEnd_ = true;
            return;
        }
        walk_ = std::make_unique<LedgerWalk>(*list_.source_, list_.accounts_[next_++]);
    }
}

}  // namespace corptax
