// Rounding to whole yen in the three modes (the worked table, both signs,
// the carry from the fourth decimal), the securities amount x 20 exactly
// and its overflow, and the edition rate at each date threshold.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tax_amounts.h"

namespace {

using consumptiontax::GetEditionTaxRate;
using consumptiontax::MultiplyBy20;
using consumptiontax::RoundAmount;

TEST(RoundAmount, WholeYenInEachMode)
{
    // Amounts in 1/10000 yen; expected whole yen for modes 0, 1, 2.
    const struct {
        int64_t units;
        int64_t mode0, mode1, mode2;
    } cases[] = {
        {1, 0, 0, 1},          // 0.0001
        {4444, 0, 0, 1},       // 0.4444: no digit reaches 5
        {4445, 1, 0, 1},       // 0.4445: 5 raises 4 to 5, and so on up to the tenths
        {4999, 1, 0, 1},       //
        {25000, 3, 2, 3},      // 2.5
        {24999, 3, 2, 3},      // 2.4999: the carry runs up to the tenths
        {10000, 1, 1, 1},      // 1.0: nothing to round
        {0, 0, 0, 0},          //
        {-1, 0, 0, 1},         // -0.0001: mode 2 raises a negative amount too
        {-5000, 0, 0, 1},      // -0.5
        {-15000, -1, -1, 0},   // -1.5: mode 0 never raises a negative amount
        {-24445, -2, -2, -1},  // -2.4445
        {123456789, 12346, 12345, 12346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(RoundAmount(c.units, 0), c.mode0);
        EXPECT_EQ(RoundAmount(c.units, 1), c.mode1);
        EXPECT_EQ(RoundAmount(c.units, 2), c.mode2);
        EXPECT_EQ(RoundAmount(c.units, 3), c.mode1) << "any other mode truncates";
    }
}

TEST(MultiplyBy20, ExactProductWithItsSign)
{
    EXPECT_EQ(MultiplyBy20(12345000), 246900000);   // 1,234.5 yen -> 24,690 yen
    EXPECT_EQ(MultiplyBy20(-1), -20);               // -0.0001 yen
    EXPECT_EQ(MultiplyBy20(-7777777), -155555540);  // the fraction's carry on a negative amount
    EXPECT_EQ(MultiplyBy20(0), 0);
    EXPECT_EQ(MultiplyBy20(9999), 199980);  // a fraction alone carries into yen
    // The largest amount whose product fits 64 bits, and the next one.
    int64_t largest = std::numeric_limits<int64_t>::max() / 20;
    EXPECT_EQ(MultiplyBy20(largest), largest * 20);
    EXPECT_EQ(MultiplyBy20(-largest), -largest * 20);
    EXPECT_THROW(MultiplyBy20(largest + 1), int);
    EXPECT_THROW(MultiplyBy20(std::numeric_limits<int64_t>::min()), int);
}

TEST(GetEditionTaxRate, RateOfTheEditionForThePeriod)
{
    const struct {
        const char* what;
        int32_t start, end, filing, rate;
    } cases[] = {
        {"standard, ends 2019-09-30", 20181001, 20190930, 2, 800},
        {"standard, ends 2019-10-01", 20181002, 20191001, 2, 1000},
        {"standard, ends 2014-03-31", 20130401, 20140331, 2, 500},
        {"standard, ends 2014-04-01", 20130402, 20140401, 2, 800},
        {"standard, ends 2015-10-01 (edition 1510)", 20141002, 20151001, 2, 800},
        {"standard, ends 2020-04-01", 20190402, 20200401, 2, 1000},
        {"standard, ends 2023-10-01", 20221002, 20231001, 2, 1000},
        {"exempt, whatever the dates", 20100101, 20101231, 0, 1000},
        {"simplified, 2015-04-01 to 2016-03-31 (edition 1504)", 20150401, 20160331, 1, 800},
        {"simplified, from 2016-01-01 (edition 1510)", 20160101, 20161231, 1, 800},
        {"simplified, ends 2014-03-31", 20130401, 20140331, 1, 500},
        {"simplified, ends 2019-10-01", 20181002, 20191001, 1, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetEditionTaxRate(c.start, c.end, 0, 0, 0, c.filing), c.rate);
    }
    // Mode 1 takes the other start: 2014-04-01 with an end before 2014-04-01
    // still gives the old edition, a start of 2015-04-01 the 1504 edition.
    EXPECT_EQ(GetEditionTaxRate(20100101, 20150930, 1, 20150401, 0, 2), 800);
    EXPECT_EQ(GetEditionTaxRate(20150401, 20140331, 1, 20130401, 0, 2), 500);
}

}  // namespace
