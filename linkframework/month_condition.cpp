// The month condition handed to the collections, and its reading.
#include <linkframework/month_condition.h>

#include <cstring>

#include <linkframework/fiscal_months.h>

namespace {

void Fill(StFINDINFO& block, int16_t comparison, int16_t value)
{
    block.item = kFindItemMonthIndex;
    block.comparison = comparison;
    block.width = kFindWidthShort;
    block.value = value;
}

}  // namespace

// Fills the four blocks as "month index at least startIndex" AND "at most endIndex", then adds an
// equality block for each extra month asked for, joined by OR. For example, with midYear 1,
// endIndex 6 and endIsLastMonth true, blocks 2 and 3 both get filled. Blocks left unused stay all
// zero from the memset.
void BuildMonthCondition(StFINDINFO (&blocks)[4], int16_t startIndex, int16_t endIndex, int32_t midYear,
                         bool endIsLastMonth)
{
    std::memset(blocks, 0, sizeof blocks);
    Fill(blocks[0], kFindAtLeast, startIndex);
    blocks[0].link = kFindLinkAnd;
    Fill(blocks[1], kFindAtMost, endIndex);
    int last = 1;
    // Each append first sets the OR link on the block that is last so far, then fills the next
    // one. With only two appends possible, block 3 is the furthest it can reach.
    auto append = [&](int16_t month) {
        blocks[last].link = kFindLinkOr;
        Fill(blocks[++last], kFindEqual, month);
    };
    if (midYear == 1 && endIndex == 6) append(kMidYearMonth);
    if (endIsLastMonth) append(kYearEndMonth);
}

void MakeFindInfo(StFINDINFO (&blocks)[4], const StDATAINFO& dataSet, int16_t startMonth, int16_t endMonth)
{
    int16_t fiscalStart = 0, fiscalEnd = 0, startIndex = 0, endIndex = 0;
    FiscalPeriodMonths(dataSet.fiscalFirstDay, dataSet.fiscalLastDay, &fiscalStart, &fiscalEnd);
    FiscalMonthIndexes(fiscalStart, fiscalEnd, startMonth, endMonth, &startIndex, &endIndex);
    // The % 100 keeps the last two decimal digits of fiscalEnd, and those are compared with
    // endMonth to decide whether the year-end month joins the condition.
    BuildMonthCondition(blocks, startIndex, endIndex, dataSet.midYear, endMonth == fiscalEnd % 100);
}

// A null condition gives a default ChosenMonths. Otherwise blocks 0 and 1 give the range, and
// blocks 2 and 3 are searched for kYearEndMonth. The search stops where the block before carries
// kFindLinkLast.
ChosenMonths ReadChosenMonths(const StFINDINFO* condition)
{
    ChosenMonths months;
    if (condition == nullptr) return months;
    months.startIndex = static_cast<int16_t>(condition[0].value);
    months.endIndex = static_cast<int16_t>(condition[1].value);
    for (int index = 2; index < 4; ++index) {
        if (condition[index - 1].link == kFindLinkLast) break;
        if (static_cast<int16_t>(condition[index].value) == kYearEndMonth) {
            months.yearEnd = true;
            break;
        }
    }
    return months;
}
