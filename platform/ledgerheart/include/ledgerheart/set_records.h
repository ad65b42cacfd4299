// Byte records the set classes hand out, laid out as the 32-bit system lays
// them: packed, little-endian, each field at its fixed offset. The caller
// zero-fills a record; the core writes only the named fields. Texts are
// Shift_JIS, NUL-terminated, cut on a character boundary.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One data set (ClSetData).
struct StDATAINFO {
    uint8_t dataId[16];  // 0
    int32_t dataNo;      // 16, -1 = none
    int32_t companyNo;   // 20
    char name[257];      // 24, at most 60 bytes stored
    uint8_t dateStyle;   // 281, 1 western, 2 era
    uint8_t reserved282[2];
    int32_t fiscalFirstDay;  // 284, yyyymmdd
    int32_t fiscalLastDay;   // 288
    uint8_t reserved292[8];
    int32_t manufacturingCost;  // 300, non-zero = keeps a cost report
    int32_t midYear;            // 304, 1 = keeps the interim column
    uint8_t reserved308[18];
    int16_t introMonth;  // 326, 0, 1-12, 99 = past results
    uint8_t reserved328[16];
    uint8_t kind;  // 344, 0/1 corporation, 3 blue, 4 white
    uint8_t reserved345[531];
    uint8_t companiesAct;         // 876
    uint8_t depreciationSetting;  // 877
    uint8_t reserved878[69];
    uint8_t businessForm;  // 947
    uint8_t reserved948[19];
    int32_t selectionFirstNo;  // 967
    uint8_t reserved971[261];
    uint8_t depreciationRounding;  // 1232, 0 half up, 1 up, 2 down
    uint8_t reserved1233[2];
    uint8_t aux[256];  // 1235, items by key
    uint8_t reserved1491[15];
};
static_assert(sizeof(StDATAINFO) == 1506);
static_assert(offsetof(StDATAINFO, aux) == 1235);

// Consumption-tax settings (ClSetShohizei::Get).
struct StSHOHIZEIINFO {
    uint8_t KazeiKubun;  // 0, 0 exempt, 1 simplified, 2 standard
    uint8_t reserved1;
    uint8_t HasuuKubun;      // 2, rounding of tax amounts
    uint8_t KojoHoshiki;     // 3, 0 individual, 1 lump-sum proportional
    uint8_t ShuJigyoBunrui;  // 4, 0 none, 1-6
    uint8_t ZeikomiKeiri;    // 5, non-zero = books kept tax-included
    uint8_t reserved6[6];
    uint8_t SumTaxFlag;  // 12
    uint8_t reserved13[3];
    int32_t SumTaxValue;  // 16
};
static_assert(sizeof(StSHOHIZEIINFO) == 20);

// One account, sub-account or summary account (ClSetKamoku).
struct StKAMOKUINFO {
    uint8_t key[16];      // 0
    int32_t code;         // 16, main x 10000 + sub
    int16_t mainNo;       // 20
    char name[88];        // 22, formal name, at most 30 bytes stored
    uint8_t summaryFlag;  // 110, 1 = summary account
    uint8_t reserved111;
    int8_t kind;  // 112, 0 ordinary/sub, 1 core-managed, 2 summary
    uint8_t reserved113[31];
    uint32_t nature;  // 144
    uint8_t reserved148[73];
};
static_assert(sizeof(StKAMOKUINFO) == 221);

// One department (ClSetBumon).
struct StBUMONINFO {
    uint8_t key[16];  // 0
    int32_t code;     // 16, 0 = common/head department
    char name[41];    // 20
    uint8_t reserved61[18];
    uint8_t departmentClass;  // 79, 1 income-kind, 2 common, 0 plain
    uint8_t reserved80[48];
    uint8_t incomeKind;  // 128
    uint8_t reserved129[3];
};
static_assert(sizeof(StBUMONINFO) == 132);

// One era (ClSetGengo), in ascending first-day order.
struct StGENGOINFO {
    int32_t eraNo;     // 0
    int32_t firstDay;  // 4
    char name[7];      // 8
    char abbrev[9];    // 15
};
static_assert(sizeof(StGENGOINFO) == 24);

// ClSetGengo::GetGengo(3, ...): a date in, its era text out.
struct StGENGODATEINFO {
    int32_t date;  // 0
    uint8_t reserved4[63];
    char text[42];  // 67
};
static_assert(sizeof(StGENGODATEINFO) == 109);

#pragma pack(pop)
