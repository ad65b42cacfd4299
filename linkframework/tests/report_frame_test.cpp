// The shared frame pieces: the SYSTEM section and the head of BASIC byte for
// byte, and the full-width company name cut on a character boundary.
#include <gtest/gtest.h>

#include <linkframework/report_frame.h>
#include <mfc/resources.h>
#include <testsupport/temp_env.h>

#include "test_files.h"
#include "test_folder.h"

namespace {

using linktest::WinPath;

// Joins count copies of unit. The cases below count each copied double-byte character as two bytes
// against their limits.
std::string Repeat(const std::string& unit, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += unit;
    return text;
}

// FullWidthName turns half-width letters, digits, blanks and kana into full-width ones, and a
// voiced mark joins its kana into one character. It stops before any character whose two bytes
// would pass the limit. Example: 32 × 表 is 64 bytes, over 63, so 31 characters (62 bytes) stay; at
// a limit of 32, 17 letters keep 16 (32 bytes exactly).
TEST(FullWidthName, CutsBeforeADoubleByteCharacterThatWouldNotFit)
{
    const struct {
        const char* label;
        std::string name;
        size_t limit;
        std::string expected;
    } cases[] = {
        // 40 half-width letters are 80 bytes in full width; 63 bytes hold 31
        // characters and one lead byte, which is left out.
        {"40 half-width", std::string(40, 'A'), 63, Repeat("Ａ", 31)},
        {"31 full-width", Repeat("表", 31), 63, Repeat("表", 31)},
        {"32 full-width", Repeat("表", 32), 63, Repeat("表", 31)},
        {"kana with voiced mark", "ｶﾞｽ", 63, "ガス"},
        {"blank and digits", "A 1", 63, "Ａ\x81\x40１"},
        {"32-byte limit", "ABCDEFGHIJKLMNOPQ", 32, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ"},
        {"empty", "", 63, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FullWidthName(c.name.c_str(), c.limit), c.expected);
    }
}

// String 1 is what the SYSTEM section writes as CONNECTEDPROGRAMVER.
const layer::StringResource Strings[] = {{1, "25.00.00"}};

// Makes the temporary folder current, which is where the tests place SUPPORT.INF for the section
// to read. It also registers the string table.
class SystemSection : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    linktest::ScopedCurrentFolder here{WinPath(env.tmp())};
    layer::StringTableRegistration strings{Strings};

    // Writes only the SYSTEM section into out.xml and returns the file's bytes. Open answers 0 on
    // success, while WriteSystemSection and Commit answer 1. The callback's calls are counted and
    // handed back through children.
    std::string Write(int functionId, int* children = nullptr)
    {
        std::string path = WinPath(env.tmp() / "out.xml");
        CFile file;
        ClXmlWriter writer;
        EXPECT_EQ(writer.Open(&file, path.c_str()), 0);
        int count = 0;
        EXPECT_EQ(WriteSystemSection(writer, {"HJ21", functionId}, [&] { ++count; }), 1);
        EXPECT_EQ(writer.Commit(), 1);
        if (children) *children = count;
        return testsupport::ReadFileBytes(env.tmp() / "out.xml");
    }
};

TEST_F(SystemSection, WithoutSupportFileTakesTheDefaultProgram)
{
    int children = 0;
    // Each line is tab-indented and ends in CRLF. Without SUPPORT.INF the program name and version
    // are fixed defaults, VERSION is 1, and the function id is the one given.
    EXPECT_EQ(Write(3, &children),
              "\t<SYSTEM>\r\n"
              "\t\t<GYOUMUPREFIX>HJ21</GYOUMUPREFIX>\r\n"
              "\t\t<VERSION>1</VERSION>\r\n"
              "\t\t<FUNCTIONID>3</FUNCTIONID>\r\n"
              "\t\t<CONNECTEDPROGRAMVER>25.00.00</CONNECTEDPROGRAMVER>\r\n"
              "\t\t<PROGRAMNAME>ルネカ２５ MAX</PROGRAMNAME>\r\n"
              "\t\t<PROGRAMVER>25.00.0X</PROGRAMVER>\r\n"
              "\t</SYSTEM>\r\n");
    // One call per child element: six children, six calls.
    EXPECT_EQ(children, 6);
}

TEST_F(SystemSection, TakesTheProgramFromTheSupportFileEscaped)
{
    // Each value follows its "[=...=]" tag. The name's &, < and > must come out as entities.
    testsupport::WriteFileBytes(env.tmp() / "SUPPORT.INF",
                                "[=製品名=]R&D <会計>\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.01.02\r\n");
    // A negative function id is written with its minus sign.
    std::string text = Write(-1);
    EXPECT_NE(text.find("\t\t<FUNCTIONID>-1</FUNCTIONID>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t<PROGRAMNAME>R&amp;D &lt;会計&gt;</PROGRAMNAME>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t<PROGRAMVER>25.01.02</PROGRAMVER>\r\n"), std::string::npos);
}

TEST_F(SystemSection, CutsALongProgramNameAt255Bytes)
{
    // 200 double-byte characters are 400 bytes. 255 bytes hold 127 of them (254 bytes), because a
    // 128th would reach byte 256.
    testsupport::WriteFileBytes(env.tmp() / "SUPPORT.INF", "[=製品名=]" + Repeat("表", 200) + "\r\n");
    std::string text = Write(3);
    EXPECT_NE(text.find("<PROGRAMNAME>" + Repeat("表", 127) + "</PROGRAMNAME>"), std::string::npos);
}

// The same folders for the head of BASIC.
using BasicSection = SystemSection;

// BasicSection reuses the fixture's current folder and strings. The head is three elements at two
// tabs with no BASIC element around them. The name goes through the full-width cut with the given
// limit, and the dates are written as the numbers given.
TEST_F(BasicSection, ItsHeadCutsTheFullWidthNameAtTheComponentsLimit)
{
    std::string path = WinPath(env.tmp() / "basic.xml");
    CFile file;
    ClXmlWriter writer;
    ASSERT_EQ(writer.Open(&file, path.c_str()), 0);
    int children = 0;
    // 20 half-width letters are 40 bytes in full width: 32 bytes keep 16.
    EXPECT_EQ(
        WriteBasicCompanyAndYear(writer, "ABCDEFGHIJKLMNOPQRST", 20240401, 20250331, 32, [&] { ++children; }),
        1);
    ASSERT_EQ(writer.Commit(), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(env.tmp() / "basic.xml"),
              "\t\t<KOMONSAKINAME>ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ</KOMONSAKINAME>\r\n"
              "\t\t<JIGYOUNENDOFROM>20240401</JIGYOUNENDOFROM>\r\n"
              "\t\t<JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>\r\n");
    EXPECT_EQ(children, 3);
}

}  // namespace

