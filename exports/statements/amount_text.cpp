// The statements' amount text.
#include <statements/amount_text.h>

#include <linkframework/record_text.h>

namespace statements {

// Returns an empty text when the whole yen are zero or lie outside kLowestYen to kHighestYen;
// otherwise it returns their YenText.
std::string AmountText(int64_t units)
{
    int64_t yen = WholeYen(units);
    if (yen == 0 || yen < kLowestYen || yen > kHighestYen) return std::string();
    return YenText(yen);
}

}  // namespace statements
