// The blue-return special deduction computed with the decimal type, and its
// block in the general and the farm statement.
#include "blue_deduction.h"

#include <decimal/decimal.h>

#include "element_writer.h"
#include "out_put_xml.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

struct StChoice {
    const char* text;
    int32_t limit;
};

bool ChoiceOf(uint8_t choice, StChoice* out)
{
    switch (choice) {
        case 1:
            *out = {"1", 650000};
            return true;
        case 2:
            *out = {"3", 550000};
            return true;
        case 0:
            *out = {"2", 100000};
            return true;
        default:
            return false;
    }
}

const _CDecimal kZero;

_CDecimal NotBelowZero(const _CDecimal& value)
{
    return _CDecimal::IsLess(value, kZero) ? _CDecimal() : value;
}

_CDecimal AtMost(const _CDecimal& value, const _CDecimal& cap)
{
    return _CDecimal::IsGreater(value, cap) ? cap : value;
}

// The whole-yen text; the value itself is rounded with it.
std::string WholeYenText(_CDecimal& value)
{
    return value.Format(0, 0);
}

// The first steps both blocks share: the real-estate income R, the
// statement's income, the choice and its limit L; R and the income come
// back rounded.
bool Start(_CDecimal& realEstate, _CDecimal& income, uint8_t choice, _CDecimal* limit,
           StDeductionTexts* texts)
{
    realEstate = NotBelowZero(realEstate);
    texts->realEstate = WholeYenText(realEstate);
    income = NotBelowZero(income);
    texts->income = WholeYenText(income);
    StChoice chosen{};
    if (!ChoiceOf(choice, &chosen)) return false;
    texts->choice = chosen.text;
    *limit = _CDecimal(chosen.limit, 0);
    return true;
}

void Finish(_CDecimal deduction, uint8_t choice, StDeductionTexts* texts)
{
    deduction = NotBelowZero(deduction);
    (choice == 0 ? texts->otherDeduction : texts->deduction) = WholeYenText(deduction);
}

// L less what the real-estate income takes of it.
_CDecimal LimitLeft(const _CDecimal& limit, const _CDecimal& realEstate)
{
    const _CDecimal& taken = _CDecimal::IsLess(limit, realEstate) ? limit : realEstate;
    return _CDecimal::Subtract(limit, taken);
}

}  // namespace

const char* DeductionChoiceText(uint8_t choice)
{
    StChoice chosen{};
    return ChoiceOf(choice, &chosen) ? chosen.text : nullptr;
}

bool ComputeGeneralDeduction(int64_t realEstate, int64_t otherIncome, int64_t income, uint8_t choice,
                             StDeductionTexts* texts)
{
    *texts = StDeductionTexts{};
    _CDecimal r{CY(realEstate)}, g{CY(income)}, limit;
    if (!Start(r, g, choice, &limit, texts)) return false;
    _CDecimal f{CY(otherIncome)};
    _CDecimal d = AtMost(LimitLeft(limit, r), g);
    d = AtMost(d, _CDecimal::Add(g, f));
    Finish(d, choice, texts);
    return true;
}

bool ComputeFarmDeduction(int64_t realEstate, int64_t otherIncome, int64_t income, uint8_t choice,
                          StDeductionTexts* texts)
{
    *texts = StDeductionTexts{};
    _CDecimal r{CY(realEstate)}, n{CY(income)}, limit;
    if (!Start(r, n, choice, &limit, texts)) return false;
    _CDecimal e{CY(otherIncome)};
    _CDecimal left = LimitLeft(limit, r);
    // The part of the limit the general income takes.
    _CDecimal general = NotBelowZero(AtMost(left, e));
    _CDecimal y = AtMost(_CDecimal::Subtract(left, general), n);
    y = AtMost(y, _CDecimal::Add(e, n));
    Finish(y, choice, texts);
    return true;
}

namespace {

int WriteDeductionBlock(ElementWriter& out, bool computed, const StDeductionTexts& texts)
{
    out.Element("FUDOUSANSYOTOKU", texts.realEstate).Element("AOIROKOUJOMAESYOTOKU", texts.income);
    if (!computed) {
        out.Fail();
        return 0;
    }
    out.Element("AOIROKOUJO_SENTAKU", texts.choice)
        .Element("AOIROKOUJO_KOUJYOGAKU", texts.deduction)
        .Element("JOUKIIGAI_KOUJYOGAKU", texts.otherDeduction);
    return out.Result();
}

bool TakesIncomeOf(const StDATAINFO* dataSet, uint8_t formA, uint8_t formB)
{
    return dataSet->businessForm == formA || dataSet->businessForm == formB;
}

}  // namespace

int ClOutPutXML::WriteBlueDeductionGeneral(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // The income before the deduction is row 43 of the profit and loss.
    int64_t farmIncome = TakesIncomeOf(dataSet, 4, 6) ? incomeBeforeDeduction->farm : 0;
    return WriteDeduction(writer, 43, farmIncome, ComputeGeneralDeduction);
}

int ClOutPutXML::WriteBlueDeductionFarm(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    // The income before the deduction is row 46 of the farm profit and loss.
    int64_t generalIncome = TakesIncomeOf(dataSet, 4, 6) ? incomeBeforeDeduction->general : 0;
    return WriteDeduction(writer, 46, generalIncome, ComputeFarmDeduction);
}

int ClOutPutXML::WriteDeduction(ClXmlWriter* writer, int32_t incomeRow, int64_t otherIncome,
                                DeductionComputation compute)
{
    ElementWriter out(writer, progress);
    // A statement without the income line (found by its row, never by its
    // place in the list) fails the block.
    const StAOSUMINFO* line = statementLines->FindProfitAndLossRow(incomeRow);
    if (line == nullptr) return 0;
    const uint8_t* first = general->buffers[0];
    StDeductionTexts texts;
    bool computed = compute(RowAt<int64_t>(first, general::kRealEstateIncome), otherIncome, line->closing,
                            first[general::kDeductionChoice], &texts);
    return WriteDeductionBlock(out, computed, texts);
}

}  // namespace incometax::statement
