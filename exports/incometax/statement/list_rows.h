// Row values that the general and the real-estate breakdown lists write
// alike (files: general_lists.cpp, real_estate_lists.cpp).
#pragma once

#include <algorithm>
#include <cstdint>

#include "breakdown_values.h"
#include "element_writer.h"
#include "saved_layouts.h"

namespace incometax::statement {

// SONOTA_NINBUN to SONOTA_GENSENZEIGAKU at depth 4.
void WriteOthersLine(ElementWriter& out, int32_t headCount, int32_t months, int64_t wages, int64_t bonus,
                     int64_t tax);
// A family employee: blue with the amounts, white with the age first.
void WriteFamilyValues(ElementWriter& out, const StPersonRow& row, bool blue, int depth);
// An employee: name, age, months and the three amounts.
void WriteWageValues(ElementWriter& out, const StWageRow& row, int depth);
// KENRIKIN or KOUSINRYOU by the payment's kind, TINSYAKURYOU, HITUYOUKEIHIGAKU.
void WriteLandRentAmounts(ElementWriter& out, const StLandRentRow& row);

inline constexpr size_t kPersonRowSize = 80;
inline constexpr size_t kLandRentRowSize = 128;

// One amount of a row of address, name and amounts, and the element it
// goes to. The rows are packed: the amount is read by value.
template <class Row>
struct StRowAmount {
    const char* element;
    int64_t (*read)(const Row& row);
};
template <class Row>
int64_t FirstAmount(const Row& row)
{
    return row.first;
}
template <class Row>
int64_t SecondAmount(const Row& row)
{
    return row.second;
}
template <class Row>
int64_t ThirdAmount(const Row& row)
{
    return row.third;
}

// Rows 1 to `rows` of a list of address and name in two lines and three
// amounts (interest, loans, fees), from `offset` of `buffer`: each in a row
// element `rowName` holding JUUSYO_SIMEI_JOUDAN, JUUSYO_SIMEI_GEDAN and the
// amounts in the order given. Every row is written, also an empty one.
template <class Row>
void WriteCounterpartRows(ElementWriter& out, const uint8_t* buffer, size_t offset, int rows,
                          const char* rowName, const StRowAmount<Row> (&amounts)[3])
{
    for (int i = 1; i <= rows; ++i) {
        auto row = RowAt<Row>(buffer, offset + static_cast<size_t>(i - 1) * sizeof(Row));
        out.StartRow(rowName, i)
            .Element("JUUSYO_SIMEI_JOUDAN", Text(row.upper), kRowValueDepth)
            .Element("JUUSYO_SIMEI_GEDAN", Text(row.lower), kRowValueDepth);
        for (const auto& amount : amounts)
            out.Element(amount.element, AmountText(amount.read(row)), kRowValueDepth);
        out.EndRow(rowName);
    }
}

// The fee lists: fee, the part that is an expense, tax withheld.
template <class Row>
inline constexpr StRowAmount<Row> kFeeAmounts[3] = {{"HOUSYUU_KINGAKU", FirstAmount<Row>},
                                                    {"HITUYOUKEIHIGAKU", SecondAmount<Row>},
                                                    {"GENSENZEIGAKU", ThirdAmount<Row>}};
// The interest lists: loan amount, interest, the part that is an expense.
template <class Row>
inline constexpr StRowAmount<Row> kInterestAmounts[3] = {{"KARIIREKIN_KINGAKU", FirstAmount<Row>},
                                                         {"RISIWARIBIKIRYOU", SecondAmount<Row>},
                                                         {"HITUYOUKEIHIGAKU", ThirdAmount<Row>}};

}  // namespace incometax::statement
