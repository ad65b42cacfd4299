// The line writer: element lines byte for byte, the escape rules, and the
// staged file that replaces its target only when complete.
#include <unistd.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>

#include <linkframework/xml_writer.h>
#include <mfc/stop_request.h>
#include <testsupport/temp_env.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/module.h>

#include "../xml_writer_thread.h"
#include "test_files.h"

namespace {

using linktest::WinPath;
using testsupport::ReadFileBytes;

size_t FilesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Lines of 1 KiB: this many fill a buffer, the last of them handing it over.
constexpr int kLinesPerBuffer = static_cast<int>(ClXmlWriter::kBufferSize / 1024);

// A failed write of the n-th buffer is heard by a line that hands over a
// buffer: the n+1-th at the soonest; at the latest the one after those that
// may wait while the n-th is written. Answers whether `lines` (the lines
// answered 1) lies between.
::testing::AssertionResult HeardAfterBuffer(int n, int lines)
{
    const int soonest = kLinesPerBuffer * n - 1;
    const int latest = kLinesPerBuffer * (n + 1 + static_cast<int>(XmlWriterThread::kWaiting)) - 1;
    if (lines >= soonest && lines <= latest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lines << " lines answered 1, not " << soonest << " to " << latest;
}

// Threads of this process, to see that none is left running.
size_t Threads()
{
    return FilesIn("/proc/self/task");
}

TEST(XmlWriterEscape, ReplacesTheFiveSpecialCharactersOnly)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"a\"b", "a&quot;b"},
        {"R&D", "R&amp;D"},
        {"it's", "it&apos;s"},
        {"<tag>", "&lt;tag&gt;"},
        {"売上高", "売上高"},
        {"表<ソ>", "表&lt;ソ&gt;"},
        {"&&", "&amp;&amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(ClXmlWriter::Escape(c.text), c.escaped);
    }
}

TEST(XmlWriterEscape, LeavesOutWhatNoWellFormedFileHoldsAndKeepsValidTextByteForByte)
{
    const struct {
        const char* what;
        const char* text;
        const char* written;
    } cases[] = {
        {"controls", "x\x01y\x1Bz\x7F", "xyz"},
        {"TAB CR LF stay", "a\tb\r\nc", "a\tb\r\nc"},
        {"a lead byte at the end", "名前\x81", "名前"},
        {"a lead byte cut before <", "\x81<", "&lt;"},
        {"a lead byte cut before a control", "\x81\x01x", "x"},
        {"bytes that are no character", "a\x80\xA0\xFD\xFE\xFFz", "az"},
        {"an unassigned pair goes whole", "\x85\x40Z\xEA\xA5", "Z"},
        {"extension rows", "\xFA\x57\x87\x91\x87\x40", "\xFA\x57\x87\x91\x87\x40"},
        {"user-defined row", "\xF0\x40", "\xF0\x40"},
        {"half-width katakana", "\xA1\xB6\xDF", "\xA1\xB6\xDF"},
        {"trail bytes 5C and 7C", "表ソポ", "表ソポ"},
        {"mixed", "R&D\x01\x85\x40売上\x81", "R&amp;D売上"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::string(ClXmlWriter::Escape(c.text)), c.written);
    }
}

TEST(XmlWriterEscape, ASpecialCharacterAtTheStartMiddleOrEndOfAnAsciiRun)
{
    const std::string run = "Liability1582 G125";
    const struct {
        char special;
        const char* entity;
    } specials[] = {{'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}};
    for (const auto& s : specials) {
        for (size_t at : {size_t{0}, run.size() / 2, run.size()}) {
            SCOPED_TRACE(std::string(1, s.special) + " at " + std::to_string(at));
            std::string text = run;
            text.insert(at, 1, s.special);
            std::string expected = run.substr(0, at) + s.entity + run.substr(at);
            EXPECT_EQ(std::string(ClXmlWriter::Escape(text.c_str())), expected);
        }
    }
}

TEST(XmlWriterEscape, GrowsBeyondTheOldFixedBuffer)
{
    // 200 ampersands escape to 1000 bytes: more than a 256-byte buffer holds.
    std::string text(200, '&');
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += "&amp;";
    EXPECT_EQ(std::string(ClXmlWriter::Escape(text.c_str())), expected);
}

class XmlWriterFile : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    std::filesystem::path target = env.tmp() / "out.xml";
    std::string targetWin = WinPath(target);

    // After a failed write: no commit, the target as it was, no temporary file.
    // The write fault stands for a full disk; the note gives its cause.
    std::string DiskFullNote() const
    {
        return std::string(layer::ProgramName()) + ": the import file " + targetWin +
               " was not written: No space left on device (error 112)\n";
    }
    // `note`: what standard error must say of the failure ("" for nothing).
    void ExpectCommitFailsAndTheOldFileStays(ClXmlWriter& writer, const std::string& note = "")
    {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(writer.Commit(), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), note);
        layer::ClearWriteFaults();
        EXPECT_EQ(ReadFileBytes(target), "old");
        EXPECT_EQ(FilesIn(env.tmp()), 1u);
    }
};

