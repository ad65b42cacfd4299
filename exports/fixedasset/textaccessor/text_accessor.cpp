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

int32_t FieldWidth(int32_t width)
{
    return std::clamp(width, 0, kFieldLimit);
}

char QuoteCharacter(int32_t quote)
{
    return quote == kApostropheQuote ? '\'' : quote == kDoubleQuote ? '"' : '\0';
}

char Separator(int32_t delimiter)
{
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
    if (columnCount_ > 0) format_.assign(format, format + columnCount_);
    masks_.assign(static_cast<size_t>(std::max(columnCount_, kMaskCount)), 0);
}

ClTextAccessor::~ClTextAccessor() = default;

int32_t ClTextAccessor::Attach(ClTextStream* stream)
{
    stream_ = stream;
    return ClMsgMgr::SetLastError(0, nullptr, 0);
}

int32_t ClTextAccessor::SetMode(int32_t delimiter, int32_t quote)
{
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
    masks_[static_cast<size_t>(column)] = static_cast<uint8_t>(mask);
    return 0;
}

int32_t ClTextAccessor::Write()
{
    const char separator = Separator(delimiter_);
    for (int32_t column = 0; column < columnCount_; ++column) {
        if (int32_t result = WriteItem(column); result != 0) return result;
        if (column + 1 < columnCount_ && separator != '\0') {
            stream_->Put(separator);
            if (StreamFailed()) return -1;
        }
    }
    if (stream_ == nullptr) return -1;
    stream_->Write("\r\n");
    return StreamFailed() ? -1 : 0;
}

int32_t ClTextAccessor::WriteItem(int32_t column)
{
    // Writing needs an attached stream; without one nothing is written.
    if (stream_ == nullptr || column < 0 || column >= columnCount_) return -1;
    const StTAFORMAT& format = format_[static_cast<size_t>(column)];
    if (uint8_t mask = masks_[static_cast<size_t>(column)]; mask != kMaskValue) {
        if (delimiter_ == kFixedLayout)
            stream_->Write(std::string(static_cast<size_t>(FieldWidth(format.width)), ' '));
        else if (mask == kMaskBlank)
            stream_->Put(' ');
        return 0;
    }
    if (format.type == kTextColumn)
        WriteText(format);
    else if (format.type == kSignedColumn && format.size == 8)
        WriteCurrency(format);
    else if (format.type == kSignedColumn)
        WriteSigned(format);
    else if (format.type == kUnsignedColumn)
        WriteUnsigned(format);
    return StreamFailed() ? -1 : 0;
}

const uint8_t* ClTextAccessor::ValueOf(const StTAFORMAT& column) const
{
    return record_ != nullptr && column.offset >= 0 ? record_ + column.offset : nullptr;
}

void ClTextAccessor::WriteText(const StTAFORMAT& column)
{
    const uint8_t* value = ValueOf(column);
    // Never past the width, nor past the column's buffer.
    size_t limit = static_cast<size_t>(FieldWidth(column.width));
    if (column.size > 0) limit = std::min(limit, static_cast<size_t>(column.size));
    size_t length = value != nullptr ? strnlen(reinterpret_cast<const char*>(value), limit) : 0;
    std::string_view text(reinterpret_cast<const char*>(value), length);
    if (delimiter_ == kFixedLayout) {
        stream_->Write(text);
        stream_->Write(std::string(static_cast<size_t>(FieldWidth(column.width)) - length, ' '));
        return;
    }
    char quote = QuoteCharacter(quote_);
    if (quote != '\0') stream_->Put(quote);
    stream_->Write(text);
    if (quote != '\0') stream_->Put(quote);
}

void ClTextAccessor::WriteSigned(const StTAFORMAT& column)
{
    const uint8_t* value = ValueOf(column);
    if (value == nullptr) return;
    int32_t number;
    switch (column.size) {
        case 1:
            number = Read<int8_t>(value);
            break;
        case 2:
            number = Read<int16_t>(value);
            break;
        case 4:
            number = Read<int32_t>(value);
            break;
        default:
            return;
    }
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    WriteAligned(digits, static_cast<size_t>(end - digits), column.width);
}

void ClTextAccessor::WriteUnsigned(const StTAFORMAT& column)
{
    const uint8_t* value = ValueOf(column);
    if (value == nullptr) return;
    uint32_t number;
    switch (column.size) {
        case 1:
            number = Read<uint8_t>(value);
            break;
        case 2:
            number = Read<uint16_t>(value);
            break;
        case 4:
            number = Read<uint32_t>(value);
            break;
        default:
            return;
    }
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    WriteAligned(digits, static_cast<size_t>(end - digits),
                 column.decimals > 0 ? column.width - column.decimals - 1 : column.width);
}

void ClTextAccessor::WriteCurrency(const StTAFORMAT& column)
{
    const uint8_t* value = ValueOf(column);
    if (value == nullptr) return;
    int64_t units = Read<int64_t>(value);
    uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    int32_t decimals = std::clamp(column.decimals, 0, 4);
    // The sign is the value's: -1 unit is "-0" and its fraction.
    char text[32];
    char* end = text;
    if (units < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 10000).ptr;
    WriteAligned(text, static_cast<size_t>(end - text),
                 decimals > 0 ? column.width - decimals - 1 : column.width);
    if (decimals == 0) return;
    char fraction[5];
    uint64_t rest = magnitude % 10000;
    for (int i = 3; i >= 0; --i, rest /= 10) fraction[i] = static_cast<char>('0' + rest % 10);
    fraction[4] = '\0';
    stream_->Put('.');
    stream_->Write(std::string_view(fraction, static_cast<size_t>(decimals)));
}

void ClTextAccessor::WriteAligned(const char* text, size_t length, int32_t width)
{
    if (delimiter_ == kFixedLayout) {
        size_t field = static_cast<size_t>(FieldWidth(width));
        if (length < field) stream_->Write(std::string(field - length, ' '));
    }
    stream_->Write(std::string_view(text, length));
}

bool ClTextAccessor::StreamFailed() const
{
    return stream_ == nullptr || stream_->Failed();
}
