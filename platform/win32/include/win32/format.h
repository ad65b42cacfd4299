// The one formatter of the layer, with the rules of the Windows C runtime the
// system was written for, and the sprintf-family names the system calls.
//
// Rules (where they differ from glibc):
// - `%06s`, `%02s`: the 0 flag pads strings (and %c) with '0' on the left.
// - No length modifier and `l` mean a 32-bit argument; `ll` and `I64` 64 bits;
//   `h` 16 bits; `hh` 8 bits; `I`, `z`, `t`, `j` the full argument.
// - `%.Nf`, `%e`, `%g` round half away from zero on the exact decimal
//   expansion of the binary value (0.25 with "%.1f" gives "0.3").
// - `%s` with a null pointer prints nothing; a precision cuts the text on a
//   character boundary, never inside a double-byte character.
// - Refused (the call fails, see each entry point): `%n`, `%a`, wide
//   conversions (`%S`, `%C`, `%ls`, `%lc`, `%ws`, `%wc`), and, for the typed
//   entry points, a missing argument or one of the wrong kind (text for a
//   number, a number for text other than a null 0, a double for an integer).
// - An unknown conversion letter is copied as it stands and takes no argument.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include <win32/types.h>

namespace layer {

// One argument of a formatted call as the formatter sees it. Built implicitly
// from integers, enums, handles, floating values, texts (anything that
// converts to `const char*`, such as CString or a char array) and pointers.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text, Pointer };

    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T>) FormatArg(T v)
        : kind_(Kind::Signed), signedValue_(v)
    {
    }
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T>) FormatArg(T v)
        : kind_(Kind::Unsigned), unsignedValue_(v)
    {
    }
    template <class T>
    requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    template <class HandleKind>
    FormatArg(Win32Handle<HandleKind> h) : kind_(Kind::Unsigned), unsignedValue_(h.value)
    {
    }
    template <class T>
    requires std::is_floating_point_v<T> FormatArg(T v)
        : kind_(Kind::Floating), floatingValue_(static_cast<double>(v))
    {
    }
    template <class T>
    requires(std::is_convertible_v<const T&, const char*> && !std::is_same_v<T, std::nullptr_t>)
        FormatArg(const T& text)
        : kind_(Kind::Text), text_(static_cast<const char*>(text))
    {
    }
    FormatArg(const unsigned char* text) : kind_(Kind::Text), text_(reinterpret_cast<const char*>(text)) {}
    FormatArg(unsigned char* text) : FormatArg(static_cast<const unsigned char*>(text)) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Text) {}
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char> &&
             !std::is_same_v<std::remove_cv_t<T>, unsigned char>) FormatArg(T* pointer)
        : kind_(Kind::Pointer), unsignedValue_(reinterpret_cast<uintptr_t>(pointer))
    {
    }

    Kind kind() const { return kind_; }
    int64_t signedValue() const { return signedValue_; }
    uint64_t unsignedValue() const { return unsignedValue_; }
    double floatingValue() const { return floatingValue_; }
    const char* text() const { return text_; }

private:
    Kind kind_;
    int64_t signedValue_ = 0;
    uint64_t unsignedValue_ = 0;
    double floatingValue_ = 0;
    const char* text_ = nullptr;
};

// Formats `format` with typed arguments; nullopt when refused.
std::optional<std::string> FormatArgs(const char* format, std::span<const FormatArg> args);

// Formats with C variadic arguments read as each conversion says (`%d` an
// int, `%lld` a 64-bit integer, `%f` a double, `%Lf` a long double, `%s` a
// char pointer); nullopt when refused. A C variadic function cannot take a
// CString argument, so formatting entry points of other stand-in libraries
// (log output, numbered messages) are better templates over FormatToString
// or FormatArgs.
std::optional<std::string> FormatVa(const char* format, va_list args);

template <class... Args>
std::optional<std::string> FormatToString(const char* format, const Args&... args)
{
    const FormatArg packed[] = {FormatArg(args)..., FormatArg(nullptr)};
    return FormatArgs(format, std::span<const FormatArg>(packed, sizeof...(Args)));
}

// The inserts of a numbered message or a log line without the marker text
// "FirstVariableArgument" that callers put before the first of them.
std::span<const FormatArg> WithoutInsertMarker(std::span<const FormatArg> inserts);

// The buffer rules of the entry points below, shared by their templates.
int WsprintfSized(char* buffer, const std::optional<std::string>& text);
int SprintfSized(char* buffer, size_t size, const std::optional<std::string>& text);
int SnprintfSized(char* buffer, size_t size, size_t count, const std::optional<std::string>& text);

}  // namespace layer

// wsprintfA writes at most 1024 bytes with the NUL, cut on a character
// boundary; returns the bytes written without the NUL, or -1 (buffer "") when
// the format is refused.
inline constexpr size_t WSPRINTF_LIMIT = 1024;

template <class... Args>
int wsprintfA(LPSTR buffer, LPCSTR format, const Args&... args)
{
    return layer::WsprintfSized(buffer, layer::FormatToString(format, args...));
}

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);

// sprintf_s: the whole result or nothing. Returns the length without the NUL;
// -1 with buffer "" (when size > 0) when the result does not fit in `size`
// bytes with its NUL or the format is refused.
template <class... Args>
int sprintf_s(char* buffer, size_t size, const char* format, const Args&... args)
{
    return layer::SprintfSized(buffer, size, layer::FormatToString(format, args...));
}

template <size_t Size, class... Args>
int sprintf_s(char (&buffer)[Size], const char* format, const Args&... args)
{
    return layer::SprintfSized(buffer, Size, layer::FormatToString(format, args...));
}

int vsprintf_s(char* buffer, size_t size, const char* format, va_list args);

// _snprintf_s: `count` is the most bytes to write without the NUL, or
// _TRUNCATE for as many as fit in `size`. A result cut short (on a character
// boundary) is NUL-terminated and answers -1; a refused format answers -1
// with buffer "".
inline constexpr size_t _TRUNCATE = static_cast<size_t>(-1);

template <class... Args>
int _snprintf_s(char* buffer, size_t size, size_t count, const char* format, const Args&... args)
{
    return layer::SnprintfSized(buffer, size, count, layer::FormatToString(format, args...));
}

// glibc's sprintf has none of these rules and no bound: a call with arguments
// in a source that sees this header picks this deleted overload and does not
// compile. Use sprintf_s, _snprintf_s, wsprintfA or CString::Format.
template <class... Args>
requires(sizeof...(Args) > 0) int sprintf(char* buffer, const char* format, const Args&... args) = delete;
