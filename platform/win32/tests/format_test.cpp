// The formatter must give the Windows C runtime's results where glibc's
// differ, refuse what it must not run, and keep the buffer rules of each
// sprintf-family entry point.
#include <win32/format.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace format_test {

namespace {

// This fill byte is written over every buffer before a call, so a test can see which bytes past
// the written NUL were left untouched.
constexpr char kMarker = '\xCC';

// Returns the formatted text, or "<refused>" when FormatToString gives an empty optional. This
// lets a refusal be compared like any other string in the tables below.
std::string Formatted(const char* format, const auto&... args)
{
    return layer::FormatToString(format, args...).value_or("<refused>");
}

// A row holds the result, the text it must equal, and the reason that SCOPED_TRACE shows when the
// row fails.
struct Row {
    std::string got;
    const char* expected;
    const char* why;
};

// Each row uses EXPECT, so one failing row does not stop the rest of the table from being checked.
void CheckRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(row.got, row.expected);
    }
}

// Passes the arguments through a real va_list, the way callers of vsprintf_s supply them.
int CallVsprintf(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsprintf_s(buffer, size, format, args);
    va_end(args);
    return result;
}

// Same as above for wvsprintfA, which takes no buffer size.
int CallWvsprintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = wvsprintfA(buffer, format, args);
    va_end(args);
    return result;
}

}  // namespace

// Long is 32 bits here. So the int64 value 4294967297, which is 2^32 + 1, keeps only its low word
// and prints 1. Exact binary ties such as 0.25 round away from zero, where glibc rounds to even.
TEST(FormatMsvcRules, DifferFromGlibcWhereTheSystemReliesOnIt)
{
    CheckRows({
        {Formatted("%06s", "12"), "000012", "0 flag pads strings with zeros (glibc: blanks)"},
        {Formatted("%02s", "5"), "05", "breakdown number"},
        {Formatted("%08s", "AB12"), "0000AB12", "log insert"},
        {Formatted("%-06s|", "12"), "12    |", "left alignment drops the 0 flag"},
        {Formatted("%03c", 'x'), "00x", "0 flag pads %c too"},
        {Formatted("%ld", int32_t{-5}), "-5", "l is 32 bits"},
        {Formatted("%lu", int32_t{-1}), "4294967295", "l is 32 bits unsigned"},
        {Formatted("%ld", int64_t{4294967297}), "1", "a 64-bit value is read as its low 32 bits"},
        {Formatted("%lx", uint32_t{0xFFFFFFFF}), "ffffffff", "32-bit hex"},
        {Formatted("(%2ld時%02ld分複製)", int32_t{9}, int32_t{5}), "( 9時05分複製)",
         "copy mark of the title"},
        {Formatted(":%lu,%lu", uint32_t{3000000000u}, uint32_t{7}), ":3000000000,7", "B-mode form"},
        {Formatted("%I64d", int64_t{-9000000000}), "-9000000000", "I64 is 64 bits"},
        {Formatted("%lld", int64_t{123456789012}), "123456789012", "ll is 64 bits"},
        {Formatted("%I64u", std::numeric_limits<uint64_t>::max()), "18446744073709551615", "I64 unsigned"},
        {Formatted("%.1f", 0.25), "0.3", "exact binary tie rounds away from zero (glibc: 0.2)"},
        {Formatted("%.2f", 0.125), "0.13", "exact binary tie (glibc: 0.12)"},
        {Formatted("%.0f", 2.5), "3", "exact binary tie (glibc: 2)"},
        {Formatted("%.3f", 0.0625), "0.063", "exact binary tie (glibc: 0.062)"},
        {Formatted("%.1f", -0.25), "-0.3", "away from zero for negatives"},
        {Formatted("%d", int16_t{-1}), "-1", "a short is promoted"},
        {Formatted("[%s]", nullptr), "[]", "null text prints nothing (glibc: (null))"},
        {Formatted("[%s]", 0), "[]", "NULL as an integer 0 is a null text"},
        {Formatted("100%%"), "100%", "percent literal"},
    });
}