TEST_F(XmlWriterFile, WritesElementLinesWithTabsEscapesAndCrLf)
{
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    EXPECT_EQ(writer.StartElement("REPORT", 0), 1);
    EXPECT_EQ(writer.Element("Item", "a<b", 2, "Label", "R&D"), 1);
    EXPECT_EQ(writer.Element("Two", "", 1, "A", "1", "B", "\"x\""), 1);
    EXPECT_EQ(writer.Element("NoFirst", "v", 3, "A", nullptr, "B", "2"), 1);
    EXPECT_EQ(writer.Element("Name", "売上高", 2), 1);
    EXPECT_EQ(writer.Element("Bad", "x\x01\x81", 1, "Label", "\x80y"), 1);
    EXPECT_EQ(writer.EndElement("REPORT", 0), 1);
    EXPECT_EQ(writer.Commit(), 1);
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(ReadFileBytes(target), std::string("<REPORT>\r\n"
                                                 "\t\t<Item Label=\"R&amp;D\">a&lt;b</Item>\r\n"
                                                 "\t<Two A=\"1\" B=\"&quot;x&quot;\"></Two>\r\n"
                                                 "\t\t\t<NoFirst>v</NoFirst>\r\n"
                                                 "\t\t<Name>売上高</Name>\r\n"
                                                 "\t<Bad Label=\"y\">x</Bad>\r\n"
                                                 "</REPORT>\r\n"));
}

TEST_F(XmlWriterFile, ValuesGivenWithTheirLengthEndThere)
{
    // "名" then a lead byte that the view cuts from its trail 40.
    const char cut[] = "\x96\xBC\x81\x40";
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    EXPECT_EQ(writer.Element("Cut", std::string_view(cut, 3), 1), 1);
    EXPECT_EQ(writer.Element("Nul", std::string_view("a\0<b", 4), 1), 1);
    EXPECT_EQ(writer.Element(std::string_view("Name+", 4), std::string("R&D"), 1), 1);
    EXPECT_EQ(writer.Element("Null", static_cast<const char*>(nullptr), 1), 1);
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), std::string("\t<Cut>\x96\xBC</Cut>\r\n"
                                                 "\t<Nul>a&lt;b</Nul>\r\n"
                                                 "\t<Name>R&amp;D</Name>\r\n"
                                                 "\t<Null></Null>\r\n"));
}

TEST_F(XmlWriterFile, NumbersInDecimalWithTheirSign)
{
    const struct {
        int64_t number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9, "9"},
        {10, "10"},
        {99, "99"},
        {100, "100"},
        {-1, "-1"},
        {-10, "-10"},
        {-100, "-100"},
        {1234567, "1234567"},
        {-894070, "-894070"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
    };
    const XmlTag tag("HJ00780S0110", 5);
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(writer.Element(tag, c.number), 1);
        expected += std::string("\t\t\t\t\t<HJ00780S0110>") + c.text + "</HJ00780S0110>\r\n";
    }
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), expected);
}

TEST_F(XmlWriterFile, TextEscapedOnceIsWrittenAsEscaped)
{
    const XmlEscapedText special("R&D<\x81\x01>\"'");
    EXPECT_EQ(special.Bytes(), "R&amp;D&lt;&gt;&quot;&apos;");
    const XmlEscapedText kept("\xFA\x57\x87\x91\xB6\xDE売上");
    EXPECT_EQ(kept.Bytes(), "\xFA\x57\x87\x91\xB6\xDE売上");
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    EXPECT_EQ(writer.Element(XmlTag("Name", 1), special), 1);
    EXPECT_EQ(writer.Element(XmlTag("Empty", 2), XmlEscapedText()), 1);
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), "\t<Name>R&amp;D&lt;&gt;&quot;&apos;</Name>\r\n\t\t<Empty></Empty>\r\n");
}

