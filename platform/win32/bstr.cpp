// BSTR allocation, ComError, and the CP932 <-> UTF-16 conversions that throw.
#include <win32/bstr.h>
#include <win32/error.h>
#include <win32/nls.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Each block starts with a four-byte byte count, and a BSTR points just past it at the characters.
constexpr size_t kPrefix = sizeof(uint32_t);

const HRESULT kNoTranslation = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);

}  // namespace

BSTR SysAllocStringLen(LPCWSTR text, UINT length)
{
    // Keeps the prefix, the characters and the terminator within a uint32_t byte count: the
    // longest length allowed is (4294967295 - 6) / 2 = 2147483644.
    if (length > (std::numeric_limits<uint32_t>::max() - kPrefix - sizeof(WCHAR)) / sizeof(WCHAR))
        return nullptr;
    size_t bytes = size_t{length} * sizeof(WCHAR);
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + bytes + sizeof(WCHAR)));
    if (!block) return nullptr;
    auto byteLength = static_cast<uint32_t>(bytes);
    std::memcpy(block, &byteLength, kPrefix);
    auto* units = reinterpret_cast<WCHAR*>(block + kPrefix);
    // A null text gives `length` zero characters.
    if (text)
        std::memcpy(units, text, bytes);
    else
        std::memset(units, 0, bytes);
    // The extra terminator is not counted in the stored length.
    units[length] = 0;
    return units;
}

// The length runs up to the first zero unit, and a null text gives a null BSTR.
BSTR SysAllocString(LPCWSTR text)
{
    if (!text) return nullptr;
    UINT length = 0;
    while (text[length] != 0) ++length;
    return SysAllocStringLen(text, length);
}

// Frees from the start of the block, before the prefix, so only strings from SysAllocStringLen may
// be passed here.
void SysFreeString(BSTR text)
{
    if (text) std::free(reinterpret_cast<unsigned char*>(text) - kPrefix);
}

UINT SysStringLen(BSTR text)
{
    if (!text) return 0;
    uint32_t byteLength;
    std::memcpy(&byteLength, reinterpret_cast<unsigned char*>(text) - kPrefix, kPrefix);
    // The prefix holds bytes, so 10 bytes give 5 characters.
    return byteLength / sizeof(WCHAR);
}

// The message is built once, for example "COM error 0x8007000E: description", and what() returns
// it.
ComError::ComError(HRESULT error, std::string description)
    : error_(error), description_(std::move(description))
{
    char code[32];
    std::snprintf(code, sizeof code, "COM error 0x%08X", static_cast<unsigned>(error_));
    what_ = code;
    if (!description_.empty()) what_ += ": " + description_;
}

const char* ComError::what() const noexcept
{
    return what_.c_str();
}

namespace layer {

// Text longer than INT_MAX throws out of memory. Empty text gives an allocated empty BSTR rather
// than null. MB_ERR_INVALID_CHARS makes invalid bytes count as 0 units and throw no-translation,
// and a second pass that disagrees frees the string before throwing.
BSTR BstrFromCp932(std::string_view text)
{
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw ComError(E_OUTOFMEMORY);
    if (text.empty()) {
        BSTR empty = SysAllocStringLen(nullptr, 0);
        if (!empty) throw ComError(E_OUTOFMEMORY);
        return empty;
    }
    int length = static_cast<int>(text.size());
    int units = MultiByteToWideChar(CP_SJIS, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0) throw ComError(kNoTranslation);
    BSTR converted = SysAllocStringLen(nullptr, static_cast<UINT>(units));
    if (!converted) throw ComError(E_OUTOFMEMORY);
    if (MultiByteToWideChar(CP_SJIS, MB_ERR_INVALID_CHARS, text.data(), length, converted, units) != units) {
        SysFreeString(converted);
        throw ComError(kNoTranslation);
    }
    return converted;
}

// A null or empty BSTR gives an empty string. The size is measured first, then the same conversion
// fills it.
std::string Cp932FromBstr(BSTR text)
{
    int length = static_cast<int>(SysStringLen(text));
    if (length == 0) return {};
    int bytes = WideCharToMultiByte(CP_SJIS, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) throw ComError(kNoTranslation);
    std::string converted(static_cast<size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_SJIS, 0, text, length, converted.data(), bytes, nullptr, nullptr) != bytes)
        throw ComError(kNoTranslation);
    return converted;
}

// Frees the held string, takes the other's and leaves the other null. Moving onto itself changes
// nothing.
ComString& ComString::operator=(ComString&& other) noexcept
{
    if (this != &other) {
        SysFreeString(text_);
        text_ = other.text_;
        other.text_ = nullptr;
    }
    return *this;
}

// Frees the held string and hands out its address, so a callee can write a new BSTR into it
// without leaking the old one.
BSTR* ComString::put()
{
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
}

}  // namespace layer