// Rounding uses the exact value of the double, not its shortest decimal text. 9.96 at one decimal
// carries into a new digit and gives 10.0. Infinities and NaN ignore the 0 flag, and the
// conversion letter decides their case.
TEST(FormatFloating, RoundsTheExactBinaryValue)
{
    // Each double's exact value decides: 1.005 is 1.00499999999999989..., 0.995
    // is 0.99499999999999999..., 0.05 is 0.05000000000000000277...
    CheckRows({
        {Formatted("%.2f", 1.005), "1.00", "below the tie"},
        {Formatted("%.2f", 0.995), "0.99", "below the tie"},
        {Formatted("%.1f", 0.05), "0.1", "above the tie"},
        {Formatted("%.1f", 9.96), "10.0", "carry into a new digit"},
        {Formatted("%.0f", 0.49999999999999994), "0", "largest double below one half"},
        {Formatted("%f", 1.5), "1.500000", "default precision 6"},
        {Formatted("%.1f", -0.04), "-0.0", "sign kept when the digits round to zero"},
        {Formatted("%.0f", 1e22), "10000000000000000000000", "large exact integer"},
        {Formatted("%.0f", 9223372036854775808.0), "9223372036854775808", "2^63"},
        {Formatted("%.3e", 4.9406564584124654e-324), "4.941e-324", "smallest subnormal"},
        {Formatted("%e", 12345.678), "1.234568e+04", "exponent form"},
        {Formatted("%E", 0.0), "0.000000E+00", "zero in exponent form"},
        {Formatted("%.0e", 2.5), "3e+00", "tie in exponent form"},
        {Formatted("%.2e", 9.995e10), "1.00e+11", "carry moves the exponent (9.995e10 is exact)"},
        {Formatted("%g", 0.0001), "0.0001", "g keeps fixed form down to 1e-4"},
        {Formatted("%g", 0.00001), "1e-05", "g switches below 1e-4"},
        {Formatted("%g", 123456.0), "123456", "six significant digits"},
        {Formatted("%g", 1234567.0), "1.23457e+06", "more than six switches"},
        {Formatted("%G", 1e-10), "1E-10", "upper case"},
        {Formatted("%#g", 1.0), "1.00000", "# keeps the zeros"},
        {Formatted("%.1g", 0.25), "0.3", "g rounds the tie away from zero"},
        {Formatted("%010.2f", -3.14159), "-000003.14", "zero padding after the sign"},
        {Formatted("%+.1f", 2.0), "+2.0", "plus flag"},
        {Formatted("%#.0f", 3.0), "3.", "# keeps the point"},
        {Formatted("%f", INFINITY), "inf", "infinity"},
        {Formatted("%06.1f", -INFINITY), "  -inf", "no zero padding for infinity"},
        {Formatted("%F", NAN), "NAN", "not a number"},
        {Formatted("%.2Lf", 2.675L), "2.67", "L accepted (2.675 is below the tie)"},
    });
}

