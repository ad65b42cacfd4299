// The voucher rule: the journal lines filed under one voucher number.
//
// Protocol as for the other rules (rule_classes.h): new -> AttachSetMgr ->
// AttachOptLink -> SetCurDataID -> GetSwkCountInDen / GetSwkInDen -> delete.
// Lines come in (entry, line) order; the store finds them through its
// voucher-number index, so a request costs the same on large books.
#pragma once

#include <ledgerheart/rule_classes.h>

#include <cstdint>

class ClRuleDenpyo : public ClRuleBase {
public:
    // The number of journal lines of the voucher (0 when there is none).
    int32_t GetSwkCountInDen(int32_t voucherNo, uint32_t* count);
    // The voucher's lines as one block of CoTaskMemAlloc memory (freed by
    // the caller with CoTaskMemFree); kEndOfData and null when the voucher
    // has no lines.
    int32_t GetSwkInDen(int32_t voucherNo, StSWKTINFO** lines);
};
