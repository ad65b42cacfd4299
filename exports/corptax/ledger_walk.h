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

private:
    bool Start();
    void Finish();
    // 1 when the line is written, 0 when it is left out.
    int32_t MakeLine(const StMOTOCHOINFO& record, StLEDGERLINE* line);
    const char* SubAccountName(int32_t code) const;
    bool CounterHasSeveral(const StSWKTINFO& line, bool counterIsDebit);
    bool EarlierLinesUnbalanced(const StSWKTINFO& line);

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
};

}  // namespace corptax
