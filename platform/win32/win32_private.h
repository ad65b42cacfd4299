// What the source files of the win32 library share and callers never see.
#pragma once

#include <string>

namespace layer::detail {

// The text of a finite, non-negative double for the conversions f, F, e, E,
// g and G with the given precision (default already applied), rounded half
// away from zero on the exact decimal expansion of the binary value.
std::string FormatFloating(double magnitude, char conversion, int precision, bool alternate);

}  // namespace layer::detail
