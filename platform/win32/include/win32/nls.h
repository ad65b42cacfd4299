// Locale and code-page services: LCMapStringA (full-width and lower-case
// mappings of Shift_JIS text), the system locale, and the conversions
// between code page 932 and UTF-16.
//
// The system runs in the Japanese locale only: every locale id is accepted
// and treated as 1041.
#pragma once

#include <win32/types.h>

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LANG_JAPANESE_LCID = 1041;

inline constexpr DWORD LCMAP_LOWERCASE = 0x00000100;
inline constexpr DWORD LCMAP_FULLWIDTH = 0x00800000;

// Maps `srcLength` bytes of `src` (-1: up to and with its NUL), walking
// characters from the start:
// - LCMAP_FULLWIDTH: a blank becomes U+3000, 0x21-0x7E their full-width forms
//   (0x22 -> FA 57, 0x27 -> FA 56, 0x5C -> 81 5F, 0x7E -> 81 60), half-width
//   katakana and punctuation their full-width characters, with a following
//   voiced or semi-voiced mark composed where CP932 has the composed
//   character (ｶﾞ -> ガ, ﾊﾟ -> パ, ｳﾞ -> ヴ; otherwise the mark becomes ゛/゜);
//   double-byte characters and every other byte are copied unchanged.
// - LCMAP_LOWERCASE: ASCII A-Z and full-width Ａ-Ｚ lower-cased.
// Both flags together map to full width first. Returns the bytes written
// (the NUL included when srcLength is -1); with dstSize 0 the bytes needed,
// writing nothing. 0 with the last error: ERROR_INSUFFICIENT_BUFFER (nothing
// written) when `dst` is too small, ERROR_INVALID_FLAGS for other flags,
// ERROR_INVALID_PARAMETER for a null or empty source.
int LCMapStringA(LCID locale, DWORD flags, LPCSTR src, int srcLength, LPSTR dst, int dstSize);

LCID GetSystemDefaultLCID();

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_SJIS = 932;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// Code page 932 (CP_ACP is 932) or UTF-8 <-> UTF-16. Lengths of -1 include
// the NUL; a destination size of 0 asks for the units needed. Any byte or
// unit that has no counterpart fails the whole call (0,
// ERROR_NO_UNICODE_TRANSLATION; the flags are accepted and change nothing);
// a destination too small fails with ERROR_INSUFFICIENT_BUFFER and nothing
// written; another code page with ERROR_INVALID_PARAMETER. `usedDefault`,
// when given, is set FALSE.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst, int dstSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dst, int dstSize,
                        LPCSTR defaultChar, LPBOOL usedDefault);
