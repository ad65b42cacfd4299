// The balance collection: one kept record per exported row of the account
// sums, with its balance at the end of the chosen months.
#include <new>

#include <decimal/decimal.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/sum_records.h>
#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <linkframework/progress_calls.h>
#include <linkframework/record_text.h>
#include <linkframework/sum_columns.h>
#include <mfc/stop_request.h>

#include "list_of_items.h"

namespace statements::detail {

namespace {

constexpr int32_t kNotCreated = -1001;
constexpr int32_t kStopped = -1002;
constexpr uint32_t kSpecialAccountBit = 0x10000000;
constexpr uint32_t kOutsideTotalsBit = 0x08000000;
constexpr int8_t kUnknownKind = static_cast<int8_t>(0xFF);
constexpr int kLastMonthColumn = 12;

// Adds columns [first, last], kept inside the fifteen, to both sides.
void AddColumns(const StSumColumns& columns, int first, int last, _CDecimal& debit, _CDecimal& credit)
{
    if (first < 0) first = 0;
    if (last > kSumColumns - 1) last = kSumColumns - 1;
    for (int column = first; column <= last; ++column) {
        debit.AddAssignCurrency(CY(columns.debit[column]));
        credit.AddAssignCurrency(CY(columns.credit[column]));
    }
}

// The balance at the end of the chosen months, positive on the row's normal
// side: the opening (the columns before the first chosen month) plus the
// movement (the year-end column when the months take it, the chosen months,
// the mid-year column when the data set keeps it and the months end with
// the sixth).
_CDecimal BalanceOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, const ChosenMonths& months,
                    int32_t midYearSetting)
{
    const StSumColumns columns = SumColumnsOf(sums, taxIncluded);
    const bool debitNormal = sums.side == 1;
    _CDecimal debit, credit;
    AddColumns(columns, 0,
               months.startIndex - 1 > kLastMonthColumn ? kLastMonthColumn : months.startIndex - 1, debit,
               credit);
    _CDecimal opening = debitNormal ? _CDecimal::Subtract(debit, credit) : _CDecimal::Subtract(credit, debit);

    debit = _CDecimal();
    credit = _CDecimal();
    if (months.yearEnd) AddColumns(columns, kYearEndSlot, kYearEndSlot, debit, credit);
    AddColumns(columns, months.startIndex < 1 ? 1 : months.startIndex,
               months.endIndex > kLastMonthColumn ? kLastMonthColumn : months.endIndex, debit, credit);
    if (months.TakesMidYear(midYearSetting)) AddColumns(columns, kMidYearSlot, kMidYearSlot, debit, credit);

    return debitNormal ? _CDecimal::Subtract(_CDecimal::Add(opening, debit), credit)
                       : _CDecimal::Subtract(_CDecimal::Add(opening, credit), debit);
}

bool PassesFilters(const StKAMOKUSUMINFO& sums)
{
    return sums.notInUse == 0 && sums.summaryRow == 0 && (sums.nature & kSpecialAccountBit) == 0 &&
           (sums.nature & kOutsideTotalsBit) == 0;
}

}  // namespace

ClaListofItems::ClaListofItems() = default;

ClaListofItems::~ClaListofItems() = default;

int32_t ClaListofItems::Collect(int32_t taxIncluded, const StFINDINFO* condition, const StDATAINFO* dataSet)
{
    StepProgress(progress, 0, 100);
    const ChosenMonths months = ReadChosenMonths(condition);
    const int32_t midYear = dataSet != nullptr ? dataSet->midYear : 0;
    const core::StAccountSumSteps steps{[this] { StepProgress(progress, 100, 300); },
                                        [this](uint32_t) { StepProgress(progress, 300, 400); }};
    const int32_t walked = core::WalkAccountSums(
        {condition}, [&](const StKAMOKUSUMINFO& sums) { return TakeRow(sums, taxIncluded, months, midYear); },
        steps);
    if (walked != ledgerheart::kOk) return 0;
    StepProgress(progress, 400, 500);
    return 1;
}

int32_t ClaListofItems::TakeRow(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, const ChosenMonths& months,
                                int32_t midYear)
{
    if (layer::StopRequested()) return kStopped;
    Pulse(progress);
    const _CDecimal balance = BalanceOf(sums, taxIncluded, months, midYear);
    if (!PassesFilters(sums)) return ledgerheart::kOk;
    int8_t kind = kUnknownKind;
    if (int32_t searched = AccountKind(sums.code, &kind); searched != ledgerheart::kOk) return searched;
    if (kind != 0 && kind != 1) return ledgerheart::kOk;

    auto* record = new (std::nothrow) StKMKZANDAKA{};
    if (record == nullptr) return kNotCreated;
    record->code = sums.code;
    CopyName(record->name, FieldText(sums.shortName), kBalanceNameBytes);
    record->hasSub = sums.hasSub;
    record->balance = balance.GetCurrency().int64;
    if (balances != nullptr)
        balances->push_back(record);
    else
        delete record;
    return ledgerheart::kOk;
}

int32_t ClaListofItems::AccountKind(int32_t code, int8_t* kind)
{
    *kind = kUnknownKind;
    StKAMOKUINFO found{};
    const int32_t result = core::FindAccountByCode(code, &found);
    if (result == ledgerheart::kEndOfData) return ledgerheart::kOk;
    if (result != ledgerheart::kOk) return result;
    *kind = found.kind;
    return ledgerheart::kOk;
}

}  // namespace statements::detail
