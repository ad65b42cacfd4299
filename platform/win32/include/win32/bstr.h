// COM strings (BSTR), VARIANT_BOOL and ComError, the exception that COM
// helpers throw where the system's code expects one.
//
// Representation: a BSTR points at UTF-16 units preceded by a 32-bit byte
// length and followed by a NUL; a null BSTR is the empty string.
// Conversions: the system's text is CP932. The helpers convert every byte or
// unit or fail as a whole with ComError (HRESULT_FROM_WIN32 of
// ERROR_NO_UNICODE_TRANSLATION); nothing is replaced silently.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <win32/com.h>
#include <win32/types.h>

using BSTR = WCHAR*;
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Null for a null source or when memory runs out.
BSTR SysAllocString(LPCWSTR text);
// `length` units copied from `text`, or zeroed when `text` is null.
BSTR SysAllocStringLen(LPCWSTR text, UINT length);
void SysFreeString(BSTR text);  // null is harmless
UINT SysStringLen(BSTR text);   // units; 0 for null

// Thrown by value; `Description()` is CP932 text, may be empty.
class ComError : public std::exception {
public:
    explicit ComError(HRESULT error, std::string description = {});
    HRESULT Error() const { return error_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override;

private:
    HRESULT error_;
    std::string description_;
    std::string what_;
};

namespace layer {

// CP932 -> a new BSTR the caller frees; throws ComError when a byte sequence
// has no Unicode character or memory runs out (E_OUTOFMEMORY).
BSTR BstrFromCp932(std::string_view text);

// BSTR -> CP932; a null BSTR gives "". Throws ComError when a character has
// no CP932 form.
std::string Cp932FromBstr(BSTR text);

// An owned BSTR, freed at scope end.
class ComString {
public:
    ComString() = default;
    explicit ComString(std::string_view cp932) : text_(BstrFromCp932(cp932)) {}
    static ComString Adopt(BSTR text)
    {
        ComString owned;
        owned.text_ = text;
        return owned;
    }
    ComString(const ComString&) = delete;
    ComString& operator=(const ComString&) = delete;
    ComString(ComString&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    ComString& operator=(ComString&& other) noexcept;
    ~ComString() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    // Frees what is held and answers the slot for an out parameter.
    BSTR* put();
    std::string cp932() const { return Cp932FromBstr(text_); }

private:
    BSTR text_ = nullptr;
};

}  // namespace layer
