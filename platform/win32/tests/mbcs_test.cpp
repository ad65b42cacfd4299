// Shift_JIS string routines: every one must walk from the start, so the trail
// bytes 0x5C (表 = 95 5C, ソ = 83 5C) and 0x81 (メ = 83 81) are never taken
// for characters; bounded copies must stop where the rules say.
#include <win32/mbcs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace mbcs_test {

namespace {

constexpr char kMarker = '\xCC';

const unsigned char* Bytes(const char* text)
{
    // Gives the unsigned char view used by the _mbs overloads.
    return reinterpret_cast<const unsigned char*>(text);
}

// Offset of a result pointer in its text, -1 for null.
long Offset(const void* found, const char* text)
{
    // Converts a found pointer into a byte offset, so a missing match can be compared as -1.
    return found == nullptr ? -1 : static_cast<const char*>(found) - text;
}

}  // namespace

TEST(MbcsLeadByte, RangeTestOnTheByteValue)
{
    struct Case {
        unsigned int c;
        int expected;
    };
    // The two lead ranges are 81–9F and E0–FC. 0x181 is refused because it is not a single byte
    // value.
    for (Case c : {Case{0x81, 1}, Case{0x9F, 1}, Case{0xE0, 1}, Case{0xFC, 1}, Case{0x5C, 0}, Case{0x80, 0},
                   Case{0xA0, 0}, Case{0xB6, 0}, Case{0xFD, 0}, Case{0x181, 0}}) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(_ismbblead(c.c), c.expected);
    }
    // The inline test folds both ranges into one compare: every byte value.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Checks all 256 byte values against the two-range rule.
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(layer::IsSjisLead(static_cast<unsigned char>(b)), lead);
    }
}

TEST(MbcsCharNext, StepsOverWholeCharacters)
{
    const char text[] = "a表メ\\";  // 61 [95 5C] [83 81] 5C
    const char* p = text;
    // Offsets: 'a' ends at 1, 表 at 3, メ at 5, the backslash at 6. At the NUL the pointer stays at
    // 6.
    for (long expected : {1L, 3L, 5L, 6L, 6L}) {
        p = CharNextA(p);
        EXPECT_EQ(p - text, expected);
    }
    const char lone[] = "a\x95";  // a lead byte whose trail is the NUL
    // A lead byte followed by the NUL advances one byte only, so the pointer never steps past the
    // terminator.
    EXPECT_EQ(CharNextA(lone + 1) - lone, 2);
    EXPECT_EQ(CharNextA(nullptr), nullptr);
}