TEST_F(XmlWriterFile, TagsAndValuesOfEveryShortLength)
{
    // Names, values, and a tag's opening and closing are copied in words that
    // overlap: every length around the word sizes comes out whole, for a tag
    // made beforehand as for a tag by name.
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    std::string expected;
    for (size_t length = 1; length <= 36; ++length) {
        std::string name, value;
        for (size_t i = 0; i < length; ++i) {
            name += static_cast<char>('A' + i % 26);
            value += static_cast<char>('a' + i % 26);
        }
        int depth = static_cast<int>(length % 5);
        const XmlTag tag(name, depth);
        EXPECT_EQ(writer.StartElement(tag), 1);
        EXPECT_EQ(writer.Element(name, value, depth), 1);
        EXPECT_EQ(writer.Element(tag, value), 1);
        EXPECT_EQ(writer.Element(tag, value + "&"), 1);
        EXPECT_EQ(writer.Element(tag, XmlEscapedText(value)), 1);
        EXPECT_EQ(writer.Element(tag, int64_t{-7}), 1);
        EXPECT_EQ(writer.EndElement(tag), 1);
        EXPECT_EQ(writer.EndElement(name, depth), 1);
        const std::string tabs(static_cast<size_t>(depth), '\t');
        const std::string open = tabs + "<" + name + ">", close = "</" + name + ">\r\n";
        expected += open + "\r\n";
        expected += open + value + close;
        expected += open + value + close;
        expected += open + value + "&amp;" + close;
        expected += open + value + close;
        expected += open + "-7" + close;
        expected += tabs + close;
        expected += tabs + close;
    }
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), expected);
}

TEST_F(XmlWriterFile, TagsMadeBeforehandFailAsTheirNamedForms)
{
    CFile file;
    ClXmlWriter writer;
    const XmlTag tag("L", 0);
    EXPECT_EQ(writer.Element(tag, int64_t{1}), 0) << "nothing is open";
    EXPECT_EQ(writer.StartElement(tag), 0);
    testsupport::WriteFileBytes(target, "old");
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    layer::FailNthWriteOf("~ledgora-*.tmp", 1);
    const std::string text(1015, 'x');  // "<L>" text "</L>" CR LF: 1 KiB a line
    int lines = 0;
    while (writer.Element(tag, text) == 1) ++lines;
    EXPECT_TRUE(HeardAfterBuffer(1, lines));
    EXPECT_EQ(writer.Element(tag, XmlEscapedText("x")), 0);
    EXPECT_EQ(writer.Element(tag, int64_t{1}), 0);
    EXPECT_EQ(writer.EndElement(tag), 0);
    ExpectCommitFailsAndTheOldFileStays(writer, DiskFullNote());
}

TEST_F(XmlWriterFile, ALineLongerThanTheBufferGoesWhole)
{
    // Ampersands escape to five bytes each: the label and the text of the
    // line take several buffers.
    const size_t count = ClXmlWriter::kBufferSize / 4;
    const std::string text(count, '&');
    std::string expected = "<Long Label=\"";
    for (size_t i = 0; i < count; ++i) expected += "&amp;";
    expected += "\">";
    for (size_t i = 0; i < count; ++i) expected += "&amp;";
    expected += "</Long>\r\n<Next>x</Next>\r\n";
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    EXPECT_EQ(writer.Element("Long", text.c_str(), 0, "Label", text.c_str()), 1);
    EXPECT_EQ(writer.Element("Next", "x", 0), 1);
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), expected);
}

TEST_F(XmlWriterFile, NegativeDepthWritesNoTabs)
{
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    writer.EndElement("A", -3);
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), "</A>\r\n");
}

TEST_F(XmlWriterFile, OpenRefusesNullArgumentsAndMissingFolders)
{
    CFile file;
    ClXmlWriter writer;
    EXPECT_EQ(writer.Open(nullptr, targetWin.c_str()), -1);
    EXPECT_EQ(writer.Open(&file, nullptr), -1);
    std::string missing = WinPath(env.tmp() / "no" / "out.xml");
    EXPECT_EQ(writer.Open(&file, missing.c_str()), -1);
    EXPECT_EQ(writer.WriteRaw("x"), 0) << "nothing is open";
    EXPECT_EQ(writer.Commit(), 0);
}

