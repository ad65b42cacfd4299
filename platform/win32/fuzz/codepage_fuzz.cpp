// The conversions between code page 932, UTF-8 and UTF-16 on any bytes. A
// text that converts gives valid UTF-8 that converts back to a text of the
// same characters; the lossy form equals the strict one where that succeeds
// and is valid UTF-8 always; MultiByteToWideChar and WideCharToMultiByte
// agree with them, answer the sizes they then write, and fail with nothing
// written into a destination one unit short. The input bytes are also taken
// as UTF-16 units, where a surrogate without its pair fails.
#include <win32/error.h>
#include <win32/nls.h>
#include <win32/sjis.h>

#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

// UTF-16 units of `text` in `codePage`, with the size rules checked; nullopt
// when the text does not convert.
std::optional<std::u16string> ToWide(UINT codePage, const std::string& text)
{
    int length = static_cast<int>(text.size());
    SetLastError(0);
    int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (needed == 0) {
        Check(GetLastError() == ERROR_NO_UNICODE_TRANSLATION, "a text that does not convert says so");
        return std::nullopt;
    }
    std::vector<WCHAR> wide(static_cast<size_t>(needed) + 4, 0x5A5A);
    // (A destination size of 0 asks for the size.)
    if (needed > 1) {
        Check(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed - 1) == 0 &&
                  GetLastError() == ERROR_INSUFFICIENT_BUFFER,
              "a destination one unit short fails");
        for (WCHAR unit : wide) Check(unit == 0x5A5A, "a failed conversion writes nothing");
    }
    Check(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed) == needed,
          "the size asked is the size written");
    return std::u16string(reinterpret_cast<const char16_t*>(wide.data()), static_cast<size_t>(needed));
}

std::optional<std::string> FromWide(UINT codePage, const std::u16string& wide)
{
    auto units = reinterpret_cast<const WCHAR*>(wide.data());
    int length = static_cast<int>(wide.size());
    BOOL usedDefault = TRUE;
    SetLastError(0);
    int needed = WideCharToMultiByte(codePage, 0, units, length, nullptr, 0, nullptr, &usedDefault);
    Check(usedDefault == FALSE, "no default character is ever used");
    if (needed == 0) {
        Check(GetLastError() == ERROR_NO_UNICODE_TRANSLATION, "a text that does not convert says so");
        return std::nullopt;
    }
    std::vector<char> bytes(static_cast<size_t>(needed) + 4, 'Z');
    if (needed > 1) {
        Check(WideCharToMultiByte(codePage, 0, units, length, bytes.data(), needed - 1, nullptr, nullptr) ==
                      0 &&
                  GetLastError() == ERROR_INSUFFICIENT_BUFFER,
              "a destination one byte short fails");
        for (char b : bytes) Check(b == 'Z', "a failed conversion writes nothing");
    }
    Check(WideCharToMultiByte(codePage, 0, units, length, bytes.data(), needed, nullptr, nullptr) == needed,
          "the size asked is the size written");
    return std::string(bytes.data(), static_cast<size_t>(needed));
}

bool HasLoneSurrogate(const std::u16string& units)
{
    for (size_t at = 0; at < units.size(); ++at) {
        char16_t unit = units[at];
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
            units[at + 1] <= 0xDFFF) {
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    std::string text(fuzzsupport::Bytes(data, size));

    auto utf8 = layer::Cp932ToUtf8(text);
    std::string lossy = layer::Cp932ToUtf8Lossy(text);
    Check(ToWide(CP_UTF8, lossy).has_value(), "the lossy form is valid UTF-8");
    auto wide = ToWide(CP_ACP, text);
    Check(wide.has_value() == utf8.has_value(), "MultiByteToWideChar converts what converts to UTF-8");
    if (utf8) {
        Check(lossy == *utf8, "the lossy form equals the strict one where that succeeds");
        auto fromUtf8 = ToWide(CP_UTF8, *utf8);
        Check(fromUtf8 && fromUtf8 == wide, "code page 932 and its UTF-8 give the same units");
        auto back = layer::Utf8ToCp932(*utf8);
        Check(back.has_value() && layer::Cp932ToUtf8(*back) == utf8,
              "the UTF-8 converts back to a text of the same characters");
        auto narrow = FromWide(CP_ACP, *wide);
        Check(narrow && narrow == back, "WideCharToMultiByte agrees with the UTF-8 conversion");
        Check(FromWide(CP_UTF8, *wide) == utf8, "the units convert back to the same UTF-8");
    }

    // The same bytes as UTF-8, and as UTF-16 units.
    if (auto units = ToWide(CP_UTF8, text))
        Check(FromWide(CP_UTF8, *units) == text, "valid UTF-8 comes back byte for byte");
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    if (units.empty()) return 0;
    auto fromUnits = FromWide(CP_UTF8, units);
    Check(fromUnits.has_value() == !HasLoneSurrogate(units), "only a surrogate without its pair fails");
    if (fromUnits) Check(ToWide(CP_UTF8, *fromUnits) == units, "units come back unit for unit");
    return 0;
}
