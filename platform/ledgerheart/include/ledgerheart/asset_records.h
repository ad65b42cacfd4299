// Byte records of the fixed-asset register: an asset, its year and month
// records, a breakdown of a lump-sum asset, an asset kind and the option
// record. The core stores them as entered and hands them out unchanged; it
// does no depreciation arithmetic. Amounts are currency values (1/10000 yen).
#pragma once

#include <cstddef>
#include <cstdint>

// Depreciation methods of an asset (`StKOTEISHISANINFO::method`), as the
// register stores them. An asset kind's method code is a table of its own.
enum DepreciationMethod : int16_t {
    kMethodOldDeclining = 1,  // declining balance of assets in service before April 2007
    kMethodOldStraight = 2,   // straight line of the same
    kMethodEqual = 3,         // equal instalments
    kMethodLumpSum = 4,       // lump-sum asset: its breakdowns are the rows
    kMethodDeclining250 = 5,  // 250 % declining balance
    kMethodStraight = 6,
    kMethodSmallAmount = 7,   // small-amount asset, expensed at once
    kMethodDeclining200 = 8,  // 200 % declining balance
};

#pragma pack(push, 1)

struct StKOTEISHISANINFO {
    uint8_t reserved0[16];
    uint8_t assetId[16];          // 16: key of its breakdowns
    char assetCode[16];           // 32
    int32_t kindCode;             // 48: 9 deferred, 10 equal-depreciation limit rule, 11 non-depreciable
    char name[193];               // 52
    char quantity[9];             // 245: the number followed by its unit
    char memo[82];                // 254
    int16_t decreaseKind;         // 336: 4 sold, 5 retired
    char capitalExpenditure[18];  // 338: non-empty = capital expenditure
    int32_t acquisitionDate;      // 356
    int32_t inServiceDate;        // 360
    uint8_t reserved364[4];
    int64_t acquisitionCost;   // 368
    int64_t costReduction;     // 376
    int64_t openingBookValue;  // 384
    int16_t method;            // 392: DepreciationMethod
    int16_t usefulLife;        // 394: years
    int32_t rate;              // 396: thousandths
    int32_t residualRate;      // 400: percent
    uint8_t limitIsAmount;     // 404: 0 the limit is a percentage, 1 an amount
    uint8_t reserved405[3];
    int64_t depreciationLimit;  // 408
    uint8_t reserved416[10];
    int16_t businessShare;       // 426: 1/100 %
    int16_t sgaShare;            // 428: percent
    int16_t depreciationMonths;  // 430
    int16_t monthsDivisor;       // 432
    uint8_t reserved434[6];
    int64_t residualValue;            // 440
    int64_t depreciationBase;         // 448
    int64_t sgaAmount;                // 456
    int64_t manufacturingAmount;      // 464
    int64_t accumulatedDepreciation;  // 472
    int64_t closingBookValue;         // 480
    int32_t disposalDate;             // 488
    uint8_t reserved492[4];
    int64_t disposalPrice;  // 496
    uint8_t reserved504[24];
    int16_t incomeCategory;  // 528: 0 none, 1 general, 2 real estate, 3 farm
    uint8_t reserved530[3];
    uint8_t monthsEntered;      // 533
    uint8_t equalDepreciation;  // 534
    uint8_t reserved535[2];
    int64_t revisedCost;         // 537
    uint8_t inheritance;         // 545
    int64_t inheritedBookValue;  // 546
};
static_assert(sizeof(StKOTEISHISANINFO) == 554);

// The figures of one fiscal year.
struct StKOTEINENINFO {
    uint8_t reserved0[40];
    int64_t calculated;  // 40: depreciation of the year as calculated
    int64_t special;     // 48
    int64_t increased;   // 56
    int64_t expensed;    // 64: included in expenses; the entered figure when one was entered
    uint8_t reserved72[888];
};
static_assert(sizeof(StKOTEINENINFO) == 960);

// Monthly figures: handed out zero, never read.
struct StKOTEITSUKIINFO {
    uint8_t bytes[1536];
};

// One breakdown of a lump-sum asset.
struct StIKKATSUINFO {
    uint8_t reserved0[48];
    char number[13];          // 48
    char name[83];            // 61
    int32_t acquisitionDate;  // 144
    uint8_t reserved148[4];
    int64_t cost;      // 152
    int32_t quantity;  // 160: hundredths
    uint8_t reserved164[92];
};
static_assert(sizeof(StIKKATSUINFO) == 256);

// One asset kind.
struct StSHISANKUBUNINFO {
    uint8_t reserved0[16];
    int32_t kindCode;       // 16
    char name[82];          // 20
    int16_t method;         // 102
    int32_t residualRatio;  // 104: percent
    uint8_t reserved108[20];
};
static_assert(sizeof(StSHISANKUBUNINFO) == 128);

struct StSHISANOPTINFO {
    uint8_t reserved0[16];
    uint8_t options;  // 16: non-zero = options set
    uint8_t reserved17[15];
};
static_assert(sizeof(StSHISANOPTINFO) == 32);

#pragma pack(pop)