// %d of 3000000000u reads the same bits as a signed int: 3000000000 − 4294967296 = −1294967296. A
// precision on an integer sets the minimum digit count and turns off zero padding, so %08.3d pads
// "007" with blanks.
TEST(FormatIntegers, FlagsWidthsAndLengths)
{
    CheckRows({
        {Formatted("%+d", 5), "+5", "plus"},
        {Formatted("% d", 5), " 5", "space"},
        {Formatted("%05d", -42), "-0042", "zeros after the sign"},
        {Formatted("%-5d|", 42), "42   |", "left"},
        {Formatted("%.3d", 7), "007", "precision is a digit count"},
        {Formatted("%08.3d", 7), "     007", "precision turns the 0 flag off"},
        {Formatted("%.0d", 0), "", "zero with precision 0 prints nothing"},
        {Formatted("%#x", 255), "0xff", "alternate hex"},
        {Formatted("%#X", 255), "0XFF", "alternate upper hex"},
        {Formatted("%#x", 0), "0", "no prefix for zero"},
        {Formatted("%#o", 8), "010", "alternate octal"},
        {Formatted("%x", -1), "ffffffff", "negative int read as 32-bit unsigned"},
        {Formatted("%02X", 10), "0A", "id bytes"},
        {Formatted("%d", 3000000000u), "-1294967296", "unsigned read as int"},
        {Formatted("%hd", 70000), "4464", "h keeps 16 bits: 70000 - 65536"},
        {Formatted("%hhu", 300), "44", "hh keeps 8 bits: 300 - 256"},
        {Formatted("%I32d", int64_t{-1}), "-1", "I32"},
        {Formatted("%zu", size_t{5000000000}), "5000000000", "z takes the whole argument"},
        {Formatted("%*d", 5, 42), "   42", "width from an argument"},
        {Formatted("%*d|", -4, 7), "7   |", "negative width aligns left"},
        {Formatted("%.*d", 3, 7), "007", "precision from an argument"},
        {Formatted("%c%c", 'o', 'k'), "ok", "characters"},
        {Formatted("%p", reinterpret_cast<void*>(0x1234)), "0000000000001234", "pointer"},
    });
}

// 表 takes two bytes, as the 4-byte precision that keeps it whole shows. That is why "%6s" pads it
// with four blanks.
TEST(FormatText, PrecisionAndWidthCountBytesAndNeverSplitACharacter)
{
    // With precision 4 the formatter must stop after four bytes, because searching on for a NUL
    // would read past the end of the array.
    const char field[4] = {'a', 'b', 'c', 'd'};  // a record field without a NUL
    CheckRows({
        {Formatted("%.3s", "abcdef"), "abc", "precision cuts"},
        {Formatted("%.3s|", "ab表"), "ab|", "the lead byte of 表 (95 5C) would be split: dropped"},
        {Formatted("%.4s|", "ab表"), "ab表|", "the whole character fits"},
        {Formatted("%.4s", field), "abcd", "reads no further than the precision"},
        {Formatted("%6s", "表"), "    表", "width counts bytes"},
    });
}

// Refusal covers conversions the formatter will not run, arguments that are missing, and arguments
// whose type does not fit the conversion. Each of these calls yields no text at all.
TEST(FormatRefusal, RefusesWhatMustNotRun)
{
    int written = 0;
    CheckRows({
        {Formatted("%n", &written), "<refused>", "%n never writes"},
        {Formatted("%S", "wide"), "<refused>", "wide text"},
        {Formatted("%ls", "wide"), "<refused>", "wide text"},
        {Formatted("%lc", 'a'), "<refused>", "wide character"},
        {Formatted("%a", 1.0), "<refused>", "hex floating"},
        {Formatted("%d"), "<refused>", "missing argument"},
        {Formatted("%*d", 5), "<refused>", "missing argument after the width"},
        {Formatted("%d", "text"), "<refused>", "text for a number"},
        {Formatted("%s", 5), "<refused>", "number for text"},
        {Formatted("%f", 5), "<refused>", "integer for a double"},
        {Formatted("%d", 1.5), "<refused>", "double for an integer"},
        {Formatted("%99999999d", 1), "<refused>", "oversized width"},
        {Formatted(nullptr), "<refused>", "no format"},
    });
    // %n was refused before its pointer was touched, so written is still 0.
    EXPECT_EQ(written, 0);
}

// An unknown letter is copied as plain text and takes no argument, so the %d after it still reads
// 4.
TEST(FormatRefusal, UnknownConversionsAreCopied)
{
    CheckRows({
        {Formatted("%y|%d", 4), "%y|4", "unknown letter takes no argument"},
        {Formatted("50%"), "50%", "a lone % at the end"},
        {Formatted("%%SYMBOL%%"), "%SYMBOL%", "placeholders escaped with %%"},
    });
}

