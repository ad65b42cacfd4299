// Byte records of the rule walks: one account-sum row, one journal line, one
// general-ledger line and the ledger's display record. Packed, little-endian,
// zero-filled by the caller; the core writes only the named fields.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One row of the account-sum walk (ClRuleKamoku::MoveNext). Columns of each
// block: 0 opening, 1-12 fiscal months by month index, 13 year-end
// adjustment (month 18), 14 mid-year adjustment (month 15).
struct StKAMOKUSUMINFO {
    uint8_t key[16];  // 0
    uint8_t reserved16[16];
    int32_t code;         // 32
    int16_t mainNo;       // 36
    char formalName[31];  // 38
    char shortName[26];   // 69
    char secondName[31];  // 95
    uint8_t notInUse;     // 126
    uint8_t summaryRow;   // 127
    uint8_t rowKind;      // 128: 0 counted, 1 not counted, 2 summary, 3 computed by the core
    uint8_t hasSub;       // 129
    uint8_t side;         // 130: 1 debit, 2 credit
    uint8_t reserved131[5];
    uint32_t nature;  // 136
    uint8_t reserved140[12];
    int64_t debitExcl[15];   // 152
    int64_t debitIncl[15];   // 272
    int64_t creditExcl[15];  // 392
    int64_t creditIncl[15];  // 512
    uint8_t reserved632[4];
};
static_assert(sizeof(StKAMOKUSUMINFO) == 636);
static_assert(offsetof(StKAMOKUSUMINFO, creditIncl) == 512);

// One journal line (ClRuleShiwake).
struct StSWKTINFO {
    int32_t serial;     // 0
    int32_t entryNo;    // 4
    int32_t voucherNo;  // 8
    int32_t lineNo;     // 12, 1 = first
    int32_t date;       // 16
    uint8_t reserved20[55];
    uint8_t fullVoucher;  // 75
    uint8_t reserved76[10];
    uint8_t shape;  // 86: high nibble debit, low nibble credit; 1 one account, 2 several
    uint8_t reserved87;
    int32_t debitCode;      // 88
    int32_t debitDept;      // 92
    int64_t debitAmount;    // 96, without tax
    int64_t debitTax;       // 104
    uint8_t debitCategory;  // 112
    uint8_t reserved113[20];
    int32_t creditCode;      // 133
    int32_t creditDept;      // 137
    int64_t creditAmount;    // 141
    int64_t creditTax;       // 149
    uint8_t creditCategory;  // 157
    uint8_t reserved158[20];
    char description[61];  // 178
    uint8_t reserved239[22];
    uint8_t entryKind;  // 261
    uint8_t reserved262[342];
};
static_assert(sizeof(StSWKTINFO) == 604);
static_assert(offsetof(StSWKTINFO, description) == 178);

// One general-ledger line (ClRuleMotocho): the journal-line layout, then the
// side the ledger account is on: 1 credit, 2 debit, 3 both.
struct StMOTOCHOINFO {
    StSWKTINFO line;  // 0
    uint8_t reserved604[16];
    uint8_t ledgerSide;  // 620
    uint8_t reserved621[7];
};
static_assert(sizeof(StMOTOCHOINFO) == 628);

// What ledger the caller wants (ClRuleMotocho::MoveReady). The core reads the
// code and the two dates.
struct StMOTOCHOHYOJIINFO {
    int32_t code;  // 0: main code = the account and its sub-accounts
    uint8_t reserved4[160];
    int32_t midYearEnd;  // 164, ignored
    int32_t firstDate;   // 168
    int32_t lastDate;    // 172
    int32_t zero176;
    int16_t zero180;
    uint8_t zero182;
    uint8_t reserved183;
    uint32_t linkBlock;  // 184, 32-bit handle, never dereferenced
    uint8_t reserved188[12];
};
static_assert(sizeof(StMOTOCHOHYOJIINFO) == 200);

#pragma pack(pop)
