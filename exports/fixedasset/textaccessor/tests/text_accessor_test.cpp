// The accessor's lines: every value type in every layout, masks, quotes, the
// cut of texts and the truncated fractions of currency values, and the codes
// its calls answer.
#include <gtest/gtest.h>
#include <noticedesk/msg_mgr.h>
#include <testsupport/temp_env.h>
#include <textaccessor/text_accessor.h>
#include <textaccessor/text_file.h>
#include <win32/path_map.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A zeroed table entry: empty name, required 0, and offset 0 by default, so a one-column record's
// value lies at its start.
StTAFORMAT Column(int32_t type, int32_t size, int32_t width, int32_t decimals = 0, int32_t offset = 0)
{
    StTAFORMAT column{};
    column.width = width;
    column.decimals = decimals;
    column.offset = offset;
    column.size = size;
    column.type = type;
    return column;
}

// A file in a folder of its own that lines are written to and read back.
class LineFile {
public:
    // Opens with kTFCreate inside a temporary folder of its own, so every case starts from an
    // empty file.
    LineFile() : path_(folder_ / "lines.txt")
    {
        EXPECT_EQ(file_.Open(layer::ToWindowsPath(path_).value().c_str(), kTFCreate), 0);
    }
    ClTextFile& file() { return file_; }
    // Close comes first because lines wait in the stream's buffer, and only the close puts them
    // into the file that is read back.
    std::string Bytes()
    {
        EXPECT_EQ(file_.Close(), 0);
        return testsupport::ReadFileBytes(path_);
    }

private:
    testsupport::TempFolder folder_;
    std::filesystem::path path_;
    ClTextFile file_;
};

// One column's case: its table entry, the record bytes, the mode and mask to set, and the expected
// line without its CR LF.
struct ItemCase {
    const char* what;
    StTAFORMAT column;
    std::vector<uint8_t> value;
    int32_t delimiter;
    int32_t quote;
    int32_t mask;
    std::string expected;
};

// The value's bytes as they lie in memory, the form the accessor reads them in with memcpy.
template <class T>
std::vector<uint8_t> Bytes(T value)
{
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// A zero-filled buffer of exactly size bytes. A text as long as the buffer keeps no NUL, so
// Text("abc", 3) shows that reading stops at the column's size.
std::vector<uint8_t> Text(const std::string& text, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), size));
    return bytes;
}

}  // namespace