TEST(FormatVariadic, ReadsEachArgumentAsItsConversionSays)
{
    char buffer[128];
    std::memset(buffer, kMarker, sizeof buffer);
    // The values travel as promoted varargs. 0.125 at two decimals is an exact tie and becomes
    // 0.13. 70000 through %hd keeps 16 bits and gives 4464. 1.5L is read by %Lf.
    int length = CallVsprintf(buffer, sizeof buffer, "%d %ld %lld %s %.2f %c %u %hd %I64d %Lf", -1, 7,
                              1LL << 40, "x", 0.125, 'z', 3000000000u, 70000, -2LL, 1.5L);
    const char expected[] = "-1 7 1099511627776 x 0.13 z 3000000000 4464 -2 1.500000";
    // The returned length counts the text only, without the NUL, which is why it is sizeof
    // expected − 1.
    EXPECT_EQ(length, static_cast<int>(sizeof expected - 1));
    EXPECT_STREQ(buffer, expected);
    // The marker just past the NUL shows that nothing beyond the result was written.
    EXPECT_EQ(buffer[sizeof expected], kMarker);
}

TEST(FormatVariadic, RefusalLeavesAnEmptyBuffer)
{
    char buffer[16];
    std::memset(buffer, kMarker, sizeof buffer);
    int n = 0;
    // Even though "ab" comes before %n, the refusal leaves only a NUL in byte 0 and keeps the
    // marker in byte 1.
    EXPECT_EQ(CallVsprintf(buffer, sizeof buffer, "ab%n", &n), -1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], kMarker);
    // wvsprintfA refuses %S the same way and also leaves an empty string.
    EXPECT_EQ(CallWvsprintf(buffer, "%S", "x"), -1);
    EXPECT_EQ(buffer[0], '\0');
}

// sprintf_s writes the whole result with its NUL or nothing at all. With size 5, "12-ab" needs 6
// bytes, so the call returns −1 and the buffer holds only a NUL.
TEST(FormatSprintfS, WholeResultOrNothing)
{
    struct Case {
        size_t size;
        int result;
        const char* content;  // bytes up to the NUL; the marker follows
    };
    // "%d-%s" with 12 and "ab" is "12-ab": 5 bytes and the NUL.
    for (Case c : {Case{6, 5, "12-ab"}, Case{5, -1, ""}, Case{1, -1, ""}, Case{64, 5, "12-ab"}}) {
        SCOPED_TRACE(c.size);
        char buffer[80];
        std::memset(buffer, kMarker, sizeof buffer);
        EXPECT_EQ(sprintf_s(buffer, c.size, "%d-%s", 12, "ab"), c.result);
        size_t length = std::strlen(c.content);
        EXPECT_EQ(std::string(buffer, length), c.content);
        EXPECT_EQ(buffer[length], '\0');
        // The marker after the NUL shows that neither success nor failure wrote past it.
        EXPECT_EQ(buffer[length + 1], kMarker);
    }
    // Size 0 leaves no room even for the NUL, so the one byte must keep the marker.
    char untouched = kMarker;
    EXPECT_EQ(sprintf_s(&untouched, 0, "x"), -1);
    EXPECT_EQ(untouched, kMarker);

    // This overload takes the size from the array type, here 4. "123" fits with its NUL, while
    // "1234" needs 5 bytes and leaves an empty string.
    char array[4];
    EXPECT_EQ(sprintf_s(array, "%d", 123), 3);
    EXPECT_STREQ(array, "123");
    EXPECT_EQ(sprintf_s(array, "%d", 1234), -1);
    EXPECT_STREQ(array, "");
}

