// The Shift_JIS string routines on any text: the input is a text, NUL, a
// second text, NUL, then bytes that choose a character and two sizes. Every
// routine walks the text as CharNextA does (a lead byte takes the next byte
// only when that is a trail byte), finds only at character starts, copies
// whole characters within its count, and writes nothing past it.
#include <win32/mbcs.h>
#include <win32/sjis.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

// Buffers are filled with this byte before each call, so any other byte found past a routine's
// count means it wrote there.
constexpr char kMarker = '\x5A';

// The character starts of `text` and the position of its NUL, by CharNextA.
std::vector<size_t> Starts(const std::string& text)
{
    std::vector<size_t> starts;
    const char* p = text.c_str();
    while (*p != '\0') {
        starts.push_back(static_cast<size_t>(p - text.c_str()));
        const char* next = CharNextA(p);
        bool pair = IsDBCSLeadByte(static_cast<BYTE>(*p)) && layer::SjisIsTrailByte(static_cast<BYTE>(p[1]));
        Check(next == p + (pair ? 2 : 1), "a character is a lead byte and its trail byte, or one byte");
        p = next;
    }
    // At the NUL, CharNextA must not advance, or the walk would run past the text.
    Check(CharNextA(p) == p, "the walk stops at the NUL");
    return starts;
}

// A lead byte followed by a trail byte gives lead << 8 | trail, e.g. 0x82 0x60 gives 0x8260; any
// other byte, including a lead byte at the end, gives its own value.
unsigned CharValue(const std::string& text, size_t at)
{
    auto lead = static_cast<unsigned char>(text[at]);
    if (IsDBCSLeadByte(lead) && at + 1 < text.size() &&
        layer::SjisIsTrailByte(static_cast<BYTE>(text[at + 1])))
        return lead << 8 | static_cast<unsigned char>(text[at + 1]);
    return lead;
}

// Only ASCII A-Z fold, e.g. 'A' (65) becomes 'a' (97); full-width letters and all other values
// pass unchanged.
unsigned Fold(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// Gives -1, 0 or 1, so results of any magnitude can be compared by sign.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Bytes of the longest run of whole characters of at most `limit` bytes;
// with `loneLeadEnds`, a lead byte that is the last byte seen (before the
// NUL or at the limit) ends the run.
size_t WholeCharacters(const std::string& text, const std::vector<size_t>& starts, size_t limit,
                       bool loneLeadEnds)
{
    // Example: "\x82\x60AB" has starts {0, 2, 3}; with limit 3 the ends 2 and 3 fit, end 4 breaks
    // the loop, giving 3.
    size_t length = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        bool loneLead = end - starts[i] == 1 && IsDBCSLeadByte(static_cast<BYTE>(text[starts[i]]));
        bool lastSeen = end == text.size() || end == limit;
        if (end > limit || (loneLeadEnds && loneLead && lastSeen)) break;
        length = end;
    }
    return length;
}

void CheckSearches(const std::string& text, const std::vector<size_t>& starts, const std::string& sub,
                   unsigned c)
{
    // An empty sub is expected at the text's start; otherwise at the first character start whose
    // bytes match, so a match beginning on a trail byte is never expected.
    const char* found = _mbsstr(text.c_str(), sub.c_str());
    const char* expected = sub.empty() ? text.c_str() : nullptr;
    for (size_t at : starts) {
        if (expected) break;
        if (text.compare(at, sub.size(), sub) == 0) expected = text.c_str() + at;
    }
    Check(found == expected, "_mbsstr finds the first match at a character start");

    const char* last = _mbsrchr(text.c_str(), c);
    // A search for 0 is expected to answer the terminating NUL; otherwise the last start with that
    // value, or null when none has it.
    const char* expectedLast = c == 0 ? text.c_str() + text.size() : nullptr;
    for (size_t at : starts)
        if (c != 0 && CharValue(text, at) == c) expectedLast = text.c_str() + at;
    Check(last == expectedLast, "_mbsrchr finds the last character of that value");
}

