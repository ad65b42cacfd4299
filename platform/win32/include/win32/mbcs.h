// Shift_JIS string routines of the C runtime and kernel32 that the system
// calls. Each walks its text from the start with the layer's walk
// (win32/sjis.h), so a trail byte (0x5C, 0x81, ...) is never taken for a
// character of its own, and a stray lead byte never hides the byte after it.
//
// Errors: a null text counts as empty where Windows would accept it (lstr*);
// the C runtime routines answer null (or 0) for a null argument.
#pragma once

#include <cstddef>
#include <string_view>

#include <win32/sjis.h>
#include <win32/types.h>

namespace layer {

// The bytes _mbsnbcpy copies of `text` into `count` bytes: whole characters
// up to the first NUL, without a double-byte character that would be split
// at `count` and without a lead byte whose trail is missing.
size_t WholeCharsLength(std::string_view text, size_t count);

}  // namespace layer

// Range test for a lead byte (0x81-0x9F, 0xE0-0xFC); callers walk.
int _ismbblead(unsigned int c);

// The next character; at the NUL the pointer itself.
LPSTR CharNextA(LPCSTR text);

// The first occurrence of `sub` that starts at a character start; `str` for
// an empty `sub`; null when there is none.
unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub);

// The last character equal to `c` (a byte, or lead << 8 | trail for a
// double-byte character; 0 finds the NUL), or null.
unsigned char* _mbsrchr(const unsigned char* str, unsigned int c);

// Copies whole characters of `src` into `count` bytes of `dst` and fills the
// rest of the `count` bytes with NUL: a double-byte character that would be
// split at the limit (or a lead byte without its trail) is left out. Writes
// no NUL beyond `count`, so a text of `count` bytes or more is not terminated
// (callers copy into a zero-filled field one byte longer).
unsigned char* _mbsnbcpy(unsigned char* dst, const unsigned char* src, size_t count);

// Case-insensitive compares with ASCII folding only. _mbsicmp compares
// character by character, a double-byte character as one value and never
// folded; _stricmp folds every byte, trail bytes too. Negative, 0 or positive.
int _mbsicmp(const unsigned char* a, const unsigned char* b);
int _stricmp(const char* a, const char* b);

// Byte compare (not a locale collation): -1, 0 or 1.
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrlenA(LPCSTR text);

// Copies at most `maxLength` - 1 bytes and a NUL, cut on a character
// boundary; null when `dst` or `src` is null; nothing written when
// `maxLength` < 1.
LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int maxLength);

// The same routines on char texts.
inline char* _mbsstr(const char* str, const char* sub)
{
    return reinterpret_cast<char*>(
        _mbsstr(reinterpret_cast<const unsigned char*>(str), reinterpret_cast<const unsigned char*>(sub)));
}
inline char* _mbsrchr(const char* str, unsigned int c)
{
    return reinterpret_cast<char*>(_mbsrchr(reinterpret_cast<const unsigned char*>(str), c));
}
inline char* _mbsnbcpy(char* dst, const char* src, size_t count)
{
    return reinterpret_cast<char*>(
        _mbsnbcpy(reinterpret_cast<unsigned char*>(dst), reinterpret_cast<const unsigned char*>(src), count));
}
inline int _mbsicmp(const char* a, const char* b)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}
