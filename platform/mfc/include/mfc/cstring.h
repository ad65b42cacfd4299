// CString: the text type of the system, a string of Shift_JIS bytes with the
// operations of the MFC class that the system calls.
//
// Representation: the bytes of the text; lengths, indexes and counts are in
// bytes. The text may hold any byte but NUL when built from a C string.
// Searches: Find and ReverseFind walk from the start of the text and match
// only at character starts, so the trail byte 0x5C of "表" is never found as
// a backslash.
// Limits: Left, Mid and Right clamp counts and positions to the text, as MFC
// does; a negative start of Find counts as 0.
// Errors: Format with a format the formatter refuses leaves the text empty;
// LoadString of an unknown id answers FALSE and leaves the text unchanged.
#pragma once

#include <string>

#include <win32/format.h>
#include <win32/types.h>

class CString {
public:
    CString() = default;
    CString(const char* text) : text_(text == nullptr ? "" : text) {}
    CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}
    CString(const char* text, int length);
    explicit CString(char ch, int repeat = 1);

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    operator const char*() const { return text_.c_str(); }
    const char* GetString() const { return text_.c_str(); }

    int GetLength() const { return static_cast<int>(text_.size()); }
    BOOL IsEmpty() const { return text_.empty() ? TRUE : FALSE; }
    void Empty() { text_.clear(); }
    // The byte at `index`; NUL outside the text.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Byte index of the first match at or after `start`, or -1. A char matches
    // only a single-byte character.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    template <class... Args>
    void Format(const char* format, const Args&... args)
    {
        auto text = layer::FormatToString(format, args...);
        text_ = text ? std::move(*text) : std::string();
    }

    // The text of `id` in the program's string table.
    BOOL LoadString(UINT id);

    // A writable buffer of at least `minLength` bytes plus a NUL, holding the
    // text; ReleaseBuffer ends the writing: -1 takes the text up to its first
    // NUL, else the first `newLength` bytes.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Remove blanks, tabs, CR, LF, VT and FF (never a trail byte: those are
    // 0x40 and above).
    CString& TrimRight();
    CString& TrimLeft();

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b == nullptr ? "" : b); }

private:
    std::string text_;
};