void CheckCopies(const std::string& text, const std::vector<size_t>& starts, size_t count, int maxLength)
{
    // Expected: whole characters within count with a lone lead at the cut dropped, NUL up to
    // count, and the markers after count untouched.
    std::vector<char> buffer(count + 8, kMarker);
    _mbsnbcpy(buffer.data(), text.c_str(), count);
    size_t copied = WholeCharacters(text, starts, count, true);
    Check(std::memcmp(buffer.data(), text.data(), copied) == 0, "_mbsnbcpy copies whole characters");
    for (size_t at = copied; at < count; ++at)
        Check(buffer[at] == '\0', "_mbsnbcpy fills its count with NUL");
    for (size_t at = count; at < buffer.size(); ++at)
        Check(buffer[at] == kMarker, "_mbsnbcpy stops at its count");

    // maxLength runs from -1 upwards; a negative one leaves only the eight marker bytes.
    std::vector<char> target(static_cast<size_t>(maxLength < 0 ? 0 : maxLength) + 8, kMarker);
    Check(lstrcpynA(target.data(), text.c_str(), maxLength) == target.data(), "lstrcpynA answers its target");
    size_t written = 0;
    // At most maxLength - 1 bytes of whole characters and then a NUL, a lone lead kept; e.g.
    // maxLength 3 on "\x82\x60A" copies 2 bytes and puts the NUL at index 2.
    if (maxLength >= 1) {
        written = WholeCharacters(text, starts, static_cast<size_t>(maxLength) - 1, false);
        Check(std::memcmp(target.data(), text.data(), written) == 0 && target[written] == '\0',
              "lstrcpynA copies whole characters and a NUL");
        ++written;
    }
    for (size_t at = written; at < target.size(); ++at) Check(target[at] == kMarker, "lstrcpynA stops there");
}

void CheckCompares(const std::string& a, const std::vector<size_t>& startsA, const std::string& b,
                   const std::vector<size_t>& startsB)
{
    int forward = _mbsicmp(a.c_str(), b.c_str());
    Check(Sign(forward) == -Sign(_mbsicmp(b.c_str(), a.c_str())), "_mbsicmp is antisymmetric");
    // Equal means the same number of characters, each equal after folding ASCII case.
    bool same = startsA.size() == startsB.size();
    for (size_t i = 0; same && i < startsA.size(); ++i)
        same = Fold(CharValue(a, startsA[i])) == Fold(CharValue(b, startsB[i]));
    Check((forward == 0) == same, "_mbsicmp is 0 for texts equal but for ASCII case");

    int bytes = _stricmp(a.c_str(), b.c_str());
    Check(Sign(bytes) == -Sign(_stricmp(b.c_str(), a.c_str())), "_stricmp is antisymmetric");
    // _stricmp is expected to fold every byte alone, trail bytes included.
    bool sameBytes = a.size() == b.size();
    for (size_t i = 0; sameBytes && i < a.size(); ++i)
        sameBytes = Fold(static_cast<unsigned char>(a[i])) == Fold(static_cast<unsigned char>(b[i]));
    Check((bytes == 0) == sameBytes, "_stricmp is 0 for texts equal but for ASCII case");
    // lstrcmpA must answer exactly -1, 0 or 1, the sign of a plain byte comparison.
    Check(lstrcmpA(a.c_str(), b.c_str()) == Sign(std::strcmp(a.c_str(), b.c_str())),
          "lstrcmpA compares bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 3);
    const std::string &text = pieces[0], &sub = pieces[1];
    // Four NUL bytes make byte(0) to byte(3) read 0 when the choice piece is short.
    std::string choice = pieces[2] + std::string(4, '\0');
    auto byte = [&](int i) { return static_cast<unsigned char>(choice[i]); };
    // An odd byte(0) gives a one-byte value; an even one gives byte(1) << 8 | byte(2), e.g. 0x82
    // and 0x60 give 0x8260; byte(2) also sets count.
    unsigned c = byte(0) % 2 ? byte(1) : byte(1) << 8 | byte(2);
    // count reaches text.size() + 3, past the text, so the NUL fill is exercised; maxLength spans
    // -1 to text.size() + 3.
    size_t count = byte(2) % (text.size() + 4);
    int maxLength = static_cast<int>(byte(3) % (text.size() + 5)) - 1;

    std::vector<size_t> starts = Starts(text);
    std::vector<size_t> subStarts = Starts(sub);
    // Every position up to and including the end must be a start for SjisIsCharStart exactly when
    // the walk lists it, the end always counting.
    for (size_t at = 0; at <= text.size(); ++at) {
        bool start = at == text.size() || std::find(starts.begin(), starts.end(), at) != starts.end();
        Check(layer::SjisIsCharStart(text, at) == start, "SjisIsCharStart agrees with the walk");
    }
    CheckSearches(text, starts, sub, c);
    CheckCopies(text, starts, count, maxLength);
    CheckCompares(text, starts, sub, subStarts);
    return 0;
}
