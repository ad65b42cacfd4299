// LCMapStringA: the full-width and lower-case mappings of Shift_JIS text.
#include <win32/error.h>
#include <win32/nls.h>
#include <win32/sjis.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Full-width forms of 0x21-0x7E (U+FF01-U+FF5E in code page 932).
constexpr uint16_t kFullWidthAscii[94] = {
    0x8149, 0xFA57, 0x8194, 0x8190, 0x8193, 0x8195, 0xFA56, 0x8169,                  // ! " # $ % & ' (
    0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,                          // ) * + , - . /
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, 0x8257, 0x8258,  // 0-9
    0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197,                          // : ; < = > ? @
    0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B,  // A-L
    0x826C, 0x826D, 0x826E, 0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277,  // M-X
    0x8278, 0x8279,                                                                                  // Y Z
    0x816D, 0x815F, 0x816E, 0x814F, 0x8151, 0x814D,  // [ \ ] ^ _ `
    0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, 0x8288, 0x8289, 0x828A, 0x828B, 0x828C,  // a-l
    0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297, 0x8298,  // m-x
    0x8299, 0x829A,                                                                                  // y z
    0x816F, 0x8162, 0x8170, 0x8160,  // { | } ~
};

// Full-width forms of the half-width katakana and punctuation 0xA1-0xDF.
constexpr uint16_t kFullWidthKana[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145,                                          // ｡ ｢ ｣ ､ ･
    0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // ｦ ｧ-ｫ ｬ-ｮ ｯ
    0x815B,                                                                          // ｰ
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349,                                          // ｱ-ｵ
    0x834A, 0x834C, 0x834E, 0x8350, 0x8352,                                          // ｶ-ｺ
    0x8354, 0x8356, 0x8358, 0x835A, 0x835C,                                          // ｻ-ｿ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367,                                          // ﾀ-ﾄ
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D,                                          // ﾅ-ﾉ
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A,                                          // ﾊ-ﾎ
    0x837D, 0x837E, 0x8380, 0x8381, 0x8382,                                          // ﾏ-ﾓ
    0x8384, 0x8386, 0x8388,                                                          // ﾔ ﾕ ﾖ
    0x8389, 0x838A, 0x838B, 0x838C, 0x838D,                                          // ﾗ-ﾛ
    0x838F, 0x8393,                                                                  // ﾜ ﾝ
    0x814A, 0x814B,                                                                  // ﾞ ﾟ
};

constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

// The composed character of a half-width kana and a following mark, or 0
// when code page 932 has none. In the table the voiced form of ｶ-ﾄ and ﾊ-ﾎ
// follows its base directly, the semi-voiced form of ﾊ-ﾎ one further.
uint16_t Composed(unsigned char kana, unsigned char mark)
{
    uint16_t base = kFullWidthKana[kana - 0xA1];
    if (mark == kVoicedMark) {
        if (kana == 0xB3) return 0x8394;  // ｳﾞ -> ヴ
        if ((kana >= 0xB6 && kana <= 0xC4) || (kana >= 0xCA && kana <= 0xCE)) return base + 1;
    }
    if (mark == kSemiVoicedMark && kana >= 0xCA && kana <= 0xCE) return base + 2;
    return 0;
}

void Append(std::string& out, uint16_t character)
{
    out += static_cast<char>(character >> 8);
    out += static_cast<char>(character & 0xFF);
}

std::string FullWidth(std::string_view text)
{
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t length = layer::SjisCharLength(text, at);
        auto b = static_cast<unsigned char>(text[at]);
        // A lead byte without its trail keeps the byte after it as it is:
        // widened, that byte would begin with a trail byte and pair with the
        // lead, changing both characters.
        if (length == 1 && layer::IsSjisLead(b) && at + 1 < text.size()) length = 2;
        if (length == 2 || b < 0x20 || b > 0xDF || (b >= 0x7F && b <= 0xA0)) {
            out.append(text.substr(at, length));
        } else if (b == 0x20) {
            Append(out, 0x8140);
        } else if (b < 0x7F) {
            Append(out, kFullWidthAscii[b - 0x21]);
        } else {
            uint16_t composed = 0;
            if (at + 1 < text.size()) composed = Composed(b, static_cast<unsigned char>(text[at + 1]));
            if (composed != 0) {
                Append(out, composed);
                at += 2;
                continue;
            }
            Append(out, kFullWidthKana[b - 0xA1]);
        }
        at += length;
    }
    return out;
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (size_t at = 0; at < out.size();) {
        size_t length = layer::SjisCharLength(out, at);
        auto b = static_cast<unsigned char>(out[at]);
        if (length == 1 && b >= 'A' && b <= 'Z') {
            out[at] = static_cast<char>(b + ('a' - 'A'));
        } else if (length == 2 && b == 0x82) {
            auto trail = static_cast<unsigned char>(out[at + 1]);
            if (trail >= 0x60 && trail <= 0x79)
                out[at + 1] = static_cast<char>(trail + 0x21);  // Ａ-Ｚ -> ａ-ｚ
        }
        at += length;
    }
    return out;
}

}  // namespace

int LCMapStringA(LCID, DWORD flags, LPCSTR src, int srcLength, LPSTR dst, int dstSize)
{
    if ((flags & ~(LCMAP_FULLWIDTH | LCMAP_LOWERCASE)) != 0 || flags == 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (src == nullptr || srcLength == 0 || srcLength < -1 || dstSize < 0 ||
        (dst == nullptr && dstSize > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the NUL is mapped (unchanged) like any other byte.
    std::string_view text(src, srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength));
    std::string mapped(text);
    if (flags & LCMAP_FULLWIDTH) mapped = FullWidth(mapped);
    if (flags & LCMAP_LOWERCASE) mapped = LowerCase(mapped);
    if (dstSize == 0) return static_cast<int>(mapped.size());
    if (mapped.size() > static_cast<size_t>(dstSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(dst, mapped.data(), mapped.size());
    return static_cast<int>(mapped.size());
}

LCID GetSystemDefaultLCID()
{
    return LANG_JAPANESE_LCID;
}
