// The records the collection hands to the writers: one account item per
// collected account and one general-ledger line per written posting. Their
// names and amounts are converted as <linkframework/record_text.h> does.
#pragma once

#include <linkframework/record_text.h>

#include <cstdint>
#include <list>

namespace corptax {

#pragma pack(push, 1)

// One collected account. Amounts in 1/10000 yen.
struct StACCOUNTITEM {
    int32_t code;         // account number x 10000 + sub-code part
    char formalName[31];  // 正式名称, at most 30 bytes
    char secondName[31];  // preferred by total lines
    int64_t opening;      // at the start of the chosen months
    int64_t movement;     // closing - opening
    int64_t closing;      // at the end of the chosen months
    uint32_t nature;      // 科目性格 mask
    int16_t kind;         // the sum row's kind byte
};
static_assert(sizeof(StACCOUNTITEM) == 96);

// One general-ledger line as the ledger section writes it.
struct StLEDGERLINE {
    int32_t code;             // the ledger account's code
    int32_t number;           // the entry's voucher number
    char dateText[31];        // era date text
    char ownSubName[31];      // the ledger account's sub-account on this line
    char counterName[31];     // counter account, or 諸口
    char counterSubName[31];  // counter sub-account
    char description[61];     // 摘要, at most 60 bytes
    int64_t amount;           // effect on the balance, 1/10000 yen
    int64_t balance;          // balance after the line, 1/10000 yen
};
static_assert(sizeof(StLEDGERLINE) == 209);

#pragma pack(pop)

// The application owns the records; the collection appends, the writers read.
using AccountItemList = std::list<StACCOUNTITEM*>;

}  // namespace corptax