// _snprintf_s copies at most count bytes, or as much as fits when count is _TRUNCATE, and returns
// −1 when the text is cut. If count is larger than the buffer and the text does not fit, the
// buffer is emptied instead of holding a cut text.
TEST(FormatSnprintfS, TruncatesOnACharacterBoundary)
{
    struct Case {
        size_t size;
        size_t count;
        const char* text;
        int result;
        const char* content;
    };
    for (Case c : {
             Case{8, _TRUNCATE, "abcdefg", 7, "abcdefg"},            // exact fit
             Case{8, _TRUNCATE, "abcdefgh", -1, "abcdefg"},          // one byte short
             Case{8, _TRUNCATE, "abcdefghijklmnop", -1, "abcdefg"},  // far too small
             Case{5, _TRUNCATE, "abc表", -1, "abc"},                 // 表 would end at byte 5 of 4
             Case{8, 3, "abcdef", -1, "abc"},                        // count limits
             Case{8, 3, "abc", 3, "abc"},
             Case{4, 10, "abcdefg", -1, ""},  // count beyond the buffer and too long
             Case{4, 10, "abc", 3, "abc"},
         }) {
        SCOPED_TRACE(std::string(c.text) + " size " + std::to_string(c.size));
        char buffer[32];
        std::memset(buffer, kMarker, sizeof buffer);
        // After a cut, the buffer holds the shortened prefix and a NUL. It stops before any
        // character that would be split.
        EXPECT_EQ(_snprintf_s(buffer, c.size, c.count, "%s", c.text), c.result);
        size_t length = std::strlen(c.content);
        EXPECT_EQ(std::string(buffer, length), c.content);
        EXPECT_EQ(buffer[length], '\0');
        EXPECT_EQ(buffer[length + 1], kMarker);
    }
}

TEST(FormatWsprintf, WritesAtMost1024BytesWithTheNul)
{
    std::vector<char> buffer(1100, kMarker);
    std::string longText(2000, 'a');
    // 2000 'a's fill 1023 bytes, the NUL goes at index 1023, and index 1024 keeps the marker.
    EXPECT_EQ(wsprintfA(buffer.data(), "%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer[1022], 'a');
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], kMarker);

    std::fill(buffer.begin(), buffer.end(), kMarker);
    std::string splitAtLimit = std::string(1022, 'a') + "表";  // 表 would take bytes 1022 and 1023
    // The limit would split 表, so the whole character is dropped. That leaves 1022 bytes with the
    // NUL at index 1022.
    EXPECT_EQ(wsprintfA(buffer.data(), "%s", splitAtLimit.c_str()), 1022);
    EXPECT_EQ(buffer[1022], '\0');
    EXPECT_EQ(buffer[1023], kMarker);

    char small[32];
    EXPECT_EQ(wsprintfA(small, "%s=%ld", "ID", int32_t{42}), 5);
    EXPECT_STREQ(small, "ID=42");
    // The vararg form gives the same 5 bytes for "ID=42", with 42 passed as a plain int.
    EXPECT_EQ(CallWvsprintf(small, "%s=%ld", "ID", 42), 5);
    EXPECT_STREQ(small, "ID=42");
}

// True when sprintf with a format and one argument compiles for this buffer type. The
// requires-expression is only checked by the compiler, so nothing runs.
template <class Buffer>
concept SprintfWithArgumentsCallable = requires(Buffer buffer)
{
    sprintf(buffer, "%06s", "12");
};
// True when sprintf called with only a format compiles.
template <class Buffer>
concept SprintfWithoutArgumentsCallable = requires(Buffer buffer)
{
    sprintf(buffer, "plain");
};

TEST(FormatSprintf, GlibcSprintfWithArgumentsDoesNotCompile)
{
    // This first assertion shows that sprintf can be named at all. So the second one fails because
    // the call with arguments is rejected, not because the name is missing.
    static_assert(SprintfWithoutArgumentsCallable<char*>, "glibc's sprintf is visible here");
    static_assert(!SprintfWithArgumentsCallable<char*>);
}

}  // namespace format_test
