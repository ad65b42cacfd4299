// Shift_JIS string routines: searches, bounded copies and compares that walk
// from the start of the text.
#include <win32/mbcs.h>
#include <win32/sjis.h>

#include <cstring>

namespace {

using layer::IsSjisLead;

// Bytes of the character at `p`: 2 for a lead byte with its trail, else 1
// (0 at the NUL). The byte after a non-NUL byte is there to be read: the NUL
// at worst, which is no trail byte.
size_t CharLength(const unsigned char* p)
{
    if (*p == 0) return 0;
    return layer::SjisCharLength(std::string_view(reinterpret_cast<const char*>(p), 2), 0);
}

// The character at `p` as one value (lead << 8 | trail for double-byte).
unsigned int CharValue(const unsigned char* p)
{
    return CharLength(p) == 2 ? (static_cast<unsigned int>(p[0]) << 8) | p[1] : p[0];
}

unsigned int FoldAscii(unsigned int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

namespace layer {

size_t WholeCharsLength(std::string_view text, size_t count)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    size_t at = 0;
    while (at < size && at < count) {
        if (p[at] == 0) break;
        size_t length = SjisCharLength(text, at);
        if (at + length > count) break;
        // A lead byte whose trail cannot be there (it ends the text, stands
        // before the NUL or at the count) is left out.
        bool lastSeen = at + 1 == size || p[at + 1] == 0 || at + 1 == count;
        if (length == 1 && IsSjisLead(p[at]) && lastSeen) break;
        at += length;
    }
    return at;
}

}  // namespace layer

int _ismbblead(unsigned int c)
{
    return c <= 0xFF && IsSjisLead(static_cast<unsigned char>(c)) ? 1 : 0;
}

LPSTR CharNextA(LPCSTR text)
{
    if (text == nullptr) return nullptr;
    auto p = reinterpret_cast<const unsigned char*>(text);
    return const_cast<LPSTR>(text + CharLength(p));
}

unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub)
{
    if (str == nullptr || sub == nullptr) return nullptr;
    size_t subLength = std::strlen(reinterpret_cast<const char*>(sub));
    for (const unsigned char* p = str;; p += CharLength(p)) {
        if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(sub), subLength) ==
            0)
            return const_cast<unsigned char*>(p);
        if (*p == 0) return nullptr;
    }
}

unsigned char* _mbsrchr(const unsigned char* str, unsigned int c)
{
    if (str == nullptr) return nullptr;
    const unsigned char* found = nullptr;
    const unsigned char* p = str;
    for (; *p != 0; p += CharLength(p)) {
        if (CharValue(p) == c) found = p;
    }
    if (c == 0) found = p;
    return const_cast<unsigned char*>(found);
}

unsigned char* _mbsnbcpy(unsigned char* dst, const unsigned char* src, size_t count)
{
    if (dst == nullptr || src == nullptr) return nullptr;
    // Reads no further than `count` bytes: a lead byte in the last of them
    // is cut whatever follows.
    const char* text = reinterpret_cast<const char*>(src);
    size_t copied = layer::WholeCharsLength(std::string_view(text, strnlen(text, count)), count);
    std::memcpy(dst, src, copied);
    std::memset(dst + copied, 0, count - copied);
    return dst;
}

int _mbsicmp(const unsigned char* a, const unsigned char* b)
{
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
    while (true) {
        unsigned int left = FoldAscii(CharValue(a));
        unsigned int right = FoldAscii(CharValue(b));
        if (left != right) return left < right ? -1 : 1;
        if (left == 0) return 0;
        a += CharLength(a);
        b += CharLength(b);
    }
}

int _stricmp(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
    for (;; ++a, ++b) {
        int left = static_cast<int>(FoldAscii(static_cast<unsigned char>(*a)));
        int right = static_cast<int>(FoldAscii(static_cast<unsigned char>(*b)));
        if (left != right || left == 0) return left - right;
    }
}

int lstrcmpA(LPCSTR a, LPCSTR b)
{
    return Sign(std::strcmp(a == nullptr ? "" : a, b == nullptr ? "" : b));
}

int lstrlenA(LPCSTR text)
{
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int maxLength)
{
    if (dst == nullptr || src == nullptr) return nullptr;
    if (maxLength < 1) return dst;
    // Reads no further than `maxLength` bytes: a lead byte at the limit is
    // seen as cut there and left out.
    size_t available = strnlen(src, static_cast<size_t>(maxLength));
    size_t length =
        layer::SjisCutLength(std::string_view(src, available), static_cast<size_t>(maxLength) - 1);
    std::memmove(dst, src, length);
    dst[length] = '\0';
    return dst;
}
