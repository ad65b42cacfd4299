// The four record kinds of the fixed-asset export's files: text accessors
// with a record buffer of their own.
//   ClG_INFO    one asset row of the asset CSV (319 columns)
//   ClG_HEAD    the title row of the asset CSV
//   ClG_HEADER  one line of text: header lines, the asset-kind file's
//               comment and section lines, the blocks of the error log
//   ClG_SSC     one asset kind of the asset-kind file (16 columns)
//
// Values: SetText puts at most the column's width into a text column and
// writes a blank for every comma, CR and LF (the files know no quoting, so
// such a byte would shift the columns or split the row); SetInteger and
// SetCurrency fill integer and number columns. Each setter fills its
// column's whole value and gives it mask 0; Clear gives every column the
// mask asked (and zeroes the record unless that mask leaves them empty).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <textaccessor/text_accessor.h>

namespace fixedasset {

// The record buffer, made before the accessor that is built on it.
struct RecordBuffer {
    explicit RecordBuffer(size_t size) : bytes(size, 0) {}
    std::vector<uint8_t> bytes;
};

class ClRecordAccessor : private RecordBuffer, public ClTextAccessor {
public:
    ClRecordAccessor(const char* name, std::span<const StTAFORMAT> format, size_t recordSize);
    ~ClRecordAccessor() override;

    void Clear(int32_t mask);
    void SetText(int32_t column, std::string_view text);
    void SetInteger(int32_t column, int32_t value);
    void SetCurrency(int32_t column, int64_t units);

protected:
    // Bytes of the record as they are, for records filled otherwise; how
    // many went in.
    size_t SetBytes(int32_t column, std::string_view text);

private:
    std::span<const StTAFORMAT> format_;
};

class ClG_INFO : public ClRecordAccessor {
public:
    ClG_INFO();
    ~ClG_INFO() override;
};

class ClG_HEAD : public ClRecordAccessor {
public:
    ClG_HEAD();
    ~ClG_HEAD() override;
    // Every title into its column.
    void PutTitles();
};

class ClG_HEADER : public ClRecordAccessor {
public:
    static constexpr int32_t kLineWidth = 152;

    ClG_HEADER();
    ~ClG_HEADER() override;
    // The record cleared and `line` put into it, cut at 152 bytes on a
    // character boundary; its bytes otherwise as they are.
    void SetLine(std::string_view line);
};

class ClG_SSC : public ClRecordAccessor {
public:
    static constexpr int32_t kColumnCount = 16;

    ClG_SSC();
    ~ClG_SSC() override;
};

}  // namespace fixedasset
