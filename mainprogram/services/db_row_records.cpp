// The binding tables of the bank-detail and slip-row records, built from
// runs of like columns so that each value follows the previous one; the
// build checks that each table ends exactly at its record's size.
#include <services/db_row_records.h>

#include <array>
#include <cstddef>

namespace {

struct Run {
    int count;
    uint16_t type;
    uint32_t size;
};

template <size_t Columns, size_t Runs>
constexpr std::array<ColumnBinding, Columns> Contiguous(const Run (&runs)[Runs], size_t recordSize)
{
    std::array<ColumnBinding, Columns> table{};
    size_t column = 0;
    uint32_t offset = 0;
    for (const Run& run : runs)
        for (int i = 0; i < run.count; ++i) {
            table[column++] = ColumnBinding{static_cast<uint16_t>(offset), run.type, run.size};
            offset += run.size;
        }
    // A table that misses its record's size or column count does not compile.
    if (column != Columns || offset != recordSize) throw "binding table does not match its record";
    return table;
}

constexpr Run kItmtRuns[] = {
    {4, kBindBytes, 16}, {1, kBindInt32, 4}, {2, kBindBytes, 16}, {1, kBindUint8, 1}};

constexpr Run kSwktRuns[] = {
    {1, kBindBytes, 16},   {2, kBindInt32, 4},    {1, kBindBoolean, 2},  {1, kBindInt32, 4},
    {1, kBindUint8, 1},    {3, kBindInt32, 4},    {1, kBindText, 21},    {1, kBindInt16, 2},
    {3, kBindInt32, 4},    {1, kBindText, 21},    {5, kBindUint8, 1},    {3, kBindBytes, 16},
    {2, kBindCurrency, 8}, {2, kBindUint8, 1},    {1, kBindInt32, 4},    {1, kBindUint8, 1},
    {3, kBindBytes, 16},   {2, kBindCurrency, 8}, {2, kBindUint8, 1},    {1, kBindInt32, 4},
    {1, kBindUint8, 1},    {1, kBindText, 81},    {2, kBindInt16, 2},    {2, kBindUint8, 1},
    {1, kBindBoolean, 2},  {2, kBindBytes, 16},   {8, kBindInt32, 4},    {2, kBindBoolean, 2},
    {1, kBindUint8, 1},    {2, kBindBytes, 16},   {1, kBindCurrency, 8}, {1, kBindText, 201},
    {2, kBindBoolean, 2},  {2, kBindInt32, 4},
};

constexpr auto kItmt = Contiguous<8>(kItmtRuns, sizeof(StITMT));
constexpr auto kSwkt = Contiguous<65>(kSwktRuns, sizeof(StSWKT));

}  // namespace

std::span<const ColumnBinding> ClITMT::Bindings()
{
    return kItmt;
}

std::span<const ColumnBinding> ClSWKT::Bindings()
{
    return kSwkt;
}
