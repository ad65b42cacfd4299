// Code page 932 and UTF-8 to UTF-16 and back: whole conversions, sizes asked
// with a zero destination, and refusals of what has no counterpart.
#include <win32/error.h>
#include <win32/nls.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace codepage_test {

namespace {
// Buffers are filled with these markers first, so a slot that still holds one was never written by
// the call.
constexpr char16_t kWideMarker = 0xCCCC;
constexpr char kMarker = '\xCC';
}  // namespace

TEST(CodePageToWide, ConvertsCp932WithTrailBytes)
{
    // 表 U+8868 (95 5C), メ U+30E1 (83 81), ～ U+FF5E (81 60), ｶ U+FF76 (B6), '\' stays U+005C.
    const char source[] = "表メ～ｶ\\";
    const char16_t expected[] = {0x8868, 0x30E1, 0xFF5E, 0xFF76, 0x005C, 0};
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), kWideMarker);
    // A length of -1 counts the terminating NUL: five characters plus NUL is 6.
    EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, source, -1, nullptr, 0), 6);
    // CP_ACP gives the same result as CP_SJIS here, and the flag for invalid characters changes
    // nothing on valid input.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, source, -1, buffer, 6), 6);
    EXPECT_EQ(std::u16string(buffer, 6), std::u16string(expected, 6));
    // Exactly six units are written; the slot after them keeps its marker.
    EXPECT_EQ(buffer[6], kWideMarker);

    std::fill(std::begin(buffer), std::end(buffer), kWideMarker);
    SetLastError(0);
    // A destination of 5 is one unit short. The call fails without writing anything, so buffer[0]
    // keeps its marker.
    EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, source, -1, buffer, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer[0], kWideMarker);

    // Two bytes cover exactly the two-byte sequence 95 5C of 表.
    EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, source, 2, buffer, 8), 1);  // counted: no NUL
    EXPECT_EQ(buffer[0], 0x8868);
}

TEST(CodePageToWide, RefusesInvalidInput)
{
    char16_t buffer[8];
    struct Case {
        UINT codePage;
        const char* source;
        int length;
        DWORD error;
    };
    for (Case c :
         {Case{CP_SJIS, "a\x81", 2, ERROR_NO_UNICODE_TRANSLATION},         // lead byte without trail
          Case{CP_UTF8, "\xC0\xAF", 2, ERROR_NO_UNICODE_TRANSLATION},      // overlong '/'
          Case{CP_UTF8, "\xED\xA0\x80", 3, ERROR_NO_UNICODE_TRANSLATION},  // surrogate
          Case{1252, "a", 1, ERROR_INVALID_PARAMETER}, Case{CP_SJIS, "a", 0, ERROR_INVALID_PARAMETER}}) {
        // Only the length is traced, so two cases can share the same trace value.
        SCOPED_TRACE(c.length);
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.source, c.length, buffer, 8), 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(CodePageFromWide, ConvertsToCp932AndUtf8)
{
    const char16_t source[] = {0x8868, 0x30E1, 0x0041, 0xD83D, 0xDE00, 0};  // 表メA😀
    char buffer[16];
    std::memset(buffer, kMarker, sizeof buffer);
    // In UTF-8 the characters take 3 + 3 + 1 bytes, the surrogate pair D83D DE00 becomes one
    // 4-byte sequence, and the NUL takes 1: 12 bytes in all.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, source, -1, buffer, sizeof buffer, nullptr, nullptr), 12);
    EXPECT_EQ(std::string(buffer, 12),
              "\xE8\xA1\xA8\xE3\x83\xA1"
              "A"
              "\xF0\x9F\x98\x80" +
                  std::string(1, '\0'));
    EXPECT_EQ(buffer[12], kMarker);

    const char16_t japanese[] = {0x8868, 0x30E1, 0x005C, 0};
    std::memset(buffer, kMarker, sizeof buffer);
    BOOL usedDefault = TRUE;
    // In CP932 the result is 2 + 2 + 1 + 1 = 6 bytes, with U+005C kept as the single byte 5C.
    EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, japanese, -1, buffer, 6, nullptr, &usedDefault), 6);
    EXPECT_EQ(std::string(buffer, 6), std::string("\x95\x5C\x83\x81\x5C\0", 6));
    EXPECT_EQ(buffer[6], kMarker);
    // The flag starts TRUE, so FALSE shows the call cleared it because nothing needed a default
    // character.
    EXPECT_FALSE(usedDefault);

    SetLastError(0);
    // Five bytes cannot hold all six, so the call fails with ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, japanese, -1, buffer, 5, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePageFromWide, RefusesWhatCp932CannotHold)
{
    char buffer[16];
    const char16_t accented[] = {0x00E9};  // é has no CP932 form
    const char16_t loneSurrogate[] = {0xD83D, 0x0041};
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, accented, 1, buffer, sizeof buffer, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    SetLastError(0);
    // A high surrogate followed by 'A' has no low half, so the UTF-8 conversion is refused.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, loneSurrogate, 2, buffer, sizeof buffer, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

}  // namespace codepage_test