namespace {

// WriteReportDocument frames the section with the XML declaration and a REPORT root. It replaces
// the target only when the section answers 1 and the write completes. Its third argument is called
// once even when the section fails.
TEST(ReportDocument, FramesTheSectionsAndReplacesOnlyWithACompleteFile)
{
    testsupport::LedgoraEnv env;
    const std::string path = WinPath(env.tmp() / "out.xml");
    testsupport::WriteFileBytes(env.tmp() / "out.xml", "previous");
    int started = 0;
    // Answers 0 after a DATA element was started, so the failure comes with a partly written
    // document that must not reach out.xml.
    auto failing = [](ClXmlWriter& writer) { return writer.StartElement("DATA", 1) == 1 ? 0 : 1; };
    EXPECT_EQ(WriteReportDocument(path.c_str(), failing, [&] { ++started; }), 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(testsupport::ReadFileBytes(env.tmp() / "out.xml"), "previous") << "a section that failed";

    auto data = [](ClXmlWriter& writer) { return writer.Element("DATA", "", 1); };
    EXPECT_EQ(WriteReportDocument(path.c_str(), data), 1);
    EXPECT_EQ(
        testsupport::ReadFileBytes(env.tmp() / "out.xml"),
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<REPORT>\r\n\t<DATA></DATA>\r\n</REPORT>\r\n");

    // A target in a folder that does not exist fails with 0, and the folder is not made.
    const std::string missing = WinPath(env.tmp() / "missing" / "out.xml");
    EXPECT_EQ(WriteReportDocument(missing.c_str(), data), 0);
    EXPECT_FALSE(std::filesystem::exists(env.tmp() / "missing"));
}

TEST(ReportDocument, SectionsAreWrittenInTurnUntilOneFails)
{
    testsupport::LedgoraEnv env;
    const std::string path = WinPath(env.tmp() / "out.xml");
    testsupport::WriteFileBytes(env.tmp() / "out.xml", "previous");
    std::string order;
    // Each section lambda records its name before writing, then answers the element's result and
    // its own answer together. This way order shows which sections were called.
    auto section = [&](const char* name, int answer) {
        return [&order, name, answer](ClXmlWriter& writer) {
            order += name;
            return writer.Element(name, "", 1) && answer;
        };
    };
    // WriteReportSections calls the sections in list order and stops at the first that answers 0,
    // and the file keeps "previous".
    EXPECT_EQ(WriteReportSections(path.c_str(), nullptr, {section("A", 1), section("B", 0), section("C", 1)}),
              0);
    EXPECT_EQ(order, "AB") << "no section after the one that failed";
    EXPECT_EQ(testsupport::ReadFileBytes(env.tmp() / "out.xml"), "previous");

    order.clear();
    EXPECT_EQ(WriteReportSections(path.c_str(), nullptr, {section("A", 1), section("B", 1)}), 1);
    EXPECT_EQ(order, "AB");
    // On success every section is a child of REPORT, in list order.
    EXPECT_EQ(testsupport::ReadFileBytes(env.tmp() / "out.xml"),
              "<?xml version=\"1.0\" "
              "encoding=\"Shift_JIS\"?>\r\n<REPORT>\r\n\t<A></A>\r\n\t<B></B>\r\n</REPORT>\r\n");
}

}  // namespace
