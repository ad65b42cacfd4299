// Rounding a _CDecimal in place at a decimal or at a power of ten of its integer part, half
// up, up or down on the magnitude; the sign is left as it is.
#include "decimal_private.h"

using namespace decimal_detail;

namespace {

enum RoundMode : int16_t { kHalfUp = 0, kUp = 1, kDown = 2 };

// Rounds n to a multiple of step in the given mode; a wider type so a carry past 64 bits is
// seen rather than wrapped.
unsigned __int128 RoundToMultiple(unsigned __int128 n, unsigned __int128 step, int16_t mode)
{
    switch (mode) {
        case kHalfUp:
            return (n + step / 2) / step * step;
        case kUp:
            return (n + step - 1) / step * step;
        default:
            return n / step * step;
    }
}

}  // namespace

int _CDecimal::Round(int16_t mode, int16_t digit)
{
    if (digit < -12 || digit > 4 || mode < kHalfUp || mode > kDown) return 0;
    unsigned __int128 whole = IntegerPart();
    if (digit >= 0) {
        // Digit k keeps k - 1 decimals; 0 acts as 1.
        static constexpr uint32_t kFractionStep[] = {10000, 10000, 1000, 100, 10};
        unsigned __int128 rounded = RoundToMultiple(fraction, kFractionStep[digit], mode);
        whole += rounded / kUnitsPerWhole;
        fraction = static_cast<uint32_t>(rounded % kUnitsPerWhole);
    } else {
        unsigned __int128 power = 1;
        for (int n = 0; n < -digit; ++n) power *= 10;
        // Half up looks at the integer part alone; up also moves a whole multiple that still
        // carries a fraction.
        if (mode == kUp && fraction != 0 && whole % power == 0) {
            whole += power;
        } else {
            whole = RoundToMultiple(whole, power, mode);
        }
        fraction = 0;
    }
    // The rounding is stored before the range test, so a caller that catches sees it.
    SetIntegerPart(static_cast<uint64_t>(whole));
    if (whole >= kRoundLimitWholes) throw -1;
    return 1;
}