// A file the disk refuses to open for writing, after the staging made its
// temporary file.
class RefusingFile : public CFile {
public:
    BOOL Open(const char*, UINT, CFileException* = nullptr) override
    {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
};

TEST_F(XmlWriterFile, AnOpenThatFailsLeavesNothingBesideTheTarget)
{
    testsupport::WriteFileBytes(target, "old");
    RefusingFile file;
    ClXmlWriter writer;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writer.Open(&file, targetWin.c_str()), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("was not written"), std::string::npos);
    EXPECT_EQ(FilesIn(env.tmp()), 1u) << "the temporary file is gone";
    EXPECT_EQ(ReadFileBytes(target), "old");
}

TEST_F(XmlWriterFile, TargetStaysUntouchedUntilCommit)
{
    testsupport::WriteFileBytes(target, "old");
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    writer.WriteRaw("new");
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(FilesIn(env.tmp()), 1u) << "no temporary file left";
}

TEST_F(XmlWriterFile, CloseWithoutCommitKeepsThePreviousFileAndRemovesTheTemporaryOne)
{
    testsupport::WriteFileBytes(target, "old");
    for (bool explicitClose : {true, false}) {
        SCOPED_TRACE(explicitClose ? "Close" : "destructor");
        CFile file;
        ClXmlWriter writer;
        ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
        writer.WriteRaw("partial");
        if (explicitClose) {
            EXPECT_EQ(writer.Close(), 0);
        }
    }
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(FilesIn(env.tmp()), 1u);
}

TEST_F(XmlWriterFile, FailedWriteEndsEveryLaterWriteAndTheCommit)
{
    // Lines go to the file a buffer at a time, and what is left at Commit; the
    // failure of a full buffer's write, made by the writing thread, comes
    // back to the lines and to Commit all the same.
    testsupport::WriteFileBytes(target, "old");
    const std::string text(1015, 'x');  // "<L>" text "</L>" CR LF: 1 KiB a line
    for (int failing : {2, 1}) {
        SCOPED_TRACE(failing == 2 ? "the second buffer's write fails" : "the write at Commit fails");
        CFile file;
        ClXmlWriter writer;
        ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
        layer::FailNthWriteOf("~ledgora-*.tmp", failing);
        if (failing == 2) {
            int lines = 0;
            while (writer.Element("L", text.c_str(), 0) == 1) ++lines;
            EXPECT_TRUE(HeardAfterBuffer(2, lines));
            EXPECT_EQ(writer.EndElement("SYSTEM", 1), 0) << "the file was closed by the failure";
        } else {
            EXPECT_EQ(writer.StartElement("REPORT", 0), 1) << "still in the buffer";
        }
        ExpectCommitFailsAndTheOldFileStays(writer, DiskFullNote());
    }
}

TEST_F(XmlWriterFile, AStopRequestFailsTheNextBufferAndTheCommit)
{
    // A signal handler only records the stop; the writer honours it when a
    // buffer goes out, so the run's failure path removes the temporary file.
    testsupport::WriteFileBytes(target, "old");
    const std::string text(1015, 'x');  // 1 KiB a line, as above
    const struct {
        const char* what;
        int linesBefore;  // written before the stop
        bool fill;        // lines written after it until one answers 0
        int lines;        // the lines that answered 1 in all
    } cases[] = {
        {"stop before a full buffer", 0, true, kLinesPerBuffer - 1},
        // Buffers go out at every kLinesPerBuffer-th line (the first holds
        // "<REPORT>" CR LF too): three are with the thread when the stop
        // comes, and the fourth fails.
        {"stop while full buffers are being written", 3 * kLinesPerBuffer + 8, true, 4 * kLinesPerBuffer - 1},
        {"stop before the commit", 0, false, 0},
    };
    const size_t threads = Threads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFile file;
        ClXmlWriter writer;
        ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
        EXPECT_EQ(writer.StartElement("REPORT", 0), 1);
        int lines = 0;
        for (; lines < c.linesBefore; ++lines) ASSERT_EQ(writer.Element("L", text.c_str(), 0), 1);
        layer::CatchStopSignals();
        raise(SIGTERM);
        ASSERT_TRUE(layer::StopRequested());
        if (c.fill) {
            while (writer.Element("L", text.c_str(), 0) == 1) ++lines;
            EXPECT_EQ(lines, c.lines) << "the line that filled the buffer answered 0";
        }
        ExpectCommitFailsAndTheOldFileStays(writer);
        EXPECT_EQ(Threads(), threads) << "the writing thread has ended";
        layer::ClearStopRequest();
    }
}

