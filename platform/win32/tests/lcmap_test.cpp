// LCMapStringA: the full-width table byte by byte, the lower-case mapping,
// and the buffer and error rules.
#include <win32/error.h>
#include <win32/nls.h>
#include <win32/sjis.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lcmap_test {

namespace {

// Fills buffers before a call, so any byte still equal to it shows that the call did not write
// there.
constexpr char kMarker = '\xCC';

// Maps `source` (explicit length) and answers the bytes, or "<0>" on failure.
std::string Mapped(DWORD flags, const std::string& source)
{
    char buffer[256];
    // The explicit length means no NUL is added and embedded NULs are mapped; the result is
    // exactly the written bytes, and a return of 0 means failure.
    int written = LCMapStringA(LOCALE_SYSTEM_DEFAULT, flags, source.data(), static_cast<int>(source.size()),
                               buffer, sizeof buffer);
    return written == 0 ? "<0>" : std::string(buffer, static_cast<size_t>(written));
}

}  // namespace

TEST(LCMapFullWidth, MapsByteByByteAsTheTableSays)
{
    struct Case {
        std::string source;
        std::string expected;
        const char* why;
    };
    // Half-width katakana followed by a voiced or semi-voiced mark compose into one character
    // where CP932 has one. Otherwise they map separately. Double-byte characters pass through
    // whole, so their trail bytes are never mapped as ASCII.
    for (const Case& c : {
             Case{" ", "\x81\x40", "blank -> U+3000"},
             Case{"A", "\x82\x60", "letter"},
             Case{"z", "\x82\x9A", "small letter"},
             Case{"0", "\x82\x4F", "digit"},
             Case{"!", "\x81\x49", "exclamation"},
             Case{"\"", "\xFA\x57", "double quote"},
             Case{"'", "\xFA\x56", "apostrophe"},
             Case{"\\", "\x81\x5F", "backslash -> ＼"},
             Case{"~", "\x81\x60", "tilde -> ～"},
             Case{"-", "\x81\x7C", "hyphen -> －"},
             Case{"\xB1", "\x83\x41", "ｱ -> ア"},
             Case{"\xA1", "\x81\x42", "｡ -> 。"},
             Case{"\xA5", "\x81\x45", "･ -> ・"},
             Case{"\xA7", "\x83\x40", "ｧ -> ァ"},
             Case{"\xAF", "\x83\x62", "ｯ -> ッ"},
             Case{"\xB0", "\x81\x5B", "ｰ -> ー"},
             Case{"\xC2", "\x83\x63", "ﾂ -> ツ (ッ sits before it)"},
             Case{"\xD1", "\x83\x80", "ﾑ -> ム (83 7F is unused)"},
             Case{"\xDD", "\x83\x93", "ﾝ -> ン"},
             Case{"\xB6\xDE", "\x83\x4B", "ｶﾞ -> ガ"},
             Case{"\xC4\xDE", "\x83\x68", "ﾄﾞ -> ド"},
             Case{"\xCA\xDF", "\x83\x70", "ﾊﾟ -> パ"},
             Case{"\xCE\xDF", "\x83\x7C", "ﾎﾟ -> ポ"},
             Case{"\xB3\xDE", "\x83\x94", "ｳﾞ -> ヴ"},
             Case{"\xDC\xDE", "\x83\x8F\x81\x4A", "ﾜﾞ: no composed form in CP932 -> ワ゛"},
             Case{"\xC5\xDE", "\x83\x69\x81\x4A", "ﾅﾞ -> ナ゛"},
             Case{"\xB6\xDF", "\x83\x4A\x81\x4B", "ｶﾟ -> カ゜"},
             Case{"\xDE", "\x81\x4A", "lone ﾞ -> ゛"},
             Case{"\xDF", "\x81\x4B", "lone ﾟ -> ゜"},
             Case{"\xDE\xDE", "\x81\x4A\x81\x4A", "a mark does not compose with a mark"},
             Case{"\x95\x5C", "\x95\x5C", "表 unchanged; its trail 5C is not a backslash"},
             Case{"\x83\x81", "\x83\x81", "メ unchanged; its trail 81 is not a lead"},
             Case{"\x83\x5C\x5C", "\x83\x5C\x81\x5F", "ソ then a real backslash"},
             Case{std::string("\t\x7F\x80\xA0\xFD\xFF", 6), std::string("\t\x7F\x80\xA0\xFD\xFF", 6),
                  "others"},
             Case{std::string("a\0b", 3), std::string("\x82\x81\0\x82\x82", 5), "NUL inside a counted text"},
             Case{"\x95", "\x95", "a lead byte cut by the length"},
             Case{"\x96-a", "\x96-\x82\x81", "a lead byte keeps the '-' it does not pair with as it is"},
             Case{"ｻｰﾋﾞｽﾊﾟｯｸ", "\x83\x54\x81\x5B\x83\x72\x83\x58\x83\x70\x83\x62\x83\x4E", "サービスパック"},
             Case{"NPO法人 ｶﾞｲｱ", "\x82\x6D\x82\x6F\x82\x6E\x96\x40\x90\x6C\x81\x40\x83\x4B\x83\x43\x83\x41",
                  "ＮＰＯ法人　ガイア"},
         }) {
        // Labels any failure with the case's own description, since the loop shares one assertion.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Mapped(LCMAP_FULLWIDTH, c.source), c.expected);
    }
}

