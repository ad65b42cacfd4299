// The writing side of the text record accessor: a record's columns as one
// line of text.
#include <textaccessor/text_accessor.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include <noticedesk/msg_mgr.h>
#include <textaccessor/text_file.h>

namespace {

// Fixed-layout fields are at most this wide.
constexpr int32_t kFieldLimit = 1023;
// The longest number text: a sign, 20 digits, a point and 4 decimals.
constexpr size_t kNumberLength = 32;

// Clamps a width to 0-1023: a negative width gives no padding, and 5000 gives a field of 1023.
size_t FieldWidth(int32_t width)
{
    return static_cast<size_t>(std::clamp(width, 0, kFieldLimit));
}

char QuoteCharacter(int32_t quote)
{
    // A NUL means no quote, for kNoQuote and for any unknown value.
    return quote == kApostropheQuote ? '\'' : quote == kDoubleQuote ? '"' : '\0';
}

char Separator(int32_t delimiter)
{
    // Fixed layout gets a NUL here, but AppendLine never asks for a separator in that layout.
    switch (delimiter) {
        case kCommaLayout:
            return ',';
        case kTabLayout:
            return '\t';
        case kBlankLayout:
            return ' ';
        default:
            return '\0';
    }
}

template <class Integer>
Integer Read(const uint8_t* value)
{
    // memcpy reads the value at any record offset, whether or not it is aligned for the type.
    Integer number;
    std::memcpy(&number, value, sizeof number);
    return number;
}

}  // namespace

ClTextAccessor::ClTextAccessor(const char* name, const StTAFORMAT* format, int32_t columnCount, void* record)
    : name_(name),
      columnCount_(format != nullptr && columnCount > 0 ? columnCount : 0),
      record_(static_cast<uint8_t*>(record))
{
    // A null table or a count of 0 or less leaves no columns, and masks are kept for at least 400
    // columns. line_ is 2 bytes for CR LF plus, per column, the larger of its clamped width and
    // 32, plus 3 for two quotes and a separator. Three columns of width 3 need 2 + 3 * 35 = 107
    // bytes.
    if (columnCount_ > 0) format_.assign(format, format + columnCount_);
    masks_.assign(static_cast<size_t>(std::max(columnCount_, kMaskCount)), 0);
    size_t longest = 2;  // the line end
    for (const StTAFORMAT& column : format_) longest += std::max(FieldWidth(column.width), kNumberLength) + 3;
    line_.resize(longest);
}

ClTextAccessor::~ClTextAccessor() = default;

int32_t ClTextAccessor::Attach(ClTextStream* stream)
{
    stream_ = stream;
    // SetLastError answers the code it records, so this answers 0 and clears the last recorded
    // error.
    return ClMsgMgr::SetLastError(0, nullptr, 0);
}

int32_t ClTextAccessor::SetMode(int32_t delimiter, int32_t quote)
{
    // Only delimiters 1-4 and quotes 0-2 are known. An unknown value, or a quote in fixed layout,
    // is refused before any member changes, so the earlier mode stays.
    bool known =
        delimiter >= kFixedLayout && delimiter <= kBlankLayout && quote >= kNoQuote && quote <= kDoubleQuote;
    if (!known || (delimiter == kFixedLayout && quote != kNoQuote))
        return ClMsgMgr::SetLastError(-1003, "textaccessor", 112);
    delimiter_ = delimiter;
    quote_ = quote;
    return ClMsgMgr::SetLastError(0, nullptr, 0);
}

int32_t ClTextAccessor::SetMask(int32_t column, int32_t mask)
{
    if (column < 0 || column >= columnCount_) return -1;
    // The mask is stored as one byte. Outside fixed layout, any value but 0 or 2 writes an empty
    // column.
    masks_[static_cast<size_t>(column)] = static_cast<uint8_t>(mask);
    return 0;
}

