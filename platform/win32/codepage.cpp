// Conversions between code page 932 (or UTF-8) and UTF-16; the CP932 side
// goes through the layer's iconv conversions to UTF-8.
#include <win32/error.h>
#include <win32/nls.h>
#include <win32/sjis.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Strict UTF-8 -> UTF-16: nullopt for overlong forms, surrogates, values
// beyond U+10FFFF and cut sequences.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above
        // would pass U+10FFFF. A stray continuation byte (0x80 to 0xBF) also gets length 0 and
        // fails the text.
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        if (length == 0 || at + length > text.size()) return std::nullopt;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. For C3
        // A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, so E0 80 80 decodes to 0, falls below 0x800 and is rejected
        // as overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
        // 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        at += length;
    }
    return out;
}

// UTF-16 -> UTF-8: nullopt for a surrogate without its pair.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        // A high surrogate must be followed by a low one. The index moves past the pair so the low
        // half is not seen again.
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at + 1 >= text.size() || text[at + 1] < 0xDC00 || text[at + 1] > 0xDFFF) return std::nullopt;
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        // The thresholds mirror the decoder's smallest values per length, so every code is written
        // in its shortest form.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool KnownCodePage(UINT codePage)
{
    // Only CP_UTF8 bypasses the CP932 conversion, so CP_ACP is treated exactly like CP_SJIS.
    return codePage == CP_ACP || codePage == CP_SJIS || codePage == CP_UTF8;
}

// Checks the arguments both conversions share; false with the last error set.
bool ValidArguments(UINT codePage, const void* src, int srcLength, const void* dst, int dstSize)
{
    // A length of -1 means nul-terminated, and 0 is refused. A null destination is allowed only
    // with size 0, the size query.
    if (!KnownCodePage(codePage) || src == nullptr || srcLength == 0 || srcLength < -1 || dstSize < 0 ||
        (dst == nullptr && dstSize > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// Copies a converted text, or answers its size for a destination size of 0.
template <class Char>
int Deliver(const std::basic_string<Char>& converted, Char* dst, int dstSize)
{
    if (dstSize == 0) return static_cast<int>(converted.size());
    // A destination that is too small receives nothing, not a truncated prefix.
    if (converted.size() > static_cast<size_t>(dstSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(dst, converted.data(), converted.size() * sizeof(Char));
    return static_cast<int>(converted.size());
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR src, int srcLength, LPWSTR dst, int dstSize)
{
    if (!ValidArguments(codePage, src, srcLength, dst, dstSize)) return 0;
    // With -1 the terminating nul is converted too, so the count returned includes it.
    std::string_view text(src, srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength));
    std::optional<std::string> utf8 =
        codePage == CP_UTF8 ? std::optional<std::string>(text) : layer::Cp932ToUtf8(text);
    std::optional<std::u16string> wide = utf8 ? Utf8ToUtf16(*utf8) : std::nullopt;
    if (!wide) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(*wide, dst, dstSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLength, LPSTR dst, int dstSize, LPCSTR,
                        LPBOOL usedDefault)
{
    // Cleared before validation, so it reads FALSE even when the call fails. No default character
    // is ever substituted, since unmappable text fails outright.
    if (usedDefault != nullptr) *usedDefault = FALSE;
    if (!ValidArguments(codePage, src, srcLength, dst, dstSize)) return 0;
    size_t length = 0;
    // Counts UTF-16 units up to the nul, then adds one so the terminator is converted as in the
    // multibyte direction.
    if (srcLength == -1) {
        while (src[length] != 0) ++length;
        ++length;
    } else {
        length = static_cast<size_t>(srcLength);
    }
    std::optional<std::string> utf8 = Utf16ToUtf8(std::u16string_view(src, length));
    // A failed UTF-16 decode stays nullopt and skips the CP932 step. Both failures report
    // ERROR_NO_UNICODE_TRANSLATION.
    std::optional<std::string> converted = !utf8 || codePage == CP_UTF8 ? utf8 : layer::Utf8ToCp932(*utf8);
    if (!converted) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(*converted, dst, dstSize);
}
