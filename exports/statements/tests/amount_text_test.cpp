// The statements' amount text at the edges of what the filing program takes.
#include <gtest/gtest.h>

#include <cstdint>

#include <statements/amount_text.h>

namespace {

TEST(StatementAmountText, WholeYenInsideTheRangeElseEmpty)
{
    const struct {
        int64_t units;
        const char* text;
    } cases[] = {
        {0, ""},
        {9'999, ""},      // 0.9999 yen truncates to 0
        {-5'000, ""},     // -0.5 yen
        {-15'000, "-1"},  // -1.5 yen
        {1'200'000, "120"},
        {9'999'999'999'999'999, "999999999999"},  // 999,999,999,999.9999 yen
        {10'000'000'000'000'000, ""},             // 1,000,000,000,000 yen
        {-999'999'999'990'000, "-99999999999"},
        {-999'999'999'999'999, "-99999999999"},  // -99,999,999,999.9999 yen
        {-1'000'000'000'000'000, ""},            // -100,000,000,000 yen
        {INT64_MAX, ""},
        {INT64_MIN, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(statements::AmountText(c.units), c.text);
    }
}

}  // namespace
