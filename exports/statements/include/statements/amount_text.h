// The amount text of the statement components' import files (the balance
// list and the overview): whole yen of a 1/10000 amount, truncated toward
// zero, or an empty element.
#pragma once

#include <cstdint>
#include <string>

namespace statements {

// The filing program takes amounts from -99,999,999,999 to 999,999,999,999
// yen; anything outside, and zero, is written as an empty element.
inline constexpr int64_t kLowestYen = -99'999'999'999;
inline constexpr int64_t kHighestYen = 999'999'999'999;

// The whole yen of `units` (1/10000 yen) in decimal, "-" before a negative
// one; empty when they are 0 or outside the range above.
std::string AmountText(int64_t units);

}  // namespace statements