TEST(MbcsStr, MatchesOnlyAtCharacterStarts)
{
    struct Case {
        const char* text;
        const char* sub;
        long expected;
        const char* why;
    };
    for (Case c : {
             Case{"表\\", "\\", 2, "95 5C 5C: the first 5C is a trail"},
             Case{"ソ", "\\", -1, "83 5C"},
             Case{"メ@", "　", -1, "83 81 40: 81 40 straddles メ and @"},
             Case{"メ　", "　", 2, "the real full-width blank"},
             Case{"/F/f", "/f", 2, "case-sensitive"},
             Case{"abc", "", 0, "empty sub"},
             Case{"abc", "abcd", -1, "longer than the text"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Offset(_mbsstr(Bytes(c.text), Bytes(c.sub)), c.text), c.expected);
        // The char overload must give the same answer as the unsigned one.
        EXPECT_EQ(Offset(_mbsstr(c.text, c.sub), c.text), c.expected);
    }
    EXPECT_EQ(_mbsstr(static_cast<const char*>(nullptr), "a"), nullptr);
}

TEST(MbcsRchr, FindsTheLastCharacterNotATrailByte)
{
    struct Case {
        const char* text;
        unsigned int c;
        long expected;
        const char* why;
    };
    for (Case c : {
             Case{"C:\\表", '\\', 2, "43 3A 5C 95 5C: the last 5C is a trail"},
             Case{"a\\メ\\", '\\', 4, "61 5C 83 81 5C"},
             Case{"メ", 0x81, -1, "the trail 81 of メ"},
             Case{"表示", 0x955C, 0, "a double-byte character as one value"},
             Case{"abc", 0, 3, "0 finds the NUL"},
             Case{"abc", 'x', -1, "absent"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Offset(_mbsrchr(Bytes(c.text), c.c), c.text), c.expected);
    }
}

TEST(MbcsNbcpy, CopiesWholeCharactersAndFillsTheCountWithNul)
{
    struct Case {
        const char* src;
        size_t count;
        const char* expected;  // the count bytes written
        size_t expectedLength;
        const char* why;
    };
    std::string forty(40, 'N');
    // Builds 'a' followed by fifteen copies of 表, 31 bytes. With count 30, 'a' plus 14 copies is
    // 29 bytes, the 15th copy would need bytes 30–31, so a single NUL fills byte 30.
    std::string kanji = "a" + std::string(15 * 2, '\0');
    for (int i = 0; i < 15; ++i) std::memcpy(&kanji[1 + 2 * i], "表", 2);
    for (Case c : {
             Case{"abc", 3, "abc", 3, "exact fit: no NUL inside the count"},
             Case{"ab", 5, "ab\0\0\0", 5, "shorter: NUL up to the count"},
             Case{forty.c_str(), 30, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 30, "a 40-byte name cut at 30"},
             Case{kanji.c_str(), 30, nullptr, 30, "a + 14 表 = 29 bytes; the 15th would be split"},
             Case{"メメ", 3, "メ\0", 3, "83 81 | 83 81: the second メ does not fit"},
             Case{"表\\", 2, "表", 2, "trail 5C copied with its lead"},
             Case{"a\x83", 4, "a\0\0\0", 4, "a lead byte without its trail is left out"},
         }) {
        SCOPED_TRACE(c.why);
        unsigned char buffer[48];
        std::memset(buffer, kMarker, sizeof buffer);
        // _mbsnbcpy writes exactly count bytes. It copies whole characters, then pads with NUL; on
        // an exact fit no NUL is written.
        EXPECT_EQ(_mbsnbcpy(buffer, Bytes(c.src), c.count), buffer);
        std::string expected;
        if (c.expected != nullptr) {
            expected.assign(c.expected, c.expectedLength);
        } else {
            expected = kanji.substr(0, 29) + std::string(1, '\0');
        }
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.count), expected);
        // The byte at index count keeps the marker, so nothing is written beyond count.
        EXPECT_EQ(static_cast<char>(buffer[c.count]), kMarker);
    }
    // A null destination returns null without copying.
    EXPECT_EQ(_mbsnbcpy(static_cast<unsigned char*>(nullptr), Bytes("a"), 1), nullptr);
}

