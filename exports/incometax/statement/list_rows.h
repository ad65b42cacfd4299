// Row values that the general and the real-estate breakdown lists write
// alike (files: general_lists.cpp, real_estate_lists.cpp).
#pragma once

#include <cstdint>

#include "element_writer.h"
#include "saved_layouts.h"

namespace incometax::statement {

// SONOTA_NINBUN to SONOTA_GENSENZEIGAKU at depth 4.
void WriteOthersLine(ElementWriter& out, int32_t headCount, int32_t months, int64_t wages, int64_t bonus,
                     int64_t tax);
// A family employee: blue with the amounts, white with the age first.
void WriteFamilyValues(ElementWriter& out, const StPersonRow& row, bool blue, int depth);
// An employee: name, age, months and the three amounts.
void WriteWageValues(ElementWriter& out, const StWageRow& row, int depth);
// KENRIKIN or KOUSINRYOU by the payment's kind, TINSYAKURYOU, HITUYOUKEIHIGAKU.
void WriteLandRentAmounts(ElementWriter& out, const StLandRentRow& row);
// JUUSYO_SIMEI_JOUDAN, _GEDAN, HOUSYUU_KINGAKU, HITUYOUKEIHIGAKU, GENSENZEIGAKU.
void WriteFeeValues(ElementWriter& out, const char* upper, const char* lower, int64_t fee, int64_t expensePart,
                    int64_t tax);

inline constexpr size_t kPersonRowSize = 80;
inline constexpr size_t kCounterpartRowSize = 112;
inline constexpr size_t kLandRentRowSize = 128;

}  // namespace incometax::statement
