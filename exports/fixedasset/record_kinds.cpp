// The record kinds of the fixed-asset files and their format tables.
#include "record_kinds.h"

#include <cstring>

#include "asset_columns.h"
#include "sjis_cut.h"

namespace fixedasset {

namespace {

// Starts from a zeroed entry, so fields not set stay 0 and the name keeps a terminator even when
// strncpy cuts a long label.
StTAFORMAT Entry(const char* label, int32_t width, int32_t type, int32_t size, int32_t offset,
                 int32_t decimals, bool required)
{
    StTAFORMAT format{};
    std::strncpy(format.name, label, sizeof format.name - 1);
    format.width = width;
    format.decimals = decimals;
    format.offset = offset;
    format.size = size;
    format.type = type;
    format.required = required ? 1 : 0;
    return format;
}

// One text column for the whole line; its size is the width plus one, so a full 152-byte line
// still ends in a zero byte.
const StTAFORMAT kHeaderFormat[] = {
    Entry("行", ClG_HEADER::kLineWidth, kTextColumn, ClG_HEADER::kLineWidth + 1, 0, 0, false)};

// The asset-kind file's columns: text, 32-bit integers and numbers with two
// decimals, one after another in the record.
struct SscColumn {
    const char* label;
    int32_t width;
    int32_t type;  // kTextColumn, or kSignedColumn of `size` bytes
    int32_t size;
    int32_t decimals;
    bool required;
};

// Sizes only: text columns take their width plus one byte, signed ones 4 or 8 bytes; SscFormat
// derives the offsets from this order.
constexpr SscColumn kSscColumns[ClG_SSC::kColumnCount] = {
    {"資産種類コード文字", 2, kTextColumn, 3, 0, false},
    {"資産種類名", 12, kTextColumn, 13, 0, false},
    {"資産分類区分", 12, kTextColumn, 13, 0, false},
    {"償却区分", 10, kTextColumn, 11, 0, false},
    {"償却方法", 10, kTextColumn, 11, 0, false},
    {"除却方法", 14, kTextColumn, 15, 0, false},
    {"残存割合", 2, kSignedColumn, 4, 0, true},
    {"償却可能限度割合", 2, kSignedColumn, 4, 0, true},
    {"償却資産申告の種類名称", 16, kTextColumn, 17, 0, false},
    {"経費按分割合1分子", 6, kSignedColumn, 8, 2, true},
    {"経費按分割合1分母", 6, kSignedColumn, 8, 2, true},
    {"経費按分割合2分子", 6, kSignedColumn, 8, 2, true},
    {"経費按分割合2分母", 6, kSignedColumn, 8, 2, true},
    {"経費按分割合3分子", 6, kSignedColumn, 8, 2, true},
    {"経費按分割合3分母", 6, kSignedColumn, 8, 2, true},
    {"生物区分", 10, kTextColumn, 11, 0, false},
};

// Offsets are the running sum of the sizes: 0, 3, 16 and so on, with the last column ending at
// 150, which becomes the record size.
struct SscFormat {
    SscFormat()
    {
        int32_t offset = 0;
        for (const SscColumn& column : kSscColumns) {
            columns.push_back(Entry(column.label, column.width, column.type, column.size, offset,
                                    column.decimals, column.required));
            offset += column.size;
        }
        recordSize = static_cast<size_t>(offset);
    }
    std::vector<StTAFORMAT> columns;
    size_t recordSize = 0;
};

// Built once on first use and kept for the program's life, so the spans that accessors keep into
// its vector stay valid.
const SscFormat& SscTable()
{
    static const SscFormat table;
    return table;
}

}  // namespace

// RecordBuffer is the first base, so its bytes exist before ClTextAccessor takes their address;
// format_ is a view, so the table it views must outlive the accessor.
ClRecordAccessor::ClRecordAccessor(const char* name, std::span<const StTAFORMAT> format, size_t recordSize)
    : RecordBuffer(recordSize),
      ClTextAccessor(name, format.data(), static_cast<int32_t>(format.size()), bytes.data()),
      format_(format)
{
}

ClRecordAccessor::~ClRecordAccessor() = default;

void ClRecordAccessor::Clear(int32_t mask)
{
    // Empty columns are never read, and every setter fills its column's
    // whole value: only a record whose columns are written needs zeros.
    if (mask != kMaskEmpty) std::fill(bytes.begin(), bytes.end(), 0);
    SetAllMasks(mask);
}

void ClRecordAccessor::SetText(int32_t column, std::string_view text)
{
    // Only the bytes put in can hold a comma or a line break.
    char* value = reinterpret_cast<char*>(bytes.data() + format_[static_cast<size_t>(column)].offset);
    // The scan stops at the bytes put in or at the first zero, so only the new text is changed:
    // "a,b\nc" becomes "a b c".
    const size_t length = SetBytes(column, text);
    for (char* byte = value; byte != value + length && *byte != '\0'; ++byte)
        if (*byte == ',' || *byte == '\r' || *byte == '\n') *byte = ' ';
}

size_t ClRecordAccessor::SetBytes(int32_t column, std::string_view text)
{
    const StTAFORMAT& format = format_[static_cast<size_t>(column)];
    // Capped at the width and at size - 1, so a zero byte always follows: with width 12 and size
    // 13, a 13-byte text keeps 12 bytes.
    size_t length = std::min(text.size(), static_cast<size_t>(std::min(format.width, format.size - 1)));
    uint8_t* value = bytes.data() + format.offset;
    std::memcpy(value, text.data(), length);
    // Zeroing the rest means no tail of a longer earlier value survives, which is what lets Clear
    // skip zeroing.
    std::memset(value + length, 0, static_cast<size_t>(format.size) - length);
    SetMask(column, kMaskValue);
    return length;
}

void ClRecordAccessor::SetInteger(int32_t column, int32_t value)
{
    const StTAFORMAT& format = format_[static_cast<size_t>(column)];
    // A 2-byte column takes the low 16 bits of the value; any other size takes its four bytes.
    if (format.size == 2) {
        auto narrow = static_cast<int16_t>(value);
        std::memcpy(bytes.data() + format.offset, &narrow, sizeof narrow);
    } else {
        std::memcpy(bytes.data() + format.offset, &value, sizeof value);
    }
    SetMask(column, kMaskValue);
}

void ClRecordAccessor::SetCurrency(int32_t column, int64_t units)
{
    const StTAFORMAT& format = format_[static_cast<size_t>(column)];
    // The eight bytes go in unchanged; the column's decimals are not applied here.
    std::memcpy(bytes.data() + format.offset, &units, sizeof units);
    SetMask(column, kMaskValue);
}

ClG_INFO::ClG_INFO() : ClRecordAccessor("G_INFO", AssetRowFormat(), AssetRowRecordSize()) {}
ClG_INFO::~ClG_INFO() = default;

ClG_HEAD::ClG_HEAD() : ClRecordAccessor("G_HEAD", TitleRowFormat(), TitleRowRecordSize()) {}
ClG_HEAD::~ClG_HEAD() = default;

void ClG_HEAD::PutTitles()
{
    int32_t column = 0;
    // SetBytes, unlike SetText, leaves commas in the titles as they are.
    for (const StAssetColumn& title : AssetColumns()) SetBytes(column++, title.title);
}

ClG_HEADER::ClG_HEADER() : ClRecordAccessor("G_HEADER", kHeaderFormat, kLineWidth + 1) {}
ClG_HEADER::~ClG_HEADER() = default;

void ClG_HEADER::SetLine(std::string_view line)
{
    // SetBytes keeps the line feeds of the log blocks, which SetText would turn into blanks.
    Clear(kMaskValue);
    SetBytes(0, CutHead(line, kLineWidth));
}

// Both calls reach the same static table, so the format and the record size always agree.
ClG_SSC::ClG_SSC() : ClRecordAccessor("G_SSC", SscTable().columns, SscTable().recordSize) {}
ClG_SSC::~ClG_SSC() = default;

}  // namespace fixedasset