TEST(MbcsWholeChars, EndsAtTheViewTheNulOrTheCount)
{
    struct Case {
        std::string_view text;
        size_t count;
        size_t expected;
        const char* why;
    };
    for (Case c : {
             // Counts bytes of whole characters, stopping at the view's end, a NUL or the count.
             // For example, with count 6 the text a b c FA57 8791 stops at 5, because 8791 would
             // end at byte 7.
             Case{std::string_view("\x95\x5C\x83", 3), 10, 2, "a lead byte cut at the end of the view"},
             Case{std::string_view("\x95\x5C\x83\x41", 3), 10, 2, "the trail beyond the view is not read"},
             Case{std::string_view("ab\0cd", 5), 10, 2, "a NUL ends the text"},
             Case{std::string_view("\x83\0", 2), 10, 0, "a lead byte before a NUL"},
             Case{"abc\xFA\x57\x87\x91", 7, 7, "extension rows FA57 and 8791 fit exactly"},
             Case{"abc\xFA\x57\x87\x91", 6, 5, "8791 would be split at the count"},
             Case{"\xA1\xDF\x80", 3, 3, "half-width katakana and 80 are single bytes"},
             Case{"abc", 0, 0, "no room"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(layer::WholeCharsLength(c.text, c.count), c.expected);
    }
}

TEST(MbcsCompare, FoldsAsciiOnly)
{
    // ア is 83 41 and ヂ is 83 61: their trail bytes differ only by ASCII case.
    struct Case {
        const char* a;
        const char* b;
        // _mbsicmp folds ASCII only in single-byte characters, while _stricmp folds every byte,
        // trail bytes included. lstrcmpA is compared unconverted, so it must return exactly -1, 0
        // or 1.
        int mbsicmpSign;
        int stricmpSign;
        int lstrcmpSign;
        const char* why;
    };
    for (Case c : {
             Case{"KerumiDef.INI", "kerumidef.ini", 0, 0, -1, "ASCII case"},
             Case{"ア", "ヂ", -1, 0, -1, "_stricmp folds trail bytes, _mbsicmp does not"},
             Case{"Ａ", "ａ", -1, -1, -1, "full-width letters are not folded"},
             Case{"表\\", "表\\", 0, 0, 0, "trail 5C"},
             Case{"メA", "メa", 0, 0, -1, "trail 81, then ASCII case"},
             Case{"_", "A", -1, -1, 1, "folding is to lower case: '_' < 'a', but '_' > 'A' as bytes"},
             Case{"a", "B", -1, -1, 1, "lstrcmpA compares bytes, not a collation"},
             Case{"ab", "a", 1, 1, 1, "longer sorts after"},
             Case{"/F", "/f", 0, 0, -1, "options"},
         }) {
        SCOPED_TRACE(c.why);
        // Reduces any magnitude to -1, 0 or 1 for the functions that may return other values.
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(_mbsicmp(Bytes(c.a), Bytes(c.b))), c.mbsicmpSign);
        EXPECT_EQ(sign(_mbsicmp(c.a, c.b)), c.mbsicmpSign);
        EXPECT_EQ(sign(_stricmp(c.a, c.b)), c.stricmpSign);
        EXPECT_EQ(lstrcmpA(c.a, c.b), c.lstrcmpSign);
    }
    // A null string compares equal to the empty string.
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
}

TEST(MbcsLength, CountsBytes)
{
    // Counts bytes, not characters: two double-byte characters give 4, and null gives 0.
    EXPECT_EQ(lstrlenA("表メ"), 4);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

TEST(MbcsLstrcpyn, CutsOnACharacterBoundaryAndAlwaysTerminates)
{
    struct Case {
        const char* src;
        int max;
        const char* expected;
        const char* why;
    };
    for (Case c : {
             // max includes the NUL, so at most max-1 bytes are copied. For example, "a表" with max
             // 3 keeps only "a", since 表 plus the NUL would need four bytes.
             Case{"abc", 4, "abc", "exact fit"},
             Case{"abc", 3, "ab", "one byte short"},
             Case{"abc", 1, "", "far too small"},
             Case{"a表", 3, "a", "表 would leave no room for the NUL"},
             Case{"a表", 4, "a表", "fits"},
             Case{"表\\x", 4, "表\\", "trail 5C"},
             Case{"aメb", 3, "a", "メ (83 81) is not split"},
         }) {
        SCOPED_TRACE(c.why);
        char buffer[16];
        std::memset(buffer, kMarker, sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, c.src, c.max), buffer);
        size_t length = std::strlen(c.expected);
        EXPECT_EQ(std::string(buffer, length), c.expected);
        EXPECT_EQ(buffer[length], '\0');
        // The byte after the NUL keeps the marker, so the copy writes no padding.
        EXPECT_EQ(buffer[length + 1], kMarker);
    }
    char untouched = kMarker;
    // A max of 0 writes nothing and returns the destination; a null source returns null.
    EXPECT_EQ(lstrcpynA(&untouched, "abc", 0), &untouched);
    EXPECT_EQ(untouched, kMarker);
    EXPECT_EQ(lstrcpynA(&untouched, nullptr, 4), nullptr);
}

}  // namespace mbcs_test
