// BASIC of the statement file written to a real file and read back: the
// company name in full width cut to 63 bytes on a character boundary, the
// return type, the fiscal year and the income kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <testsupport/text.h>
#include <win32/sjis.h>

#include "out_put_xml.h"
#include "written_file.h"

namespace output_frame_test {

using namespace incometax::statement;
using testsupport::U8;

namespace {

// The BASIC section a writer of `kind` writes for the data set.
std::string Basic(const StDATAINFO& dataSet, int16_t kind)
{
    fixture::WrittenFile file;
    ClOutPutXML output;
    output.incomeKind = kind;
    EXPECT_EQ(output.WriteBasic(file.writer(), &dataSet), 1);
    return file.Bytes();
}

StDATAINFO DataSet(const std::string& name, uint8_t kind)
{
    StDATAINFO dataSet{};
    std::memcpy(dataSet.name, name.data(), name.size());
    dataSet.kind = kind;
    dataSet.fiscalFirstDay = 20240101;
    dataSet.fiscalLastDay = 20241231;
    return dataSet;
}

std::string Repeat(const char8_t* text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += U8(text);
    return out;
}

}  // namespace

TEST(WriteBasic, CompanyNameCutTo63BytesOnACharacter)
{
    const std::string a31 = Repeat(u8"あ", 31);
    const struct {
        const char* label;
        std::string name;     // UTF-8, converted below
        std::string written;  // UTF-8
    } cases[] = {
        {"62 bytes", a31, a31},
        {"63 bytes (a TAB stays one byte)", a31 + "\t", a31 + "\t"},
        {"64 bytes: the 63rd is a lead byte", a31 + U8(u8"あ"), a31},
        {"half width becomes full width", "A" + a31, U8(u8"Ａ") + Repeat(u8"あ", 30)},
        {"65 bytes cut after the TAB", a31 + "\t" + U8(u8"あ"), a31 + "\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string sjis = layer::Utf8ToCp932(c.name).value();
        std::string bytes = Basic(DataSet(sjis, 3), 1);
        std::string expected = "\t<BASIC>\r\n\t\t<KOMONSAKINAME>" + layer::Utf8ToCp932(c.written).value() +
                               "</KOMONSAKINAME>\r\n\t\t<AOSIROKUBUN>1</AOSIROKUBUN>\r\n"
                               "\t\t<JIGYOUNENDOFROM>20240101</JIGYOUNENDOFROM>\r\n"
                               "\t\t<JIGYOUNENDOTO>20241231</JIGYOUNENDOTO>\r\n"
                               "\t\t<SYOTOKUSYURUI>1</SYOTOKUSYURUI>\r\n\t</BASIC>\r\n";
        EXPECT_EQ(bytes, expected);
    }
}

TEST(WriteBasic, ReturnTypeAndKind)
{
    // Only a white return (4) reads 2; a blue one and any other kind 1.
    const struct {
        uint8_t returnType;
        int16_t kind;
        const char* aosiro;
    } cases[] = {{3, 3, "1"}, {4, 4, "2"}, {0, 2, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.returnType));
        std::string bytes = Basic(DataSet("A", c.returnType), c.kind);
        EXPECT_NE(bytes.find(std::string("<AOSIROKUBUN>") + c.aosiro + "</AOSIROKUBUN>"), std::string::npos);
        EXPECT_NE(bytes.find("<SYOTOKUSYURUI>" + std::to_string(c.kind) + "</SYOTOKUSYURUI>"),
                  std::string::npos);
    }
}

}  // namespace output_frame_test
