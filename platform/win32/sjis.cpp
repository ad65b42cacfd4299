// Shift_JIS walks and the iconv conversions used at the layer's edges.
#include <win32/sjis.h>

#include <iconv.h>

#include <bitset>
#include <cerrno>
#include <vector>

namespace {

// Trail byte ranges 0x40–0x7E and 0x80–0xFC. These include 0x5C, so a backslash byte can be the
// second half of a character.
bool IsTrail(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

using PairTable = std::bitset<0x10000>;

// The double-byte codes the CP932 converter turns into a character, asked
// once pair by pair. Without the converter every complete pair counts, so
// that no text is lost for want of it.
PairTable AssignedPairs()
{
    // Indexed by lead << 8 | trail. Pairs never visited stay false, including every single-byte
    // code.
    PairTable assigned;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!layer::IsSjisLead(static_cast<unsigned char>(lead))) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsTrail(static_cast<unsigned char>(trail))) continue;
            bool isChar = true;
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char converted[8];
                char* in = pair;
                char* out = converted;
                size_t inLeft = sizeof pair;
                size_t outLeft = sizeof converted;
                isChar = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
                // Resets the converter state after each pair, so one rejected pair cannot affect
                // the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            assigned[(lead << 8) | trail] = isChar;
        }
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return assigned;
}

// One iconv conversion; `lossy` replaces each unconvertible input byte with
// `replacement` and goes on, else the whole conversion fails.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text, bool lossy,
                                   std::string_view replacement)
{
    // Output is gathered in 256-byte chunks; on E2BIG the full chunk is kept and the call repeats.
    // Empty input gives an empty string, not nullopt.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::vector<char> chunk(256);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    std::optional<std::string> result;
    while (true) {
        char* outPtr = chunk.data();
        size_t outLeft = chunk.size();
        size_t rc = iconv(cd, inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (rc != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                result = std::move(out);
                break;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        // Without `lossy`, any error other than a full chunk leaves `result` empty, so the caller
        // gets nullopt.
        if (!lossy) break;
        // EILSEQ or EINVAL (truncated sequence at the end): skip one byte.
        out.append(replacement);
        // Example: ab followed by a lone 95 converts ab, fails on the cut pair, appends the
        // replacement and skips that one byte, ending the input.
        ++in;
        --inLeft;
        if (inLeft == 0) {
            result = std::move(out);
            break;
        }
    }
    iconv_close(cd);
    return result;
}

}  // namespace

BOOL IsDBCSLeadByte(BYTE b)
{
    return layer::IsSjisLead(b) ? TRUE : FALSE;
}

namespace layer {

// Returns 0 past the end and 2 only when a lead byte has a valid trail after it. A lone lead at
// the end, or a lead followed by a non-trail byte, counts as 1. So 95 5C is one character, not a
// byte and a backslash.
size_t SjisCharLength(std::string_view text, size_t pos)
{
    if (pos >= text.size()) return 0;
    if (pos + 1 < text.size() && layer::IsSjisLead(static_cast<unsigned char>(text[pos])) &&
        IsTrail(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

// Walks from the start, so cost grows with pos. In 95 5C, position 1 is not a character start.
bool SjisIsCharStart(std::string_view text, size_t pos)
{
    size_t at = 0;
    while (at < pos) at += SjisCharLength(text, at);
    return at == pos;
}

bool SjisIsTrailByte(unsigned char b)
{
    return IsTrail(b);
}

const std::bitset<0x10000>& Cp932AssignedPairs()
{
    // Built on the first call with one iconv pass over every pair; C++ makes this static
    // initialization run once even across threads.
    static const PairTable assigned = AssignedPairs();
    return assigned;
}

bool Cp932PairIsChar(unsigned char lead, unsigned char trail)
{
    return Cp932AssignedPairs()[(static_cast<size_t>(lead) << 8) | trail];
}

// The longest prefix of at most maxBytes that splits no pair. For a followed by 95 5C with
// maxBytes 2, the result is 1.
size_t SjisCutLength(std::string_view text, size_t maxBytes)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at + SjisCharLength(text, at);
        if (next > maxBytes) break;
        at = next;
    }
    return at;
}

std::optional<std::string> Cp932ToUtf8(std::string_view text)
{
    return Convert("UTF-8", "CP932", text, false, {});
}

std::string Cp932ToUtf8Lossy(std::string_view text)
{
    // Each unconvertible byte becomes U+FFFD in UTF-8. If the converter cannot be opened, the
    // result is an empty string.
    return Convert("UTF-8", "CP932", text, true, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> Utf8ToCp932(std::string_view text)
{
    return Convert("CP932", "UTF-8", text, false, {});
}

}  // namespace layer
