// The general-ledger walk of one account: its ledger lines from the
// bookkeeping core turned, one at a time, into the lines the ledger section
// writes, with counter accounts, names and the running balance.
#pragma once

#include <decimal/decimal.h>
#include <ledgerheart/find_records.h>
#include <ledgerheart/sum_records.h>

#include <cstdint>

#include "account_items.h"
#include "ledger_line_list.h"

namespace corptax {

class ClaListofItems;

class LedgerWalk {
public:
    LedgerWalk(ClaListofItems& collector, const PendingLedger& account);
    ~LedgerWalk();
    LedgerWalk(const LedgerWalk&) = delete;
    LedgerWalk& operator=(const LedgerWalk&) = delete;

    // 1 with the next line, 0 at the end of the account's ledger or after a
    // failure (the lines delivered before it stand).
    int32_t Next(StLEDGERLINE* line);
    // True when the ledger ended because the bookkeeping core could not
    // read it: the lines are not the account's whole ledger.
    bool Failed() const { return failed_; }

private:
    bool Start();
    void Finish();
    // 1 when the line is written, 0 when it is left out, -1 when what it
    // needs could not be read.
    int32_t MakeLine(const StMOTOCHOINFO& record, StLEDGERLINE* line);
    const char* SubAccountName(int32_t code) const;
    // 1 several accounts, 0 one, -1 the entry's lines could not be read.
    int32_t CounterHasSeveral(const StSWKTINFO& line, bool counterIsDebit);
    int32_t EarlierLinesUnbalanced(const StSWKTINFO& line);

    ClaListofItems& collector_;
    const PendingLedger& account_;
    StFINDINFO condition_{};
    StORDERINFO order_{};
    StMOTOCHOINFO record_{};
    int64_t balance_ = 0;  // 1/10000 yen
    uint32_t count_ = 0;
    uint32_t read_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace corptax
