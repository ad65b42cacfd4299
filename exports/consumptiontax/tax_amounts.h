// The arithmetic of the consumption-tax file: whole yen by the data set's
// rounding mode, the securities amount scaled by 20, and the standard rate
// of the filing program's edition for a period.
#pragma once

#include <cstdint>

namespace consumptiontax {

// Whole yen of an amount in 1/10000 yen. q is the amount truncated toward
// zero and r the rest (with the amount's sign).
//  mode 1: q;
//  mode 2: q + 1 whenever r is not 0, negative amounts too (-0.5 yen gives
//          1, -1.5 gives 0);
//  mode 0: the four decimals of r carried upward digit by digit (a digit of
//          5 or more raises the one before it), so 0.4445 yen gives 1 and a
//          negative amount is never raised;
//  any other mode: q.
int64_t RoundAmount(int64_t amount, uint8_t mode);

// The exact product amount x 20. Throws int -1 when the product does not
// fit a signed 64-bit currency value.
int64_t MultiplyBy20(int64_t amount);

// The standard rate x 100 of the filing program's edition for a period
// (dates yyyymmdd; with mode 1 the period starts at `altStart`). `ignored`
// is not read.
int32_t GetEditionTaxRate(int32_t periodStart, int32_t periodEnd, int16_t mode, int32_t altStart,
                          int32_t ignored, int32_t filingCategory);

}  // namespace consumptiontax
