// LCMapStringA on any bytes: the first input byte chooses the flags (and
// whether the NUL is mapped), the rest is the text. The size asked with a
// destination size of 0 is the size written; one byte less fails with
// ERROR_INSUFFICIENT_BUFFER and writes nothing. Full width leaves no ASCII
// or half-width katakana character and maps each ASCII character to its
// full-width form; lower case changes only A-Z and Ａ-Ｚ; both together are
// full width, then lower case.
#include <win32/error.h>
#include <win32/nls.h>
#include <win32/sjis.h>

#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

constexpr char kMarker = '\x5A';

std::string Map(DWORD flags, const std::string& text, bool withNul)
{
    int length = withNul ? -1 : static_cast<int>(text.size());
    SetLastError(0);
    int needed = LCMapStringA(LANG_JAPANESE_LCID, flags, text.c_str(), length, nullptr, 0);
    Check(needed > 0, "a text maps");
    std::vector<char> buffer(static_cast<size_t>(needed) + 8, kMarker);
    // (A destination size of 0 asks for the size.)
    if (needed > 1) {
        Check(LCMapStringA(LANG_JAPANESE_LCID, flags, text.c_str(), length, buffer.data(), needed - 1) == 0 &&
                  GetLastError() == ERROR_INSUFFICIENT_BUFFER,
              "a destination one byte short fails");
        for (char c : buffer) Check(c == kMarker, "a failed map writes nothing");
    }
    Check(LCMapStringA(LANG_JAPANESE_LCID, flags, text.c_str(), length, buffer.data(), needed) == needed,
          "the size asked is the size written");
    for (size_t at = static_cast<size_t>(needed); at < buffer.size(); ++at)
        Check(buffer[at] == kMarker, "nothing is written past the size");
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

// The characters of a text as the walk finds them; with `leadTakesNext`, as
// the full-width map takes them, a lead byte without its trail keeping the
// byte after it.
std::vector<std::string_view> Characters(std::string_view text, bool leadTakesNext = false)
{
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < text.size();) {
        size_t length = layer::SjisCharLength(text, at);
        if (leadTakesNext && length == 1 && IsDBCSLeadByte(static_cast<BYTE>(text[at])) &&
            at + 1 < text.size())
            length = 2;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

void CheckFullWidth(const std::string& text, const std::string& wide)
{
    auto from = Characters(text, true);
    auto to = Characters(wide, true);
    size_t j = 0;
    for (size_t i = 0; i < from.size(); ++i, ++j) {
        Check(j < to.size(), "every character has its mapped form");
        auto b = static_cast<unsigned char>(from[i][0]);
        bool kana = from[i].size() == 1 && b >= 0xA1 && b <= 0xDF;
        bool ascii = from[i].size() == 1 && b >= 0x20 && b <= 0x7E;
        if (!kana && !ascii) {
            Check(to[j] == from[i], "other characters are copied");
            continue;
        }
        Check(to[j].size() == 2, "ASCII and half-width katakana become double-byte characters");
        if (ascii) {
            // U+3000 for the blank, else U+FF01 onwards in the order of ASCII.
            char32_t code = b == 0x20 ? 0x3000 : 0xFF01 + (b - 0x21);
            std::string utf8 = {static_cast<char>(0xE0 | code >> 12),
                                static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                                static_cast<char>(0x80 | (code & 0x3F))};
            Check(layer::Cp932ToUtf8(to[j]) == utf8, "ASCII becomes its full-width form");
        }
        // A voiced or semi-voiced mark that follows may join the katakana:
        // the pair then maps to one character, not the katakana's own.
        bool mark = i + 1 < from.size() && (from[i + 1] == "\xDE" || from[i + 1] == "\xDF");
        if (kana && mark && to[j] != Map(LCMAP_FULLWIDTH, std::string(from[i]), false)) ++i;
    }
    Check(j == to.size(), "nothing more is written");
}

std::string LowerCase(const std::string& text)
{
    std::string lower;
    for (std::string_view c : Characters(text)) {
        auto lead = static_cast<unsigned char>(c[0]);
        if (c.size() == 1 && lead >= 'A' && lead <= 'Z') {
            lower += static_cast<char>(lead + 32);
        } else if (c.size() == 2 && lead == 0x82 && static_cast<unsigned char>(c[1]) >= 0x60 &&
                   static_cast<unsigned char>(c[1]) <= 0x79) {
            lower += static_cast<char>(0x82);
            lower += static_cast<char>(static_cast<unsigned char>(c[1]) + 0x21);
        } else {
            lower += c;
        }
    }
    return lower;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    bool withNul = (data[0] & 1) != 0;
    std::string text(fuzzsupport::Bytes(data + 1, size - 1));
    if (withNul) text = fuzzsupport::CText(text);
    if (text.empty()) return 0;
    std::string mapped = text + (withNul ? std::string(1, '\0') : std::string());

    std::string wide = Map(LCMAP_FULLWIDTH, text, withNul);
    CheckFullWidth(mapped, wide);
    std::string lower = Map(LCMAP_LOWERCASE, text, withNul);
    Check(lower == LowerCase(mapped), "lower case changes only A-Z and Ａ-Ｚ");
    Check(Map(LCMAP_FULLWIDTH | LCMAP_LOWERCASE, text, withNul) == LowerCase(wide),
          "both flags map to full width, then to lower case");

    SetLastError(0);
    Check(LCMapStringA(LANG_JAPANESE_LCID, 0x1000, text.c_str(), -1, nullptr, 0) == 0 &&
              GetLastError() == ERROR_INVALID_FLAGS,
          "other flags are refused");
    return 0;
}
