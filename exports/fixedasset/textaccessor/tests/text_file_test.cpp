// The text file: its codes and last errors, emptying an existing file, a
// second open, and writes that fail on the way to the disk.
#include <gtest/gtest.h>
#include <noticedesk/msg_mgr.h>
#include <testsupport/temp_env.h>
#include <textaccessor/text_accessor.h>
#include <textaccessor/text_file.h>
#include <win32/file.h>
#include <win32/path_map.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Windows(const std::filesystem::path& path)
{
    return layer::ToWindowsPath(path).value();
}

void ExpectLastError(int32_t code, const char* source, int32_t line)
{
    layer::RecordedError error = layer::LastRecordedError();
    EXPECT_EQ(error.code, code);
    EXPECT_EQ(error.source, source);
    EXPECT_EQ(error.line, line);
}

// One text column of width 200 over the caller's line.
StTAFORMAT LineColumn()
{
    StTAFORMAT column{};
    // The type stays 0, a text column, and the size of 201 leaves a byte for the NUL after 200
    // characters.
    column.width = 200;
    column.size = 201;
    return column;
}

// Members are built in declaration order, so column and line exist before accessor. Its
// constructor copies the column and keeps a pointer to line.
struct LineAccessor {
    explicit LineAccessor(ClTextFile& file) : column(LineColumn()), accessor("L", &column, 1, line)
    {
        file.Attach(&accessor);
        accessor.SetMode(kCommaLayout, kNoQuote);
    }
    int32_t Write(const std::string& text)
    {
        // At most 200 bytes are copied, then a NUL ends them, so longer texts are cut to the
        // column's width.
        text.copy(line, sizeof line - 1);
        line[std::min(text.size(), sizeof line - 1)] = '\0';
        return accessor.Write();
    }
    StTAFORMAT column;
    char line[201] = {};
    ClTextAccessor accessor;
};

}  // namespace

TEST(TextFileOpen, EmptiesAnExistingFile)
{
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(folder / "a.csv", "an earlier run's longer content\r\n");
    ClTextFile file;
    EXPECT_EQ(file.Open(Windows(folder / "a.csv").c_str(), kTFCreate), 0);
    ExpectLastError(0, "", 0);
    LineAccessor line(file);
    EXPECT_EQ(line.Write("new"), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "a.csv"), "new\r\n");
}

TEST(TextFileOpen, FailsForAMissingFolderAndForASecondOpen)
{
    testsupport::TempFolder folder;
    ClTextFile missing;
    EXPECT_EQ(missing.Open(Windows(folder / "no" / "a.csv").c_str(), kTFCreate), -1000);
    ExpectLastError(-1000, "TextFile", 88);
    EXPECT_EQ(missing.Close(), 0) << "no file open: nothing to report";

    ClTextFile twice;
    ASSERT_EQ(twice.Open(Windows(folder / "a.csv").c_str(), kTFCreate), 0);
    // The second Open is refused before the new file is made. It fails the stream but leaves the
    // first file open.
    EXPECT_EQ(twice.Open(Windows(folder / "b.csv").c_str(), kTFCreate), -1000);
    ExpectLastError(-1000, "TextFile", 88);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.csv"));
    EXPECT_TRUE(twice.Stream().IsOpen()) << "the first file stays open";
    EXPECT_TRUE(twice.Stream().Failed());
    EXPECT_EQ(twice.Close(), -1000) << "the stream had failed";
    ExpectLastError(-1000, "TextFile", 112);
}

TEST(TextFileAttach, RefusesANullAccessor)
{
    ClTextFile file;
    EXPECT_EQ(file.Attach(nullptr), -1003);
    ExpectLastError(-1003, "TextFile", 129);
}

TEST(TextFileClose, ReportsAWriteThatFailedOnTheWayToTheDisk)
{
    testsupport::TempFolder folder;
    ClTextFile file;
    ASSERT_EQ(file.Open(Windows(folder / "full.csv").c_str(), kTFCreate), 0);
    LineAccessor line(file);
    layer::FailNthWriteOf("full.csv", 1);
    EXPECT_EQ(line.Write("lost"), 0) << "lines are gathered before they are written";
    EXPECT_EQ(file.Close(), -1000);
    ExpectLastError(-1000, "TextFile", 112);
    layer::ClearWriteFaults();
    EXPECT_EQ(testsupport::ReadFileBytes(folder / "full.csv"), "");
}

TEST(TextFileWrite, LinesBeyondTheStreamsBufferAllArrive)
{
    testsupport::TempFolder folder;
    ClTextFile file;
    ASSERT_EQ(file.Open(Windows(folder / "many.csv").c_str(), kTFCreate), 0);
    LineAccessor line(file);
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        std::string text = "line " + std::to_string(i);
        ASSERT_EQ(line.Write(text), 0);
        expected += text + "\r\n";
    }
    EXPECT_EQ(file.Close(), 0);
    std::string written = testsupport::ReadFileBytes(folder / "many.csv");
    EXPECT_EQ(written.size(), expected.size());
    // EXPECT_TRUE on the comparison reports a mismatch without printing both large strings.
    EXPECT_TRUE(written == expected);
}

TEST(TextFileWrite, ALineWiderThanTheStreamsBufferArrivesWhole)
{
    // 80 text columns of 1000 bytes: the longest line passes the buffer, so
    // the lines are made beside it; a short line before each shows that
    // what the buffer holds goes out first.
    constexpr int kColumns = 80;
    constexpr int kWidth = 1000;
    std::vector<StTAFORMAT> format(kColumns);
    // Each column holds 1000 letters and a NUL at offset i * 1001. The longest line then needs 2 +
    // 80 * 1003 = 80,242 bytes, past the 65,536 of the stream's buffer.
    std::vector<char> record(kColumns * (kWidth + 1), '\0');
    for (int i = 0; i < kColumns; ++i) {
        format[i].width = kWidth;
        format[i].size = kWidth + 1;
        format[i].offset = i * (kWidth + 1);
        std::fill_n(record.begin() + format[i].offset, kWidth, static_cast<char>('A' + i % 26));
    }
    testsupport::TempFolder folder;
    ClTextFile file;
    ASSERT_EQ(file.Open(Windows(folder / "wide.csv").c_str(), kTFCreate), 0);
    ClTextAccessor wide("W", format.data(), kColumns, record.data());
    wide.SetMode(kCommaLayout, kNoQuote);
    LineAccessor line(file);
    // LineAccessor attached itself first and wide is attached here, so both write to the same
    // stream in the order they are called.
    file.Attach(&wide);
    std::string wideLine;
    for (int i = 0; i < kColumns; ++i) wideLine += std::string(kWidth, static_cast<char>('A' + i % 26)) + ",";
    // The last comma becomes CR, so the expected line ends in CR LF with no separator after its
    // last column.
    wideLine.back() = '\r';
    wideLine += "\n";
    std::string expected;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(line.Write("short " + std::to_string(i)), 0);
        ASSERT_EQ(wide.Write(), 0);
        expected += "short " + std::to_string(i) + "\r\n" + wideLine;
    }
    EXPECT_EQ(file.Close(), 0);
    std::string written = testsupport::ReadFileBytes(folder / "wide.csv");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}
