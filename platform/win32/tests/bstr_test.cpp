// BSTR allocation and the CP932 <-> UTF-16 conversions that throw ComError.
#include <win32/bstr.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The status every failed conversion in these tests must carry.
const HRESULT kNoTranslation = static_cast<HRESULT>(0x80070459u);

TEST(SysAllocString, KeepsLengthAndNulAndCopiesOrZeroes)
{
    const WCHAR text[] = {u'a', 0, u'b', u'c', 0};
    BSTR withNul = SysAllocStringLen(text, 3);
    ASSERT_NE(withNul, nullptr);
    EXPECT_EQ(SysStringLen(withNul), 3u);
    EXPECT_EQ(withNul[1], 0);
    EXPECT_EQ(withNul[2], u'b');
    EXPECT_EQ(withNul[3], 0);
    // The four bytes before a BSTR hold its length in bytes: three UTF-16 units give 6.
    uint32_t prefix;
    std::memcpy(&prefix, reinterpret_cast<unsigned char*>(withNul) - 4, 4);
    EXPECT_EQ(prefix, 6u);  // bytes, not units

    // SysAllocString stops at the first NUL, so only a is taken.
    BSTR upToNul = SysAllocString(text);
    EXPECT_EQ(SysStringLen(upToNul), 1u);

    // A null source with a length yields that many zeroed units.
    BSTR zeroed = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[1], 0);
    EXPECT_EQ(SysStringLen(zeroed), 2u);

    // Null is accepted throughout: allocation from null gives null, its length is 0, and freeing
    // it does nothing.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    SysFreeString(withNul);
    SysFreeString(upToNul);
    SysFreeString(zeroed);
}

TEST(BstrFromCp932, ConvertsDoubleByteTextWithATrailBackslash)
{
    // "表" is 95 5C (U+8868), its trail byte is the backslash; "ｱ" B1 is
    // U+FF71; a real backslash stays U+005C.
    layer::ComString text(
        "\x95\x5C\\\xB1"
        "A");
    // Five bytes make four units because 95 5C is read as one character, not as a character and a
    // backslash. cp932() must round-trip the same bytes.
    ASSERT_EQ(SysStringLen(text.get()), 4u);
    EXPECT_EQ(text.get()[0], 0x8868);
    EXPECT_EQ(text.get()[1], 0x005C);
    EXPECT_EQ(text.get()[2], 0xFF71);
    EXPECT_EQ(text.get()[3], u'A');
    EXPECT_EQ(text.cp932(),
              "\x95\x5C\\\xB1"
              "A");
}

TEST(BstrFromCp932, EmptyTextIsAnEmptyStringNotNull)
{
    // An empty view gives a real zero-length BSTR. A null BSTR converts back to an empty string.
    layer::ComString empty{std::string_view()};
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(SysStringLen(empty.get()), 0u);
    EXPECT_EQ(layer::Cp932FromBstr(nullptr), "");
}

TEST(BstrConversion, FailsAsAWholeWithComError)
{
    struct Case {
        const char* name;
        std::string cp932;
    };
    // 85 40 lies in an unassigned row; 95 alone lost its trail byte.
    const Case toUnicode[] = {{"unassigned row", "ab\x85\x40"}, {"cut character", "ab\x95"}};
    // Each case must throw ComError with kNoTranslation instead of returning partial text.
    for (const Case& c : toUnicode) {
        SCOPED_TRACE(c.name);
        try {
            layer::BstrFromCp932(c.cp932);
            ADD_FAILURE() << "no ComError";
        } catch (const ComError& error) {
            EXPECT_EQ(error.Error(), kNoTranslation);
        }
    }

    // U+00E9 has no CP932 form; U+D800 is half a surrogate pair.
    const WCHAR noForm[] = {u'a', 0x00E9, 0};
    const WCHAR loneSurrogate[] = {0xD800, u'a', 0};
    // Each test string is freed after its ComError is caught, so the failing path leaks nothing.
    for (const WCHAR* units : {noForm, loneSurrogate}) {
        BSTR text = SysAllocString(units);
        try {
            layer::Cp932FromBstr(text);
            ADD_FAILURE() << "no ComError";
        } catch (const ComError& error) {
            EXPECT_EQ(error.Error(), kNoTranslation);
        }
        SysFreeString(text);
    }
}

TEST(ComError, CarriesStatusAndDescription)
{
    ComError error(E_FAIL, "bad statement");
    EXPECT_EQ(error.Error(), E_FAIL);
    EXPECT_EQ(error.Description(), "bad statement");
    // what() shows the status as 0x with eight upper-case hex digits, then the description.
    EXPECT_STREQ(error.what(), "COM error 0x80004005: bad statement");
    EXPECT_EQ(VARIANT_TRUE, -1);
}

}  // namespace