TEST_F(XmlWriterFile, ManyBuffersComeOutInTheOrderWritten)
{
    // Full buffers are written by a thread while the next ones fill: lines of
    // every length up to 300 bytes, numbered, and one line longer than a
    // buffer among them, come out whole and in order.
    const size_t threads = Threads();
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    const XmlTag tag("N", 1);
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
        std::string text(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
        ASSERT_EQ(writer.Element(tag, int64_t{i}), 1);
        ASSERT_EQ(writer.Element("T", text, 2), 1);
        expected += "\t<N>" + std::to_string(i) + "</N>\r\n\t\t<T>" + text + "</T>\r\n";
        if (i == 20000) {
            const std::string longText(ClXmlWriter::kBufferSize / 3, '<');
            ASSERT_EQ(writer.Element("Long", longText, 0), 1);
            expected += "<Long>";
            expected.reserve(expected.size() + 4 * longText.size());
            for (size_t j = 0; j < longText.size(); ++j) expected += "&lt;";
            expected += "</Long>\r\n";
        }
    }
    EXPECT_GT(expected.size(), 6 * ClXmlWriter::kBufferSize) << "more buffers than wait for the thread";
    EXPECT_EQ(Threads(), threads + 1) << "full buffers went to the writing thread";
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(Threads(), threads) << "Commit joined the thread";
    EXPECT_TRUE(ReadFileBytes(target) == expected) << "the file differs from the lines written";
}

TEST_F(XmlWriterFile, AFileUnderOneBufferStartsNoThread)
{
    const size_t threads = Threads();
    const std::string text(1015, 'x');  // 1 KiB a line
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    for (int line = 1; line < kLinesPerBuffer; ++line) ASSERT_EQ(writer.Element("L", text.c_str(), 0), 1);
    EXPECT_EQ(Threads(), threads);
    ASSERT_EQ(writer.Element("L", text.c_str(), 0), 1);
    EXPECT_EQ(Threads(), threads + 1) << "the last line filled the buffer";
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(target).size(), ClXmlWriter::kBufferSize);
}

TEST_F(XmlWriterFile, AnAbandonedLargeFileLeavesNoThreadAndNoFile)
{
    testsupport::WriteFileBytes(target, "old");
    const size_t threads = Threads();
    const std::string text(1015, 'x');  // 1 KiB a line: ten buffers
    for (const char* end : {"Close", "destructor", "Open of another file"}) {
        SCOPED_TRACE(end);
        CFile file;
        {
            ClXmlWriter writer;
            ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
            for (int line = 0; line < 10 * kLinesPerBuffer; ++line) {
                ASSERT_EQ(writer.Element("L", text.c_str(), 0), 1);
            }
            if (std::string_view(end) == "Close") {
                EXPECT_EQ(writer.Close(), 0);
            }
            if (std::string_view(end) == "Open of another file") {
                CFile other;
                const std::string otherWin = WinPath(env.tmp() / "other.xml");
                ASSERT_EQ(writer.Open(&other, otherWin.c_str()), 0);
                EXPECT_EQ(Threads(), threads);
                EXPECT_EQ(writer.Commit(), 1);
                std::filesystem::remove(env.tmp() / "other.xml");
            }
        }
        EXPECT_EQ(Threads(), threads);
        EXPECT_EQ(ReadFileBytes(target), "old");
        EXPECT_EQ(FilesIn(env.tmp()), 1u) << "no temporary file left";
    }
}

TEST_F(XmlWriterFile, AnotherWritersTemporaryFileStaysUntouched)
{
    // The parent process runs: its file is in use.
    const std::string other = "~ledgora-" + std::to_string(::getppid()) + "-00000000.tmp";
    testsupport::WriteFileBytes(env.tmp() / other, "someone else's");
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, targetWin.c_str()), 0);
    writer.WriteRaw("x");
    EXPECT_EQ(FilesIn(env.tmp()), 2u) << "a temporary file of its own";
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(ReadFileBytes(env.tmp() / other), "someone else's");
    EXPECT_EQ(ReadFileBytes(target), "x");
}

}  // namespace
