// The warnings a written file may bring: data beyond what the filing
// program takes (left out of the file), and quantities in characters it
// cannot import (not written), each listing its items in a fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace incometax::statement {

// The texts of the warnings to show, in order, for a run of `kind` on a
// data set of `returnType` with the warning flags `flags` (13 of them):
// kinds 1 and 2 warn of too many special-matters lines only, kind 4 of
// every limit and then of the characters, kind 3 of nothing.
std::vector<std::string> WarningTexts(int16_t kind, uint8_t returnType, const int32_t* flags);

}  // namespace incometax::statement
