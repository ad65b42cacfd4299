// ClTextAccessor: writes a record that lives in memory as one line of text.
// A format table (StTAFORMAT per column) says where each column's value lies
// in the record and how it is written; the accessor writes the line to the
// stream of a ClTextFile it is attached to (<textaccessor/text_file.h>).
//
// Layout: fixed (columns padded to their widths, no separator), or
// separated by a comma, a TAB or a blank; text values may stand between
// quote characters (never in fixed layout). A line ends with CR LF.
// Masks: one byte per column, consulted before the value: 0 the value, 1 an
// empty column, 2 one blank (in fixed layout any mask gives the column's
// width in blanks). Masks stay set until changed.
// Values: text is written up to its NUL, at most `width` bytes (cut without
// regard to double-byte characters: writers that must not split one cut
// their texts beforehand); signed and unsigned integers of 1, 2 or 4 bytes
// in decimal; an 8-byte signed column is a currency value (1/10000) written
// with `decimals` (0-4) fraction digits, truncated ("-0.00" for -1 unit).
// Columns of other types or sizes write nothing.
// Errors: Write and WriteItem answer -1 once the stream has failed and
// record nothing; SetMode records -1003 for a quote in fixed layout (or an
// unknown layout or quote) with ClMsgMgr::SetLastError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClTextStream;

// One column of a format table.
struct StTAFORMAT {
    char name[64];     // label, never written
    int32_t width;     // text: the most bytes written; fixed layout: the field width
    int32_t decimals;  // currency columns: fraction digits, 0-4
    int32_t offset;    // of the value in the record
    int32_t size;      // of the value: text buffer size, or 1, 2, 4, 8
    int32_t type;      // kTextColumn, kSignedColumn, kUnsignedColumn
    int32_t required;  // carried, never consulted
};

inline constexpr int32_t kTextColumn = 0;
inline constexpr int32_t kSignedColumn = 1;
inline constexpr int32_t kUnsignedColumn = 2;

// The layout of a line.
enum _Delimiter : int32_t { kFixedLayout = 1, kCommaLayout = 2, kTabLayout = 3, kBlankLayout = 4 };
// The character around text values.
enum _Quote : int32_t { kNoQuote = 0, kApostropheQuote = 1, kDoubleQuote = 2 };

// Column masks.
inline constexpr int32_t kMaskValue = 0;
inline constexpr int32_t kMaskEmpty = 1;
inline constexpr int32_t kMaskBlank = 2;

class ClTextAccessor {
public:
    // A table has at most this many columns with masks of their own.
    static constexpr int32_t kMaskCount = 400;

    // Remembers the record and the record kind's name (both the caller's),
    // copies the format table; fixed layout, no quote, no stream, masks 0.
    ClTextAccessor(const char* name, const StTAFORMAT* format, int32_t columnCount, void* record);
    virtual ~ClTextAccessor();
    ClTextAccessor(const ClTextAccessor&) = delete;
    ClTextAccessor& operator=(const ClTextAccessor&) = delete;

    // Binds the accessor to a stream (the last attachment counts); 0.
    int32_t Attach(ClTextStream* stream);
    // 0, or -1003 (mode unchanged) for fixed layout with a quote.
    int32_t SetMode(int32_t delimiter, int32_t quote);
    // 0, or -1 for a position outside the table (nothing stored).
    int32_t SetMask(int32_t column, int32_t mask);
    // The record as one line: 0, or -1 when the stream has failed. The line
    // is made whole in the stream's buffer (or beside it, when it might not
    // fit there) and only then counts as written.
    int32_t Write();

    const char* Name() const { return name_; }

protected:
    // One column's text to the stream: 0, or -1 when the stream has failed.
    int32_t WriteItem(int32_t column);
    // Every column's mask at once (a record kind clearing its record).
    void SetAllMasks(int32_t mask);

private:
    // The whole line from `out` on (room for its longest), with its line
    // end; the end of what was put there.
    char* AppendLine(char* out) const;
    // The column's text from `out` on (which has room for its longest
    // text); the end of what was put there.
    char* AppendItem(int32_t column, char* out) const;
    char* AppendText(const StTAFORMAT& column, char* out) const;
    char* AppendInteger(const StTAFORMAT& column, char* out) const;
    char* AppendCurrency(const StTAFORMAT& column, char* out) const;
    // A number's text, right-aligned in `width` in fixed layout.
    char* AppendAligned(const char* text, size_t length, int32_t width, char* out) const;
    bool StreamFailed() const;

    const char* name_;
    int32_t columnCount_;
    uint8_t* record_;
    std::vector<StTAFORMAT> format_;
    std::vector<uint8_t> masks_;
    ClTextStream* stream_ = nullptr;
    int32_t delimiter_ = kFixedLayout;
    int32_t quote_ = kNoQuote;
    // Room for every column at its longest, the separators and the line
    // end: what a line asks of the stream, and where it is made when that
    // passes the stream's buffer.
    std::vector<char> line_;
};
