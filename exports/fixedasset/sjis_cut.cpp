// Character boundaries of Shift_JIS texts.
#include "sjis_cut.h"

namespace fixedasset {

namespace {

bool IsLead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrail(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The length of the character that starts at `at`.
size_t CharacterAt(std::string_view text, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    return IsLead(byte(at)) && at + 1 < text.size() && IsTrail(byte(at + 1)) ? 2 : 1;
}

}  // namespace

std::string_view CutHead(std::string_view text, size_t maxBytes)
{
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end + CharacterAt(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string_view CutTail(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    size_t from = text.size() - maxBytes;
    size_t at = 0;
    while (at < from) at += CharacterAt(text, at);
    return text.substr(at);
}

bool IsTrailByteAt(std::string_view text, size_t index)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t length = CharacterAt(text, at);
        if (index < at + length) return index != at;
        at += length;
    }
    return false;
}

}  // namespace fixedasset
