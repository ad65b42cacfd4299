// The blue-return deduction worked out by hand: the limit of the chosen
// form less the real-estate income's share, capped by the statement's
// income and by all incomes together; figures rounded half up as written
// and used rounded.
#include <gtest/gtest.h>

#include <testsupport/yen.h>

#include "blue_deduction.h"

using namespace incometax::statement;
using testsupport::Yen;

namespace {

struct Case {
    const char* label;
    bool farm;
    int64_t realEstate, other, income;
    uint8_t choice;
    StDeductionTexts expected;
};

}  // namespace

TEST(BlueDeduction, WorkedCases)
{
    const Case cases[] = {
        // 650,000 - min(650,000, 0) = 650,000 <= 800,000.
        {"general, no real estate", false, 0, 0, Yen(800000), 1, {"0", "800000", "1", "650000", ""}},
        // 650,000 - 500,000 = 150,000.
        {"general, real estate 500,000",
         false,
         Yen(500000),
         0,
         Yen(800000),
         1,
         {"500000", "800000", "1", "150000", ""}},
        // 100,000 capped by the income 40,000; choice 0 writes the other deduction.
        {"general, choice 0", false, 0, 0, Yen(40000), 0, {"0", "40000", "2", "", "40000"}},
        // A loss counts as 0, and so does the deduction.
        {"general, loss", false, 0, 0, Yen(-300000), 1, {"0", "0", "1", "0", ""}},
        // 550,000 - 200,000 = 350,000; the general income takes 300,000, the farm 50,000.
        {"farm, form 6",
         true,
         Yen(200000),
         Yen(300000),
         Yen(1000000),
         2,
         {"200000", "1000000", "3", "50000", ""}},
        // X = 0 (a general loss); Y = 650,000 -> 60,000 -> E + N = -40,000 -> 0.
        {"farm, general loss", true, 0, Yen(-100000), Yen(60000), 1, {"0", "60000", "1", "0", ""}},
        // G 40,000.5 is written and used as 40,001: D = min(100,000, 40,001, 40,001 - 0.5)
        // = 40,000.5, written 40,001 (unrounded G would give 40,000).
        {"fractional income", false, 0, -5000, Yen(40000) + 5000, 0, {"0", "40001", "2", "", "40001"}},
        // R 649,999.5 rounds to 650,000 and takes the whole limit.
        {"fractional real estate",
         false,
         Yen(649999) + 5000,
         0,
         Yen(800000),
         1,
         {"650000", "800000", "1", "0", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StDeductionTexts texts;
        bool computed = c.farm ? ComputeFarmDeduction(c.realEstate, c.other, c.income, c.choice, &texts)
                               : ComputeGeneralDeduction(c.realEstate, c.other, c.income, c.choice, &texts);
        ASSERT_TRUE(computed);
        EXPECT_EQ(texts.realEstate, c.expected.realEstate);
        EXPECT_EQ(texts.income, c.expected.income);
        EXPECT_EQ(texts.choice, c.expected.choice);
        EXPECT_EQ(texts.deduction, c.expected.deduction);
        EXPECT_EQ(texts.otherDeduction, c.expected.otherDeduction);
    }
}

TEST(BlueDeduction, ChoiceOutOfRangeFails)
{
    StDeductionTexts texts;
    EXPECT_FALSE(ComputeGeneralDeduction(Yen(1), 0, Yen(800000), 3, &texts));
    EXPECT_EQ(texts.realEstate, "1");
    EXPECT_EQ(texts.income, "800000");
    EXPECT_EQ(texts.choice, "");
    EXPECT_FALSE(ComputeFarmDeduction(0, 0, Yen(1), 255, &texts));
    EXPECT_EQ(DeductionChoiceText(3), nullptr);
    EXPECT_STREQ(DeductionChoiceText(2), "3");
}