TEST(TextAccessorWriteItem, WritesEachTypeAsItsLayoutAndMaskSay)
{
    const StTAFORMAT text5 = Column(kTextColumn, 8, 5);
    const StTAFORMAT currency2 = Column(kSignedColumn, 8, 12, 2);
    // Currency columns hold ten-thousandths: 123456789 is 12345.6789, truncated to 12345.67 with
    // two decimals. With width 8 and two decimals the integer part gets five places, giving two
    // blanks before 123.45. A signed 16-bit column ignores decimals and writes no fraction.
    const ItemCase cases[] = {
        {"text", text5, Text("abc", 8), kCommaLayout, kNoQuote, 0, "abc"},
        {"text exactly as wide as the column", text5, Text("abcde", 8), kCommaLayout, kNoQuote, 0, "abcde"},
        {"text cut at the width", text5, Text("abcdefg", 8), kCommaLayout, kNoQuote, 0, "abcde"},
        {"the cut splits a double-byte character", text5, Text("アイウ", 8), kCommaLayout, kNoQuote, 0,
         std::string("アイウ").substr(0, 5)},
        {"text padded in fixed layout", text5, Text("ab", 8), kFixedLayout, kNoQuote, 0, "ab   "},
        {"double quotes around text, a quote inside kept", text5, Text("a\"b", 8), kCommaLayout, kDoubleQuote,
         0, "\"a\"b\""},
        {"apostrophes around text", text5, Text("ab", 8), kTabLayout, kApostropheQuote, 0, "'ab'"},
        {"a text never read past its buffer", Column(kTextColumn, 3, 10), Text("abc", 3), kCommaLayout,
         kNoQuote, 0, "abc"},
        {"signed 8-bit", Column(kSignedColumn, 1, 4), Bytes<int8_t>(-5), kCommaLayout, kNoQuote, 0, "-5"},
        {"signed 16-bit -1, decimals ignored", Column(kSignedColumn, 2, 4, 2), Bytes<int16_t>(-1),
         kCommaLayout, kNoQuote, 0, "-1"},
        {"signed 32-bit, no quotes around numbers", Column(kSignedColumn, 4, 8), Bytes<int32_t>(20240401),
         kCommaLayout, kDoubleQuote, 0, "20240401"},
        {"signed right-aligned in fixed layout", Column(kSignedColumn, 4, 6), Bytes<int32_t>(42),
         kFixedLayout, kNoQuote, 0, "    42"},
        {"a number wider than its field is written whole", Column(kSignedColumn, 4, 3),
         Bytes<int32_t>(123456), kFixedLayout, kNoQuote, 0, "123456"},
        {"unsigned 16-bit", Column(kUnsignedColumn, 2, 5), Bytes<uint16_t>(65535), kCommaLayout, kNoQuote, 0,
         "65535"},
        {"currency, two decimals truncated", currency2, Bytes<int64_t>(123456789), kCommaLayout, kNoQuote, 0,
         "12345.67"},
        {"currency, four decimals", Column(kSignedColumn, 8, 12, 4), Bytes<int64_t>(123456789), kCommaLayout,
         kNoQuote, 0, "12345.6789"},
        {"currency, no decimals", Column(kSignedColumn, 8, 12, 0), Bytes<int64_t>(123456789), kCommaLayout,
         kNoQuote, 0, "12345"},
        {"currency of -1 unit keeps its sign", currency2, Bytes<int64_t>(-1), kCommaLayout, kNoQuote, 0,
         "-0.00"},
        {"currency -0.5", currency2, Bytes<int64_t>(-5000), kCommaLayout, kNoQuote, 0, "-0.50"},
        {"currency 100", currency2, Bytes<int64_t>(1000000), kCommaLayout, kNoQuote, 0, "100.00"},
        {"currency zero", currency2, Bytes<int64_t>(0), kCommaLayout, kNoQuote, 0, "0.00"},
        {"currency, integer part right-aligned in width - decimals - 1", Column(kSignedColumn, 8, 8, 2),
         Bytes<int64_t>(1234567), kFixedLayout, kNoQuote, 0, "  123.45"},
        {"three decimals", Column(kSignedColumn, 8, 1, 3), Bytes<int64_t>(2500), kCommaLayout, kNoQuote, 0,
         "0.250"},
        {"mask 1 writes nothing", text5, Text("abc", 8), kCommaLayout, kNoQuote, kMaskEmpty, ""},
        {"mask 2 writes one blank", currency2, Bytes<int64_t>(1), kCommaLayout, kNoQuote, kMaskBlank, " "},
        {"any mask in fixed layout fills the width", text5, Text("abc", 8), kFixedLayout, kNoQuote,
         kMaskEmpty, "     "},
        {"a column type the table does not know writes nothing", Column(7, 4, 4), Bytes<int32_t>(9),
         kCommaLayout, kNoQuote, 0, ""},
    };
    for (const ItemCase& item : cases) {
        SCOPED_TRACE(item.what);
        LineFile out;
        // A copy, since the accessor takes a pointer to a record it may treat as writable.
        std::vector<uint8_t> record = item.value;
        ClTextAccessor accessor("T", &item.column, 1, record.data());
        ASSERT_EQ(out.file().Attach(&accessor), 0);
        ASSERT_EQ(accessor.SetMode(item.delimiter, item.quote), 0);
        ASSERT_EQ(accessor.SetMask(0, item.mask), 0);
        EXPECT_EQ(accessor.Write(), 0);
        EXPECT_EQ(out.Bytes(), item.expected + "\r\n");
    }
}

// The members lie at offsets 0, 4 and 8, as the table says. In fixed layout each field is 3 wide,
// so ab, 7 and cd become "ab ", "  7" and "cd " with no separator.
TEST(TextAccessorWrite, SeparatesColumnsByTheLayout)
{
    struct {
        char first[4];
        int32_t second;
        char third[4];
    } record{"ab", 7, "cd"};
    const StTAFORMAT format[] = {Column(kTextColumn, 4, 3, 0, 0), Column(kSignedColumn, 4, 3, 0, 4),
                                 Column(kTextColumn, 4, 3, 0, 8)};
    struct LayoutCase {
        int32_t delimiter;
        int32_t middleMask;
        const char* expected;
    } cases[] = {
        {kCommaLayout, 0, "ab,7,cd\r\n"},          {kCommaLayout, kMaskEmpty, "ab,,cd\r\n"},
        {kCommaLayout, kMaskBlank, "ab, ,cd\r\n"}, {kTabLayout, 0, "ab\t7\tcd\r\n"},
        {kBlankLayout, 0, "ab 7 cd\r\n"},          {kFixedLayout, 0, "ab   7cd \r\n"},
    };
    // A fresh accessor per layout, since masks stay set until changed.
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(layout.expected);
        LineFile out;
        ClTextAccessor accessor("T", format, 3, &record);
        out.file().Attach(&accessor);
        accessor.SetMode(layout.delimiter, kNoQuote);
        accessor.SetMask(1, layout.middleMask);
        EXPECT_EQ(accessor.Write(), 0);
        EXPECT_EQ(out.Bytes(), layout.expected);
    }
}