void ClTextAccessor::SetAllMasks(int32_t mask)
{
    // Only the table's columns are set; the entries kept beyond them are left as they are.
    std::fill(masks_.begin(), masks_.begin() + columnCount_, static_cast<uint8_t>(mask));
}

int32_t ClTextAccessor::Write()
{
    // Writing needs an attached stream; without one nothing is written.
    if (stream_ == nullptr) return -1;
    // The line is made where the stream gathers its bytes; a table whose
    // longest line passes the stream's buffer makes it aside first.
    if (line_.size() > ClTextStream::kBufferSize) {
        // The whole line is made in line_ first, then copied into the stream, which empties its
        // buffer as often as the line needs.
        char* end = AppendLine(line_.data());
        stream_->Write(std::string_view(line_.data(), static_cast<size_t>(end - line_.data())));
    } else if (char* room = stream_->Room(line_.size())) {
        // Room reserves the longest possible line, emptying the buffer first when it lacks that
        // much, and Advance counts only the bytes AppendLine put there. A failed or unwritable
        // stream gives no room, so nothing is written and the answer below is -1.
        stream_->Advance(static_cast<size_t>(AppendLine(room) - room));
    }
    return StreamFailed() ? -1 : 0;
}

char* ClTextAccessor::AppendLine(char* out) const
{
    // Fixed layout leaves masks to AppendItem, which pads masked columns to their width.
    if (delimiter_ == kFixedLayout) {
        for (int32_t column = 0; column < columnCount_; ++column) out = AppendItem(column, out);
    } else if (columnCount_ > 0) {
        // Most columns of a row are empty: they cost a separator each.
        const char separator = Separator(delimiter_);
        const uint8_t* masks = masks_.data();
        for (int32_t column = 0; column < columnCount_; ++column) {
            if (masks[column] == kMaskValue)
                out = AppendItem(column, out);
            else if (masks[column] == kMaskBlank)
                *out++ = ' ';
            *out++ = separator;
        }
        // Drops the separator after the last column. The columnCount_ check keeps this from
        // stepping before the start. Columns ab, masked and cd give ab,,cd.
        --out;
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

int32_t ClTextAccessor::WriteItem(int32_t column)
{
    // AppendItem indexes the table without checking, so the column's range is checked here.
    if (stream_ == nullptr || column < 0 || column >= columnCount_) return -1;
    // line_ holds any one column at its longest, so it serves as scratch. Unlike Write, no
    // separator or line end is added.
    char* out = AppendItem(column, line_.data());
    stream_->Write(std::string_view(line_.data(), static_cast<size_t>(out - line_.data())));
    return StreamFailed() ? -1 : 0;
}

char* ClTextAccessor::AppendItem(int32_t column, char* out) const
{
    const StTAFORMAT& format = format_[static_cast<size_t>(column)];
    // In fixed layout any mask gives the column's width in blanks. Otherwise mask 2 gives one
    // blank, and every other mask gives nothing.
    if (uint8_t mask = masks_[static_cast<size_t>(column)]; mask != kMaskValue) {
        if (delimiter_ == kFixedLayout) return std::fill_n(out, FieldWidth(format.width), ' ');
        if (mask == kMaskBlank) *out++ = ' ';
        return out;
    }
    // With no record or a negative offset, the column is left empty instead of being read.
    if (record_ == nullptr || format.offset < 0) return out;
    if (format.type == kTextColumn) return AppendText(format, out);
    // Only a signed 8-byte column is currency. An unsigned 8-byte column goes to AppendInteger,
    // which writes nothing for size 8.
    if (format.type == kSignedColumn && format.size == 8) return AppendCurrency(format, out);
    if (format.type == kSignedColumn || format.type == kUnsignedColumn) return AppendInteger(format, out);
    return out;
}

char* ClTextAccessor::AppendText(const StTAFORMAT& column, char* out) const
{
    const char* value = reinterpret_cast<const char*>(record_ + column.offset);
    // Never past the width, nor past the column's buffer.
    size_t limit = FieldWidth(column.width);
    if (column.size > 0) limit = std::min(limit, static_cast<size_t>(column.size));
    // strnlen stops at the NUL or at the limit, so a buffer without a NUL is never read past its
    // size.
    size_t length = strnlen(value, limit);
    if (delimiter_ == kFixedLayout) {
        out = std::copy_n(value, length, out);
        // length never exceeds the clamped width, so the padding count cannot go below zero.
        return std::fill_n(out, FieldWidth(column.width) - length, ' ');
    }
    char quote = QuoteCharacter(quote_);
    if (quote != '\0') *out++ = quote;
    out = std::copy_n(value, length, out);
    // Quote characters inside the text are copied as they stand, not doubled.
    if (quote != '\0') *out++ = quote;
    return out;
}

char* ClTextAccessor::AppendInteger(const StTAFORMAT& column, char* out) const
{
    const uint8_t* value = record_ + column.offset;
    const bool isSigned = column.type == kSignedColumn;
    int64_t number;
    switch (column.size) {
        case 1:
            // Signed sizes are sign-extended and unsigned ones zero-extended. A 4-byte unsigned
            // value fits int64 unchanged.
            number = isSigned ? int64_t{Read<int8_t>(value)} : int64_t{Read<uint8_t>(value)};
            break;
        case 2:
            number = isSigned ? int64_t{Read<int16_t>(value)} : int64_t{Read<uint16_t>(value)};
            break;
        case 4:
            number = isSigned ? int64_t{Read<int32_t>(value)} : int64_t{Read<uint32_t>(value)};
            break;
        default:
            return out;
    }
    char digits[kNumberLength];
    // A 64-bit value takes at most 20 characters, well within the 32-byte buffer.
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    // Decimals take part only in the field width of unsigned columns.
    int32_t width = !isSigned && column.decimals > 0 ? column.width - column.decimals - 1 : column.width;
    return AppendAligned(digits, static_cast<size_t>(end - digits), width, out);
}

char* ClTextAccessor::AppendCurrency(const StTAFORMAT& column, char* out) const
{
    int64_t units = Read<int64_t>(record_ + column.offset);
    // Negating in uint64 gives INT64_MIN a magnitude of 2^63 without overflow.
    uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    int32_t decimals = std::clamp(column.decimals, 0, 4);
    // The sign is the value's: -1 unit is "-0" and its fraction.
    char text[kNumberLength];
    char* end = text;
    if (units < 0) *end++ = '-';
    // The integer part is the magnitude over 10000, so 123456789 units give 12345.
    end = std::to_chars(end, text + sizeof text, magnitude / 10000).ptr;
    out = AppendAligned(text, static_cast<size_t>(end - text),
                        decimals > 0 ? column.width - decimals - 1 : column.width, out);
    if (decimals == 0) return out;
    char fraction[4];
    uint64_t rest = magnitude % 10000;
    // Fills all four fraction digits from the last: a remainder of 6789 gives 6789, and 50 gives
    // 0050.
    for (int i = 3; i >= 0; --i, rest /= 10) fraction[i] = static_cast<char>('0' + rest % 10);
    *out++ = '.';
    // Keeping only the first decimals digits truncates, so 6789 with 2 decimals gives .67.
    return std::copy_n(fraction, decimals, out);
}

char* ClTextAccessor::AppendAligned(const char* text, size_t length, int32_t width, char* out) const
{
    // Pads only in fixed layout and only a shorter text. A longer number is written whole, and a
    // negative width clamps to 0, so nothing is padded.
    if (delimiter_ == kFixedLayout && length < FieldWidth(width))
        out = std::fill_n(out, FieldWidth(width) - length, ' ');
    return std::copy_n(text, length, out);
}

bool ClTextAccessor::StreamFailed() const
{
    // A missing stream counts as failed.
    return stream_ == nullptr || stream_->Failed();
}