TEST(LCMapFullWidth, EveryPrintableAsciiIsTheFullWidthFormInCp932)
{
    // Reference: U+FF01 + (c - 0x21), encoded by the C library's CP932 table.
    for (int c = 0x21; c <= 0x7E; ++c) {
        SCOPED_TRACE(c);
        // Worked case: for 'A' (0x41) the code is 0xFF01 + 0x20 = 0xFF21. That encodes in three
        // bytes, EF BC A1, because every code here lies in the three-byte UTF-8 range.
        char32_t code = 0xFF01 + (c - 0x21);
        std::string utf8 = {static_cast<char>(0xE0 | (code >> 12)),
                            static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (code & 0x3F))};
        // The expected bytes come from the conversion library rather than from the table under
        // test, so the two are checked against each other.
        EXPECT_EQ(Mapped(LCMAP_FULLWIDTH, std::string(1, static_cast<char>(c))), layer::Utf8ToCp932(utf8));
    }
}

TEST(LCMapLowerCase, AsciiAndFullWidthCapitalsOnly)
{
    // ア is 83 41: its trail byte is an 'A' and must stay.
    EXPECT_EQ(Mapped(LCMAP_LOWERCASE, "ABCxyzｱＡＺ表\\ア"), "abcxyzｱａｚ表\\ア");
    // Full-width capitals run from 82 60 to 82 79 and gain 0x21. The bytes 82 5F and 82 7A just
    // outside that range stay.
    EXPECT_EQ(Mapped(LCMAP_LOWERCASE, "\x82\x60\x82\x79\x82\x5F\x82\x7A"),
              "\x82\x81\x82\x9A\x82\x5F\x82\x7A");
    // Both flags together give full-width small letters.
    EXPECT_EQ(Mapped(LCMAP_FULLWIDTH | LCMAP_LOWERCASE, "AB"), "\x82\x81\x82\x82");
}

TEST(LCMapBuffers, ExactFitOneShortAndSizeQuery)
{
    // "ab" with its NUL maps to 82 81 82 82 00: 5 bytes.
    struct Case {
        int size;
        int result;
        DWORD error;
    };
    // A length of -1 maps the terminating NUL too. One byte short fails with
    // ERROR_INSUFFICIENT_BUFFER and writes nothing. A larger buffer still returns 5.
    for (Case c : {Case{5, 5, 0}, Case{4, 0, ERROR_INSUFFICIENT_BUFFER},
                   Case{1, 0, ERROR_INSUFFICIENT_BUFFER}, Case{64, 5, 0}}) {
        SCOPED_TRACE(c.size);
        char buffer[72];
        std::memset(buffer, kMarker, sizeof buffer);
        SetLastError(0);
        EXPECT_EQ(LCMapStringA(LOCALE_SYSTEM_DEFAULT, LCMAP_FULLWIDTH, "ab", -1, buffer, c.size), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        if (c.result != 0) {
            EXPECT_EQ(std::string(buffer, 5), std::string("\x82\x81\x82\x82\0", 5));
            // Nothing is written past the mapped bytes, even when the buffer is larger.
            EXPECT_EQ(buffer[5], kMarker);
        } else {
            EXPECT_EQ(buffer[0], kMarker);
        }
    }
    char untouched = kMarker;
    // A destination size of 0 is a size query: it returns the bytes needed and writes nothing.
    // With an explicit length of 2 no NUL is counted, so 4; a null destination is accepted.
    EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "ab", -1, &untouched, 0), 5);
    EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "ab", 2, nullptr, 0), 4);
    EXPECT_EQ(untouched, kMarker);
}

TEST(LCMapBuffers, RefusesBadArguments)
{
    char buffer[8];
    struct Case {
        DWORD flags;
        const char* source;
        int length;
        DWORD error;
    };
    // Flags of 0 or an unknown bit fail as ERROR_INVALID_FLAGS. A null source, a length of 0, or a
    // length below -1 fail as ERROR_INVALID_PARAMETER. Each failure returns 0.
    for (Case c : {Case{0, "a", 1, ERROR_INVALID_FLAGS}, Case{0x00000200, "a", 1, ERROR_INVALID_FLAGS},
                   Case{LCMAP_FULLWIDTH, nullptr, 1, ERROR_INVALID_PARAMETER},
                   Case{LCMAP_FULLWIDTH, "a", 0, ERROR_INVALID_PARAMETER},
                   Case{LCMAP_FULLWIDTH, "a", -2, ERROR_INVALID_PARAMETER}}) {
        SCOPED_TRACE(c.flags);
        SetLastError(0);
        EXPECT_EQ(LCMapStringA(LOCALE_SYSTEM_DEFAULT, c.flags, c.source, c.length, buffer, sizeof buffer), 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(GetSystemDefaultLCID(), 1041u);
}

}  // namespace lcmap_test