TEST(TextAccessorWrite, ATableWithoutColumnsWritesALineEnd)
{
    LineFile out;
    char record[1] = {};
    // A null table gives zero columns, so in the default fixed layout the line is only CR LF.
    ClTextAccessor accessor("T", nullptr, 0, record);
    out.file().Attach(&accessor);
    EXPECT_EQ(accessor.Write(), 0);
    EXPECT_EQ(out.Bytes(), "\r\n");
}

TEST(TextAccessorWrite, AnswersMinusOneWithoutAWorkingStream)
{
    char record[8] = "abc";
    const StTAFORMAT column = Column(kTextColumn, 8, 5);
    ClTextAccessor unattached("T", &column, 1, record);
    // Never attached, the accessor has no stream and answers -1 at once.
    EXPECT_EQ(unattached.Write(), -1);

    // Attached to a file that did not open: nothing is written anywhere.
    testsupport::TempFolder folder;
    ClTextFile file;
    EXPECT_EQ(file.Open(layer::ToWindowsPath(folder / "missing" / "x.txt").value().c_str(), kTFCreate),
              -1000);
    ClTextAccessor accessor("T", &column, 1, record);
    // Attach still binds the failed file's stream. Write then gets no room in it and answers -1,
    // and the missing folder is never created.
    file.Attach(&accessor);
    accessor.SetMode(kCommaLayout, kNoQuote);
    EXPECT_EQ(accessor.Write(), -1);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(TextAccessorSetMode, RefusesAQuoteInFixedLayoutAndKeepsTheMode)
{
    LineFile out;
    char record[8] = "ab";
    const StTAFORMAT column = Column(kTextColumn, 8, 4);
    ClTextAccessor accessor("T", &column, 1, record);
    out.file().Attach(&accessor);
    // The refused mode leaves fixed layout in place, so the first line written is ab padded to
    // width 4.
    EXPECT_EQ(accessor.SetMode(kFixedLayout, kDoubleQuote), -1003);
    layer::RecordedError error = layer::LastRecordedError();
    EXPECT_EQ(error.code, -1003);
    EXPECT_EQ(error.source, "textaccessor");
    EXPECT_EQ(error.line, 112);
    EXPECT_EQ(accessor.SetMode(kFixedLayout + 10, kNoQuote), -1003) << "an unknown layout";
    EXPECT_EQ(accessor.Write(), 0);
    // A valid mode records 0, replacing the -1003 the refused modes left.
    EXPECT_EQ(accessor.SetMode(kCommaLayout, kDoubleQuote), 0);
    EXPECT_EQ(layer::LastRecordedError().code, 0) << "success clears the last error";
    EXPECT_EQ(accessor.Write(), 0);
    EXPECT_EQ(out.Bytes(), "ab  \r\n\"ab\"\r\n") << "fixed until the mode changed";
}

TEST(TextAccessorSetMask, RefusesPositionsOutsideTheTable)
{
    char record[8] = "ab";
    const StTAFORMAT format[] = {Column(kTextColumn, 8, 4), Column(kTextColumn, 8, 4)};
    ClTextAccessor accessor("T", format, 2, record);
    // A marker error is recorded first, so the test can show that SetMask's refusals leave it in
    // place.
    ClMsgMgr::SetLastError(-1000, "marker", 1);
    EXPECT_EQ(accessor.SetMask(-1, 1), -1);
    EXPECT_EQ(accessor.SetMask(2, 1), -1) << "the column count is outside";
    EXPECT_EQ(accessor.SetMask(1, 1), 0);
    EXPECT_EQ(layer::LastRecordedError().source, "marker") << "SetMask records nothing";
}
