// Number conversions with the Windows runtime's rules: 32-bit saturation,
// 32-bit strtoul, a C-locale decimal reading without hex, inf or nan.
#include <win32/crt.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

// Table-driven checks of crt's number conversions against fixed inputs. Before each case errno is
// set to 0, so an ERANGE can only come from the call under test, and SCOPED_TRACE names the input
// on any failure. atol and atoi are held to the same results. strtoul and strtod are also checked
// on where reading stopped, counted as end minus the start of the text. _ltoa and _itoa are
// checked on the text they write and on the bytes past it.
TEST(CrtAtol, ReadsA32BitNumberAndSaturates)
{
    struct Case {
        const char* text;
        int32_t expected;
        // Whether errno must be ERANGE after the call.
        bool range;
    };
    for (Case c : {
             // Leading blanks and tabs are skipped. Overflow past 2147483647 or below INT32_MIN
             // saturates to that bound and sets ERANGE. "12,345" stops at the comma and gives 12,
             // "0x1A" stops at the x and gives 0, and a sign must touch its digits, so "- 5" reads
             // 0.
             Case{"  \t-123abc", -123, false},
             Case{"+42", 42, false},
             Case{"2147483647", 2147483647, false},
             Case{"2147483648", 2147483647, true},
             Case{"-2147483648", INT32_MIN, false},
             Case{"-2147483649", INT32_MIN, true},
             Case{"99999999999999999999999", 2147483647, true},
             Case{"12,345", 12, false},
             Case{"0x1A", 0, false},
             Case{"", 0, false},
             Case{"- 5", 0, false},
         }) {
        SCOPED_TRACE(c.text);
        errno = 0;
        EXPECT_EQ(crt::atol(c.text), c.expected);
        // Compared as a bool, so any errno other than ERANGE counts as no range error.
        EXPECT_EQ(errno == ERANGE, c.range);
        EXPECT_EQ(crt::atoi(c.text), c.expected);
    }
    // A null pointer reads as 0.
    EXPECT_EQ(crt::atol(nullptr), 0);
}

TEST(CrtStrtoul, ThirtyTwoBitsWithTheEndOfTheReading)
{
    struct Case {
        const char* text;
        int base;
        uint32_t expected;
        // Number of characters the reading used, counted from the start of text.
        long consumed;
        bool range;
    };
    // "100000000" in base 16 needs 33 bits: all nine digits are used, the result saturates to
    // 0xFFFFFFFF, and errno becomes ERANGE. "-1" is 1 negated in 32 bits, which gives 0xFFFFFFFF
    // with no range error. Base 0 picks octal from a leading 0 ("017" is 15) and hex from 0x.
    // "xyz" reads nothing, so end stays at the start.
    for (Case c : {
             Case{"40888000+40884000", 16, 0x40888000u, 8, false},  // natures joined by "+"
             Case{"0x1F", 16, 0x1F, 4, false},
             Case{"0x", 16, 0, 1, false},  // "0" read, the x is not a digit
             Case{"FFFFFFFF", 16, 0xFFFFFFFFu, 8, false},
             Case{"100000000", 16, 0xFFFFFFFFu, 9, true},
             Case{"-1", 10, 0xFFFFFFFFu, 2, false},
             Case{"4294967296", 10, 0xFFFFFFFFu, 10, true},
             Case{"  017", 0, 15, 5, false},
             Case{"0x10", 0, 16, 4, false},
             Case{"xyz", 16, 0, 0, false},
             Case{"z", 36, 35, 1, false},
         }) {
        SCOPED_TRACE(c.text);
        errno = 0;
        char* end = nullptr;
        EXPECT_EQ(crt::strtoul(c.text, &end, c.base), c.expected);
        EXPECT_EQ(end - c.text, c.consumed);
        EXPECT_EQ(errno == ERANGE, c.range);
    }
    errno = 0;
    // Base 1 is refused: the result is 0, errno is EINVAL, and end may be null.
    EXPECT_EQ(crt::strtoul("12", nullptr, 1), 0u);
    EXPECT_EQ(errno, EINVAL);
}

TEST(CrtStrtod, DecimalOnlyInTheCLocale)
{
    struct Case {
        const char* text;
        double expected;
        long consumed;
    };
    // Reading stops where a number can no longer go on: "2m2" at the m, and "  -3.25e2kg" at the k
    // after 9 characters, blanks included. inf, nan and inputs with no digit before the exponent
    // read nothing and leave end at the start.
    for (Case c : {
             Case{"12.5", 12.5, 4},
             Case{"  -3.25e2kg", -325.0, 9},
             Case{"1234.567", 1234.567, 8},
             Case{"2m2", 2.0, 1},
             Case{".5", 0.5, 2},
             Case{"5.", 5.0, 2},
             Case{"1e", 1.0, 1},  // an exponent mark without digits is not read
             Case{"1e+", 1.0, 1},
             Case{"0x10", 0.0, 1},  // no hexadecimal: "0" then x
             Case{"inf", 0.0, 0},
             Case{"nan", 0.0, 0},
             Case{"-infinity", 0.0, 0},
             Case{"台", 0.0, 0},
             Case{"", 0.0, 0},
             Case{"+.e1", 0.0, 0},
         }) {
        SCOPED_TRACE(c.text);
        char* end = nullptr;
        EXPECT_EQ(crt::strtod(c.text, &end), c.expected);
        EXPECT_EQ(end - c.text, c.consumed);
        // atof must agree with strtod on every case.
        EXPECT_EQ(crt::atof(c.text), c.expected);
    }
}

TEST(CrtStrtod, OutOfRangeAndIndependentOfTheProcessLocale)
{
    errno = 0;
    // 1e999 overflows double to HUGE_VAL with ERANGE, and the negative one gives -HUGE_VAL.
    EXPECT_EQ(crt::atof("1e999"), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(crt::atof("-1e999"), -HUGE_VAL);
    // Underflow gives 0.0; errno is not checked here.
    EXPECT_EQ(crt::atof("1e-999"), 0.0);

    // A locale with a decimal comma must not change the reading.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(crt::atof("1.5"), 1.5);
        // Puts the C numeric locale back, so later tests read with it.
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(CrtLtoa, RadixTenSignedOthersAsThe32BitPattern)
{
    struct Case {
        int32_t value;
        int radix;
        const char* expected;
    };
    // Radix 10 prints the signed value, while other radixes print the value's 32-bit pattern
    // unsigned: -1 is eight f's in 16 and 32 ones in 2. Radix 1 yields empty text.
    for (Case c : {Case{-123, 10, "-123"}, Case{INT32_MIN, 10, "-2147483648"}, Case{0, 10, "0"},
                   Case{255, 16, "ff"}, Case{-1, 16, "ffffffff"},
                   Case{-1, 2, "11111111111111111111111111111111"}, Case{35, 36, "z"}, Case{5, 1, ""}}) {
        SCOPED_TRACE(c.expected);
        char buffer[40];
        // The buffer is filled with 0xCC, so any byte the call never wrote stays recognisable.
        std::memset(buffer, '\xCC', sizeof buffer);
        // _ltoa answers the buffer it was given.
        EXPECT_EQ(_ltoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.expected);
        // The byte after the terminator must still be 0xCC: the call writes the digits and one
        // terminator and nothing more.
        EXPECT_EQ(buffer[std::strlen(c.expected) + 1], '\xCC');
        EXPECT_STREQ(_itoa(c.value, buffer, c.radix), c.expected);
    }
}
