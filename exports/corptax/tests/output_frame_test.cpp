// The frame of the import file byte for byte: the declaration, REPORT,
// SYSTEM with the support file's program, and BASIC with the company name
// in full width cut at 63 bytes on a character boundary and the pattern.
#include <gtest/gtest.h>

#include <cstring>

#include <linkframework/report_frame.h>
#include <mfc/resources.h>
#include <win32/path_map.h>

#include "resource.h"
#include "writer_fixture.h"

namespace {

// Checks the import file's frame byte for byte. The first test runs inside a temporary folder that
// holds SUPPORT.INF. It writes the XML declaration and an open REPORT by hand, then lets
// WriteSystem and WriteBasic add their own elements. The second test checks that WriteReport
// returns 0 and creates nothing when the folder it should write into does not exist.
TEST(OutputFrame, SystemAndBasicByteForByte)
{
    layer::StringTableRegistration strings(corptax::StringTable());
    // Saved so the last line can switch back. The temporary folder belongs to env, and later tests
    // must not keep running inside it.
    std::string folder = layer::CurrentDirectory();
    testsupport::LedgoraEnv env;
    // SUPPORT.INF is read from the current directory: PROGRAMNAME and PROGRAMVER in the expected
    // text come from the two keyed lines written next.
    layer::SetCurrentDirectory(layer::ToWindowsPath(env.tmp()).value());
    testsupport::WriteFileBytes(env.tmp() / "SUPPORT.INF",
                                "[=製品名=]ルネカ２５ MAX\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.00.02\r\n");

    // 44 bytes: ｶﾞｰﾃﾞﾝ composes to four characters; 84 bytes in full width,
    // of which the first 31 characters (62 bytes) fit in 63.
    StDATAINFO record{};
    std::strcpy(record.name, "ｶﾞｰﾃﾞﾝ Forest Nonprofit Corporation of Tokyo");
    record.fiscalFirstDay = 20240401;
    record.fiscalLastDay = 20250331;
    record.manufacturingCost = 1;

    corptax::ClOutPutXML out;
    out.businessCode = "RC25";
    fixture::Output file;
    // The section writers add only their own elements, so the declaration and REPORT are written
    // here. REPORT is never closed, and the expected bytes end without </REPORT>.
    file.writer()->WriteRaw(kXmlDeclaration);
    file.writer()->StartElement("REPORT", 0);
    // The 7 comes back as FUNCTIONID, and a return of 1 means the section was written.
    EXPECT_EQ(out.WriteSystem(file.writer(), 7), 1);
    EXPECT_EQ(out.WriteBasic(file.writer(), &record), 1);
    EXPECT_EQ(file.Bytes(),
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
              "<REPORT>\r\n"
              "\t<SYSTEM>\r\n"
              "\t\t<GYOUMUPREFIX>RC25</GYOUMUPREFIX>\r\n"
              "\t\t<VERSION>1</VERSION>\r\n"
              "\t\t<FUNCTIONID>7</FUNCTIONID>\r\n"
              "\t\t<CONNECTEDPROGRAMVER>25.00.00</CONNECTEDPROGRAMVER>\r\n"
              "\t\t<PROGRAMNAME>ルネカ２５ MAX</PROGRAMNAME>\r\n"
              "\t\t<PROGRAMVER>25.00.02</PROGRAMVER>\r\n"
              "\t</SYSTEM>\r\n"
              "\t<BASIC>\r\n"
              "\t\t<KOMONSAKINAME>ガーデン　Ｆｏｒｅｓｔ　Ｎｏｎｐｒｏｆｉｔ　Ｃｏｒｐｏｒａｔｉ</"
              "KOMONSAKINAME>\r\n"
              "\t\t<JIGYOUNENDOFROM>20240401</JIGYOUNENDOFROM>\r\n"
              "\t\t<JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>\r\n"
              "\t\t<PATTERN>\r\n"
              "\t\t\t<BS>\r\n"
              "\t\t\t\t<CA>\r\n"
              "\t\t\t\t\t<Doubtful>A2</Doubtful>\r\n"
              "\t\t\t\t</CA>\r\n"
              "\t\t\t\t<PPE>\r\n"
              "\t\t\t\t\t<DepImp>B4</DepImp>\r\n"
              "\t\t\t\t</PPE>\r\n"
              "\t\t\t\t<IOA>\r\n"
              "\t\t\t\t\t<Doubtful>C2</Doubtful>\r\n"
              "\t\t\t\t\t<DepImp>D4</DepImp>\r\n"
              "\t\t\t\t</IOA>\r\n"
              "\t\t\t</BS>\r\n"
              "\t\t\t<PL>\r\n"
              "\t\t\t\t<Sales>E3</Sales>\r\n"
              "\t\t\t\t<Cos>F3</Cos>\r\n"
              "\t\t\t\t<Sga>G1</Sga>\r\n"
              "\t\t\t</PL>\r\n"
              "\t\t</PATTERN>\r\n"
              "\t</BASIC>\r\n");
    layer::SetCurrentDirectory(folder);
}

TEST(OutputFrame, AReportThatCannotBeOpenedWritesNothing)
{
    testsupport::LedgoraEnv env;
    corptax::ClOutPutXML out;
    // The missing subfolder is never created first, so opening the file has to fail.
    std::string path = layer::ToWindowsPath(env.tmp()).value() + "\\missing\\out.xml";
    StDATAINFO record{};
    EXPECT_EQ(out.WriteReport(path.c_str(), 3, &record), 0);
    EXPECT_FALSE(std::filesystem::exists(env.tmp() / "missing"));
}

}  // namespace
