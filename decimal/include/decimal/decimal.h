// _CDecimal: the fixed-point decimal in which every program of the suite computes amounts,
// rates and quantities, and MultiplyUInt64, the 64-bit product test it is built on.
#pragma once

#include <win32/types.h>

#include <cstdint>

// Representation
//   value = sign * (integer part + fraction / 10000). The integer part is an unsigned 64-bit
//   magnitude kept as a low unsigned and a high signed 32-bit word; the fraction counts
//   1/10000 and lies in 0..9999; the sign is +1 or -1. The units of a value,
//   sign * (integer part * 10000 + fraction), are a signed 64-bit count of 1/10000 and equal
//   its currency value; comparisons, additions and subtractions work on the units.
//   Results of additions, subtractions, multiplications and divisions that are zero carry
//   sign +1. The text and double constructors and Round can leave a zero magnitude with sign
//   -1 (minus zero): it compares equal to zero, GetCurrency and GetLong give 0, GetDouble
//   gives -0.0, and Format writes it as zero.
//   Copy construction copies every field, the text buffer too; assignment (operator=,
//   SetValue, SetText) sets integer part, fraction and sign and keeps the target's text.
//
// Rounding
//   Products, quotients and the double and text constructors keep four decimals, the fifth
//   rounded half up (the double constructor first cuts its five decimals in double
//   arithmetic, so the double 2.00005, stored just below, gives 2.0000). Round works on the
//   magnitude and never changes the sign: mode 0 half up, 1 up (away from zero), 2 down
//   (toward zero); digit 1..4 rounds that decimal away (0 acts as 1), digit -n (1..12) rounds
//   to a multiple of 10^n and clears the fraction. Format rounds the value itself first.
//
// Errors
//   The checked members throw an int of value -1: the double constructor (|x| >= 10^14 or not
//   a finite number), Add (sum of 10^18 units or more in magnitude), Multiply (product of the
//   integer parts beyond 64 bits), Round (integer part of 10^18 or more afterwards; thrown
//   after the rounding is stored), and through them DivideByDouble and Format. Divide,
//   DivideByDouble (also when the double gives a zero value) and DivideAssignLong throw -1
//   for a zero divisor. Nothing else throws: Round refuses a bad mode or digit with 0 and
//   leaves the value, Format gives null for more than 4 decimals.
//
// Limits
//   The operations are built for magnitudes below 10^14 (10^18 units). Subtract,
//   CurrencyPlus, CurrencyMinus, AddAssign, AddAssignCurrency, the divisions, Multiply's
//   final sum, the integer-and-fraction constructor and the text parse do not test the
//   range: beyond it they wrap modulo 2^64 as unsigned 64-bit arithmetic does. Callers keep
//   their amounts within the range. Windows `long` is 32 bits here, so every long of the
//   interface is int32_t or uint32_t.
class _CDecimal {
public:
    _CDecimal();
    _CDecimal(int32_t integerPart, uint32_t fractionPart);
    explicit _CDecimal(CY currency);
    explicit _CDecimal(double number);
    explicit _CDecimal(const char* number);
    _CDecimal(const _CDecimal& other);
    virtual ~_CDecimal();

    _CDecimal& operator=(const _CDecimal& other) { return SetValue(other); }
    _CDecimal& SetValue(const _CDecimal& other);
    _CDecimal& SetText(const char* number);
    _CDecimal& SetLong(int32_t number);

    int32_t GetLong() const;
    double GetDouble() const;
    CY GetCurrency() const;

    _CDecimal& AddAssign(const _CDecimal& other);
    _CDecimal& AddAssignCurrency(CY currency);
    _CDecimal& DivideAssignLong(int32_t divisor);

    static _CDecimal Add(const _CDecimal& a, const _CDecimal& b);
    static _CDecimal Subtract(const _CDecimal& a, const _CDecimal& b);
    static _CDecimal CurrencyPlus(CY c, const _CDecimal& b);
    static _CDecimal CurrencyMinus(CY c, const _CDecimal& b);
    static _CDecimal Multiply(const _CDecimal& a, const _CDecimal& b);
    static _CDecimal Divide(const _CDecimal& a, const _CDecimal& b);
    static _CDecimal DivideByDouble(const _CDecimal& a, double divisor);

    static int IsLess(const _CDecimal& a, const _CDecimal& b);
    static int IsGreater(const _CDecimal& a, const _CDecimal& b);
    static int IsGreaterLong(const _CDecimal& a, int32_t number);
    static int IsNotEqual(const _CDecimal& a, const _CDecimal& b);
    static int CurrencyNotEqual(CY c, const _CDecimal& b);

    int Round(int16_t mode, int16_t digit);
    // The last two arguments are not read; callers pass 0.
    const char* Format(int decimals, int mode, int unused1 = 0, int unused2 = 0);

    // The integer part as one number, over the two words below.
    uint64_t IntegerPart() const { return (uint64_t{static_cast<uint32_t>(integerHigh)} << 32) | integerLow; }
    void SetIntegerPart(uint64_t magnitude)
    {
        integerLow = static_cast<uint32_t>(magnitude);
        integerHigh = static_cast<int32_t>(static_cast<uint32_t>(magnitude >> 32));
    }

    // Callers read and set these directly.
    uint32_t integerLow = 0;
    int32_t integerHigh = 0;
    uint32_t fraction = 0;
    int16_t sign = 1;
    // Only Format writes it.
    char text[30] = {};
};

namespace decimal {

// Add and Subtract on currency values (signed counts of 1/10000), for callers that keep their
// amounts as such counts: the same results, and -1 thrown where Add throws it.
int64_t AddUnits(int64_t a, int64_t b);
int64_t SubtractUnits(int64_t a, int64_t b);

}  // namespace decimal

// Stores a * b in *product and returns 0 when the product fits in 64 bits; returns 1 and
// leaves *product alone when it does not.
int MultiplyUInt64(uint64_t a, uint64_t b, uint64_t* product);
