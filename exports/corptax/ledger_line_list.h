// The general-ledger list of a run. The collection records, in its own order,
// each account whose ledger is to be written; the lines are read from the
// bookkeeping core only while the file is written, one at a time, so the
// memory of a run does not grow with the number of journal lines. Reading the
// list through a cursor gives the lines in the order the collection would
// have appended them: accounts in collection order, each account's lines in
// the order of its ledger walk.
#pragma once

#include <ledgerheart/sum_records.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "account_items.h"

namespace corptax {

class ClaListofItems;
class LedgerWalk;

// What the ledger walk of one account needs from the collection.
struct PendingLedger {
    StKAMOKUSUMINFO sums;
    int32_t taxIncluded;
    int16_t startIndex;
    int16_t endIndex;
    int16_t introMonth;
};

class LedgerLineList {
public:
    LedgerLineList();
    ~LedgerLineList();

    void Add(ClaListofItems& source, const PendingLedger& account);
    void Clear();
    // No account recorded; an account may still turn out to have no lines.
    bool IsEmpty() const { return accounts_.empty(); }

    // Walks the lines; one cursor at a time, while the collector lives.
    class Cursor {
    public:
        explicit Cursor(const LedgerLineList& list);
        ~Cursor();
        bool AtEnd() const { return atEnd_; }
        // At the end because an account's ledger could not be read: the
        // lines given are not the whole list.
        bool Failed() const { return failed_; }
        const StLEDGERLINE& Line() const { return line_; }
        void Advance();

    private:
        const LedgerLineList& list_;
        size_t next_ = 0;
        std::unique_ptr<LedgerWalk> walk_;
        StLEDGERLINE line_{};
        bool atEnd_ = false;
        bool failed_ = false;
    };

private:
    ClaListofItems* source_ = nullptr;
    std::vector<PendingLedger> accounts_;
};

}  // namespace corptax
