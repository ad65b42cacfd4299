// Number conversions of the C runtime with the Windows rules the system relies
// on. glibc declares atol, atoi, strtoul, atof and strtod globally with other
// rules (64-bit long, hex and inf/nan accepted), so these live in namespace
// `crt`: a source of the system names them `crt::atol`, or brings them into
// its own namespace with `using crt::atol;`, which hides the global ones.
#pragma once

#include <cstdint>

namespace crt {

// Leading blanks (space, \t \n \v \f \r), an optional sign, decimal digits up
// to the first other character; 0 when there are none (or for null). A value
// beyond 32 bits saturates to INT32_MAX or INT32_MIN and sets errno ERANGE.
int32_t atol(const char* text);
int32_t atoi(const char* text);

// 32-bit strtoul: leading blanks, an optional sign (a minus negates the
// value modulo 2^32), an optional "0x" for base 16 (base 0 takes "0x" as hex
// and a leading 0 as octal), digits of the base. Beyond 32 bits: 0xFFFFFFFF
// and errno ERANGE. `end` receives the first unread character, or `text`
// when no digit was read. A base other than 0 or 2-36: 0 and errno EINVAL.
uint32_t strtoul(const char* text, char** end, int base);

// Decimal text in the C locale whatever the process locale: leading blanks,
// an optional sign, digits with an optional decimal point, an optional
// exponent. Hexadecimal forms, "inf" and "nan" are not numbers here (the
// reading stops before them); no number at all gives 0 and `end` = `text`.
// Overflow gives +-HUGE_VAL, underflow 0 or a subnormal, both with ERANGE.
double strtod(const char* text, char** end);
double atof(const char* text);

}  // namespace crt

// The text of a 32-bit value in `radix` (2-36, lower-case letters); only
// radix 10 shows a minus sign, other radixes show the 32-bit pattern. The
// buffer needs 33 bytes for radix 2, 12 for radix 10. Returns `buffer`; an
// invalid radix writes "".
char* _ltoa(int32_t value, char* buffer, int radix);
char* _itoa(int32_t value, char* buffer, int radix);
