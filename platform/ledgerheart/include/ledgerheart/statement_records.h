// Byte records of the blue/white return statements: one statement line, the
// walk condition, the monthly sales and purchases, and the saved breakdown
// buffers of the three income kinds with their minimum sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One statement line (ClRuleAo; ClRuleSiro hands out the same layout).
struct StAOSUMINFO {
    int32_t rowNo;     // 0: position of the line in its statement, from 1
    int32_t lineCode;  // 4
    char name[128];    // 8: the line's own name (free lines)
    int64_t opening;   // 136: balance-sheet lines: the opening balance
    int64_t closing;   // 144: closing balance; profit-and-loss and cost lines: the amount
    uint8_t reserved152[4];
};
static_assert(sizeof(StAOSUMINFO) == 156);
static_assert(offsetof(StAOSUMINFO, closing) == 144);
using StSIROSUMINFO = StAOSUMINFO;

// Condition of ClRuleAo::Ready: byte 0 = 0xFF (the whole year, every line).
struct StAOSUMCONDITION {
    uint8_t scope;  // 0
    uint8_t reserved1[15];
};
static_assert(sizeof(StAOSUMCONDITION) == 16);

// Monthly sales and purchases of the general statement.
struct StAOSUMINFO_TSUKIBETSU {
    int64_t sales[12];             // 0: by fiscal month
    int64_t householdConsumption;  // 96
    int64_t miscellaneousIncome;   // 104
    int64_t unused112;
    int64_t purchases[12];  // 120: by fiscal month
    int64_t unused216;
};
static_assert(sizeof(StAOSUMINFO_TSUKIBETSU) == 224);

// Saved breakdowns: buffer n of the screens is buffers[n - 1], each from
// CoTaskMemAlloc and freed by the caller.
struct StAOSIROSAVEINFO_IPPAN {
    uint8_t* buffers[7];
};
struct StAOSIROSAVEINFO_FUDOUSAN {
    uint8_t* buffers[8];
};
struct StAOSIROSAVEINFO_NOUGYOU {
    uint8_t* buffers[9];
};

#pragma pack(pop)

namespace ledgerheart {

// Minimum sizes of the saved buffers, so every read of the export stays
// inside; 0 marks a variable list of rows ended by a -1 row.
inline constexpr size_t kIppanBufferSizes[7] = {542, 368, 480, 448, 256, 979, 927};
inline constexpr size_t kFudousanBufferSizes[8] = {360, 0, 560, 328, 256, 961, 384, 56};
inline constexpr size_t kNougyouBufferSizes[9] = {354, 1350, 387, 1281, 242, 422, 244, 0, 961};

// The variable lists: rental rows (real estate, buffer 2) and raising-cost
// rows (farm, buffer 8); a row whose i32 at kListEndMarkerOffset is -1 ends
// the list.
inline constexpr size_t kRentalRowSize = 236;
inline constexpr size_t kRaisingCostRowSize = 73;
inline constexpr size_t kListEndMarkerOffset = 4;

}  // namespace ledgerheart
