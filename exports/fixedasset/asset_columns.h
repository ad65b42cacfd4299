// The 319 columns of the asset CSV: title, width, value type and required
// flag of each, in order. One table serves the asset rows (ClG_INFO's format
// table and record) and the title row (ClG_HEAD's, one text column per
// title, each as wide as its title).
//
// Record of an asset row: the columns' values follow each other in column
// order, a text column taking its width and a terminator, an integer column
// 2 or 4 bytes, a number column a currency value of 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <textaccessor/text_accessor.h>

namespace fixedasset {

inline constexpr int32_t kAssetColumnCount = 319;
// Columns 162 to the last are always empty in the rows this export writes.
inline constexpr int32_t kFirstUnusedColumn = 162;

enum class ColumnKind { Text, Integer16, Integer32, Number };

struct StAssetColumn {
    const char* title;
    int32_t width;
    ColumnKind kind;
    int32_t decimals;  // number columns
    bool required;
};

std::span<const StAssetColumn> AssetColumns();

// ClG_INFO's format table and the size of its record.
std::span<const StTAFORMAT> AssetRowFormat();
size_t AssetRowRecordSize();

// ClG_HEAD's format table and the size of its record.
std::span<const StTAFORMAT> TitleRowFormat();
size_t TitleRowRecordSize();

}  // namespace fixedasset
