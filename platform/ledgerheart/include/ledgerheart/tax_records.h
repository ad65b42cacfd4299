// Byte records of the consumption-tax return: the totals by rate and block
// and by business category that SumTax fills, and the saved return that
// ClSaveTaxShiryo hands back. Amounts are currency values (1/10000 yen).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Totals of one block (0 all lines, 1 and 2 purchases under the 80 % and 50 %
// invoice measures) and one rate position (0 10 %, 1 8 % reduced, 2 8 %,
// 3 5 %, 4 3 %): element block x 5 + position. TaxRate and KeigenFlag are
// the caller's presets and stay as they are.
struct StTAXREPORTRATEINFO {
    int32_t TaxRate;     // 0: rate x 100
    uint8_t KeigenFlag;  // 4
    int64_t notRead5;
    int64_t KazeiUriageZeinuki;  // 13
    int64_t KazeiUriageZeigaku;
    int64_t KazeiUriageZeikomi;
    int64_t HikazeiUriageYuuka;        // 37: securities
    int64_t MenzeiUriage;              // 45: exports
    int64_t HikazeiUriageYuukaIgai;    // 53
    int64_t HikazeiShisanYushutsu;     // 61
    int64_t KazeiUriageHenkanZeinuki;  // 69
    int64_t KazeiUriageHenkanZeigaku;
    int64_t KazeiUriageHenkanZeikomi;
    int64_t HikazeiUriageHenkan;  // 93
    int64_t MenzeiUriageHenkan;   // 101
    int64_t ShiireKazeiZeinuki;   // 109: for taxable sales
    int64_t ShiireKazeiZeigaku;
    int64_t ShiireKazeiZeikomi;
    int64_t ShiireHikazeiZeinuki;  // 133: for non-taxable sales
    int64_t ShiireHikazeiZeigaku;
    int64_t ShiireHikazeiZeikomi;
    int64_t ShiireKyotuuZeinuki;  // 157: common
    int64_t ShiireKyotuuZeigaku;
    int64_t ShiireKyotuuZeikomi;
    int64_t YunyuShiireKazeiZeinuki;  // 181: imports, the national tax in the middle
    int64_t YunyuShiireKazeiZeigaku;
    int64_t YunyuShiireKazeiZeikomi;
    int64_t YunyuShiireHikazeiZeinuki;  // 205
    int64_t YunyuShiireHikazeiZeigaku;
    int64_t YunyuShiireHikazeiZeikomi;
    int64_t YunyuShiireKyotuuZeinuki;  // 229
    int64_t YunyuShiireKyotuuZeigaku;
    int64_t YunyuShiireKyotuuZeikomi;
    int64_t notRead253;
    int64_t ShiireHenkanKazeiZeinuki;  // 261: purchase returns
    int64_t ShiireHenkanKazeiZeigaku;
    int64_t ShiireHenkanKazeiZeikomi;
    int64_t ShiireHenkanHikazeiZeinuki;  // 285
    int64_t ShiireHenkanHikazeiZeigaku;
    int64_t ShiireHenkanHikazeiZeikomi;
    int64_t ShiireHenkanKyotuuZeinuki;  // 309
    int64_t ShiireHenkanKyotuuZeigaku;
    int64_t ShiireHenkanKyotuuZeikomi;
    int64_t YunyuHenkanKazeiZeinuki;  // 333: returns of imports
    int64_t YunyuHenkanKazeiZeigaku;
    int64_t YunyuHenkanKazeiZeikomi;
    int64_t YunyuHenkanHikazeiZeinuki;  // 357
    int64_t YunyuHenkanHikazeiZeigaku;
    int64_t YunyuHenkanHikazeiZeikomi;
    int64_t YunyuHenkanKyotuuZeinuki;  // 381
    int64_t YunyuHenkanKyotuuZeigaku;
    int64_t YunyuHenkanKyotuuZeikomi;
    int64_t KashidaoreZeinuki;  // 405: bad debts
    int64_t KashidaoreZeigaku;
    int64_t KashidaoreZeikomi;
    int64_t KashidaoreKaishuZeinuki;  // 429: recovered bad debts
    int64_t KashidaoreKaishuZeigaku;
    int64_t KashidaoreKaishuZeikomi;
    uint8_t notRead453[28];
    int64_t YunyuShiireTiho;  // 481: local tax on imports
    int64_t YunyuHenkanTiho;  // 489: on their returns
    uint8_t notRead497[4];
};
static_assert(sizeof(StTAXREPORTRATEINFO) == 501);
static_assert(offsetof(StTAXREPORTRATEINFO, YunyuShiireTiho) == 481);

// Taxable sales and their returns of one rate position (block 0) and one
// business category c (1-6): element 6 x position + c - 1. The first three
// fields are the caller's presets. Amounts run tax-included, tax, excluded.
struct StTAXREPORTBUSINESSTYPEINFO {
    int32_t TaxRate;      // 0
    uint8_t KeigenFlag;   // 4
    uint8_t JigyoBunrui;  // 5
    uint8_t notRead6[2];
    int64_t UriageZeikomi;  // 8
    int64_t UriageZeigaku;
    int64_t UriageZeinuki;
    int64_t HenkanZeikomi;  // 32
    int64_t HenkanZeigaku;
    int64_t HenkanZeinuki;
    int64_t notRead56;
};
static_assert(sizeof(StTAXREPORTBUSINESSTYPEINFO) == 64);

// The saved consumption-tax return: the fields the export reads to decide
// whether the saved values still fit the data set, and the refund-statement
// fields; the amounts of the return fill the rest at the export's offsets.
struct StSaveTaxInfo {
    uint8_t reserved0[3];
    uint8_t filingMethod;  // 3: 1 general, 2 simplified
    uint8_t creditMethod;  // 4: 1 individual, 2 lump-sum proportional
    uint8_t reserved5;
    uint8_t salesMethod;       // 6
    uint8_t purchaseMethod;    // 7
    uint8_t oldRates;          // 8: non-zero = amounts at old rates
    int32_t savedFirstDay;     // 9: fiscal period saved for (0 = nothing saved)
    int32_t savedLastDay;      // 13
    int32_t businessYearFrom;  // 17
    int32_t businessYearTo;    // 21
    uint8_t reserved25[4];
    int32_t rangeFirstDay;  // 29: totalling range
    int32_t rangeLastDay;   // 33
    uint8_t reserved37[2];
    uint8_t midYearPlusOne;  // 39
    uint8_t reserved40[0x2689 - 40];
    uint8_t refundTreatment[3];  // 0x2689: individual, corporate results, corporate assets
    int64_t refundAmounts[16];   // 0x268C
    uint8_t reserved9996[0x43C0 - 9996];
    uint8_t twentyPercentRule;  // 0x43C0
    uint8_t reserved17345[4];
    int64_t exemptPeriodTaxableSales;  // 0x43C5
    uint8_t reserved17357[0x6000 - 17357];
};
static_assert(sizeof(StSaveTaxInfo) == 0x6000);
static_assert(offsetof(StSaveTaxInfo, exemptPeriodTaxableSales) == 0x43C5);

#pragma pack(pop)

namespace ledgerheart {

inline constexpr size_t kSaveTaxInfoSize = sizeof(StSaveTaxInfo);

}  // namespace ledgerheart
