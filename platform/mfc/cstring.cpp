// CString: construction, concatenation, slicing, the character-aware
// searches and the buffer protocol.
#include <mfc/cstring.h>
#include <mfc/resources.h>
#include <win32/sjis.h>

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    // Tab through carriage return covers tab, line feed, vertical tab, form feed and CR. None of
    // these bytes can be a Shift_JIS trail byte, so a byte-wise trim never splits a character.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

CString::CString(const char* text, int length)
{
    // A null text or a length of 0 or less makes an empty string. Otherwise exactly length bytes
    // are copied, embedded NULs included.
    if (text != nullptr && length > 0) text_.assign(text, static_cast<size_t>(length));
}

// A negative repeat count gives an empty string instead of a huge allocation.
CString::CString(char ch, int repeat) : text_(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString& CString::operator=(const char* text)
{
    // `text` may point into this string.
    text_ = std::string(text == nullptr ? "" : text);
    return *this;
}

CString& CString::operator=(char ch)
{
    text_.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    // A null pointer appends nothing.
    if (text != nullptr) text_ += std::string(text);
    return *this;
}

CString& CString::operator+=(char ch)
{
    text_ += ch;
    return *this;
}

char CString::GetAt(int index) const
{
    // An out-of-range index gives '\0'.
    return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : '\0';
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Both bounds are clamped: "abcdef".Mid(4, 10) gives "ef", and Mid(-3, 2) starts at 0 and
    // gives "ab".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(text_.data() + first, count);
}

CString CString::Right(int count) const
{
    // Asking for more than the length returns the whole string; Right(10) on "abc" gives "abc".
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int CString::Find(char ch, int start) const
{
    // The walk moves by whole characters from 0 even when start is later, so positions stay on
    // character boundaries. A byte that matches ch inside a double-byte character is never
    // returned.
    for (size_t at = 0; at < text_.size(); at += layer::SjisCharLength(text_, at)) {
        if (static_cast<int>(at) >= start && text_[at] == ch && layer::SjisCharLength(text_, at) == 1)
            return static_cast<int>(at);
    }
    return -1;
}

int CString::Find(const char* sub, int start) const
{
    if (sub == nullptr || start > GetLength()) return -1;
    std::string_view wanted(sub);
    // at may reach size() so that an empty sub is found at the end: "ab".Find("", 2) gives 2. A
    // match can only begin on a character boundary.
    for (size_t at = 0; at <= text_.size(); at += layer::SjisCharLength(text_, at)) {
        if (static_cast<int>(at) >= start && text_.compare(at, wanted.size(), wanted) == 0)
            return static_cast<int>(at);
        if (at == text_.size()) break;
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (size_t at = 0; at < text_.size(); at += layer::SjisCharLength(text_, at)) {
        // Each later single-byte match overwrites found, so the last occurrence wins.
        if (text_[at] == ch && layer::SjisCharLength(text_, at) == 1) found = static_cast<int>(at);
    }
    return found;
}

BOOL CString::LoadString(UINT id)
{
    auto text = layer::FindStringResource(id);
    if (!text) return FALSE;
    // A failed lookup leaves the current text unchanged.
    text_ = std::move(*text);
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    // Growing fills the new bytes with NULs, and the buffer is never shrunk here. The pointer is
    // valid only until the string next changes.
    if (minLength > GetLength()) text_.resize(static_cast<size_t>(minLength));
    return text_.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length stops at the first NUL: after GetBuffer(10) and writing "hi\0", the length
    // becomes 2. A larger explicit length is clamped to the current size.
    size_t length = newLength < 0 ? strnlen(text_.c_str(), text_.size())
                                  : std::min(static_cast<size_t>(newLength), text_.size());
    text_.resize(length);
}

CString& CString::TrimRight()
{
    size_t end = text_.size();
    while (end > 0 && IsBlank(text_[end - 1])) --end;
    text_.resize(end);
    return *this;
}

CString& CString::TrimLeft()
{
    size_t begin = 0;
    while (begin < text_.size() && IsBlank(text_[begin])) ++begin;
    text_.erase(0, begin);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    return result += b;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    return result += b;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    return result += b;
}
