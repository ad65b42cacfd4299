// The blue-return special deduction of the general and the farm statement:
// how much of the limit the chosen form of return allows is left after the
// real-estate income took its share, and how much of that the income of
// the statement (and the other incomes) can take.
//
// Rounding: every figure is a decimal of 1/10000 yen; a figure written is
// rounded to whole yen half up, and takes part in the later steps as
// rounded (the real-estate income, the statement's income, the deduction).
// The other incomes are taken as they are. Negative incomes count as 0.
#pragma once

#include <cstdint>
#include <string>

namespace incometax::statement {

// The texts of the block, in the order written: FUDOUSANSYOTOKU,
// AOIROKOUJOMAESYOTOKU, AOIROKOUJO_SENTAKU, AOIROKOUJO_KOUJYOGAKU,
// JOUKIIGAI_KOUJYOGAKU. A zero figure is "0".
struct StDeductionTexts {
    std::string realEstate;
    std::string income;
    std::string choice;
    std::string deduction;       // choice 1 or 2
    std::string otherDeduction;  // choice 0
};

// Choice byte 1 gives "1" and 650,000 yen, 2 gives "3" and 550,000, 0 gives
// "2" and 100,000. False for any other choice (realEstate and income are
// set then, the rest empty).
// General statement: `otherIncome` is the farm income.
bool ComputeGeneralDeduction(int64_t realEstate, int64_t otherIncome, int64_t income, uint8_t choice,
                             StDeductionTexts* texts);
// Farm statement: `otherIncome` is the general income, which takes its
// share of the limit before the farm income.
bool ComputeFarmDeduction(int64_t realEstate, int64_t otherIncome, int64_t income, uint8_t choice,
                          StDeductionTexts* texts);

// The choice's text of the real-estate statement; null for a choice out of
// range.
const char* DeductionChoiceText(uint8_t choice);

}  // namespace incometax::statement
