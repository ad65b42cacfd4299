// The formatter with fuzzed format strings and arguments. The first input
// byte chooses the check:
// - even: the rest is a format string, NUL, then arguments of 9 bytes each
//   (a kind and 8 bytes of value). Any format is formatted or refused; the
//   entry points keep their buffer rules on the result: whole or nothing
//   (sprintf_s), cut on a character boundary and NUL-ended (_snprintf_s,
//   wsprintfA within 1024 bytes), never a byte past their size.
// - odd: the rest builds one directive (flags, width, precision, length,
//   conversion) and its argument where the Windows rules and glibc's agree:
//   integers, %c and %s without the 0 flag, and floating values where the
//   exact decimal expansion does not end in a tie at the cut (ties round
//   away from zero here, to even in glibc). The result equals glibc's.
#include <win32/format.h>
#include <win32/sjis.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

constexpr char kMarker = '\x5A';

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    uint8_t Byte() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0; }
    uint64_t Word()
    {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | Byte();
        return value;
    }
    bool Empty() const { return at_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

void CheckEntryPoints(const std::optional<std::string>& text, size_t size, size_t count)
{
    std::vector<char> buffer(size + 8, kMarker);
    int whole = layer::SprintfSized(buffer.data(), size, text);
    bool fits = text && text->size() < size;
    Check(whole == (fits ? static_cast<int>(text->size()) : -1), "sprintf_s gives the whole text or -1");
    Check(fits ? std::memcmp(buffer.data(), text->c_str(), text->size() + 1) == 0 : buffer[0] == '\0',
          "sprintf_s writes the whole text or an empty one");
    for (size_t at = size; at < buffer.size(); ++at)
        Check(buffer[at] == kMarker, "sprintf_s stays in its size");

    // A %c of 0 puts a NUL into the text, where a reader of the buffer stops.
    bool plain = text && text->find('\0') == std::string::npos;
    std::fill(buffer.begin(), buffer.end(), kMarker);
    int cut = layer::SnprintfSized(buffer.data(), size, count, text);
    size_t written = std::strlen(buffer.data());
    Check(written < size, "_snprintf_s ends its text with a NUL inside its size");
    if (plain) {
        Check(text->compare(0, written, buffer.data(), written) == 0, "_snprintf_s writes a prefix");
        Check(layer::SjisIsCharStart(*text, written), "_snprintf_s cuts on a character boundary");
        Check(cut == (written == text->size() ? static_cast<int>(written) : -1),
              "_snprintf_s answers -1 when cut");
    }
    for (size_t at = size; at < buffer.size(); ++at)
        Check(buffer[at] == kMarker, "_snprintf_s stays in its size");

    std::vector<char> window(WSPRINTF_LIMIT + 8, kMarker);
    int length = layer::WsprintfSized(window.data(), text);
    Check(length < static_cast<int>(WSPRINTF_LIMIT), "wsprintfA writes at most 1024 bytes");
    Check(!plain || (text->compare(0, length, window.data(), length) == 0 && window[length] == '\0'),
          "wsprintfA writes a prefix");
    Check(text || length == -1, "wsprintfA answers -1 when refused");
    for (size_t at = WSPRINTF_LIMIT; at < window.size(); ++at)
        Check(window[at] == kMarker, "wsprintfA stays in its 1024 bytes");
}

void AnyFormat(std::string_view input)
{
    auto pieces = fuzzsupport::Pieces(input, 2);
    const std::string& format = pieces[0];
    static const char* const kTexts[] = {"", "abc", "表示ソ", "\x81", "%s%n"};
    std::vector<layer::FormatArg> args;
    Reader reader(pieces[1]);
    while (!reader.Empty() && args.size() < 64) {
        uint8_t kind = reader.Byte();
        uint64_t value = reader.Word();
        switch (kind % 6) {
            case 0:
                args.emplace_back(static_cast<int64_t>(value));
                break;
            case 1:
                args.emplace_back(value);
                break;
            case 2: {
                double number;
                std::memcpy(&number, &value, sizeof number);
                args.emplace_back(number);
                break;
            }
            case 3:
                args.emplace_back(kTexts[value % std::size(kTexts)]);
                break;
            case 4:
                args.emplace_back(nullptr);
                break;
            default:
                args.emplace_back(reinterpret_cast<const int*>(value));
                break;
        }
    }
    auto text = layer::FormatArgs(format.c_str(), args);
    size_t size = 1 + input.size() % 48;
    CheckEntryPoints(text, size, input.size() % 3 == 0 ? _TRUNCATE : input.size() % 40);
}

// True when the exact expansion of |value| ends in a 5 right after the
// digit the conversion keeps, which glibc rounds to even.
bool IsTie(double value, char conversion, int precision)
{
    char exact[1500];
    std::snprintf(exact, sizeof exact, conversion == 'f' ? "%.1100f" : "%.1100e", std::fabs(value));
    std::string digits(exact);
    size_t mark = digits.find_first_of("eE");
    std::string mantissa = digits.substr(0, mark);
    size_t point = mantissa.find('.');
    size_t keep = point + 1 + static_cast<size_t>(precision);
    if (conversion == 'g') keep = point + static_cast<size_t>(precision == 0 ? 1 : precision);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    // %g may also print fixed: its cut lies at the same significant digit.
    return mantissa.size() == keep + 1 && mantissa[keep] == '5';
}

void OneDirective(std::string_view input)
{
    Reader reader(input);
    uint8_t flagBits = reader.Byte();
    uint8_t widthByte = reader.Byte();
    uint8_t precisionByte = reader.Byte();
    uint8_t lengthByte = reader.Byte();
    const char conversions[] = "diouxXcsfeEgG";
    char conversion = conversions[reader.Byte() % (sizeof conversions - 1)];
    uint64_t value = reader.Word();

    bool floating = std::strchr("feEgG", conversion) != nullptr;
    std::string format = "<%";
    for (int bit = 0; bit < 5; ++bit)
        if (flagBits >> bit & 1) format += "-+ #0"[bit];
    bool zero = (flagBits >> 4 & 1) != 0;
    if ((conversion == 'c' || conversion == 's') && zero) return;
    if (widthByte % 2) format += std::to_string(widthByte / 2 % 40);
    int precision = -1;
    if (precisionByte % 2 && conversion != 'c') {
        precision = precisionByte / 2 % (floating ? 20 : 40);
        format += "." + std::to_string(precision);
    }
    const char* lengths[] = {"", "hh", "h", "ll"};
    const char* length = floating || conversion == 'c' || conversion == 's' ? "" : lengths[lengthByte % 4];
    format += length;
    format += conversion;
    format += ">";

    std::optional<std::string> ours;
    char theirs[512];
    bool wide = std::strcmp(length, "ll") == 0;
    if (floating) {
        double number;
        std::memcpy(&number, &value, sizeof number);
        if (std::isnan(number) ||
            IsTie(number, static_cast<char>(std::tolower(conversion)), precision < 0 ? 6 : precision))
            return;
        ours = layer::FormatToString(format.c_str(), number);
        std::snprintf(theirs, sizeof theirs, format.c_str(), number);
    } else if (conversion == 's') {
        static const char* const kTexts[] = {"", "a", "abc def", "0123456789"};
        const char* text = kTexts[value % std::size(kTexts)];
        ours = layer::FormatToString(format.c_str(), text);
        std::snprintf(theirs, sizeof theirs, format.c_str(), text);
    } else if (wide) {
        ours = layer::FormatToString(format.c_str(), static_cast<long long>(value));
        std::snprintf(theirs, sizeof theirs, format.c_str(), static_cast<long long>(value));
    } else {
        // A NUL character would end glibc's text early.
        int number = conversion == 'c' ? static_cast<int>(value % 255 + 1) : static_cast<int>(value);
        ours = layer::FormatToString(format.c_str(), number);
        std::snprintf(theirs, sizeof theirs, format.c_str(), number);
    }
    Check(ours.has_value() && *ours == theirs, "the result equals glibc's where the rules agree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    std::string_view rest = fuzzsupport::Bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        AnyFormat(rest);
    else
        OneDirective(rest);
    return 0;
}
