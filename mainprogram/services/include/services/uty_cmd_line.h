// ClUtyCmdLine: splits the process command line (or a given text) into
// blank-separated tokens and finds options whose value is written directly
// behind the option text ("/LOGLv3": option "/LOGLv", value "3").
//
// Tokens: a token runs to the next blank, stepping over double-byte
// characters; a token with a double quote before its blank runs to the next
// double quote and must end there (malformed otherwise); it is given
// without its first and last character. The scan starts after a quoted
// program path (all the quotes after it skipped), or at the first token.
// Options: the first token whose head equals the option (case-sensitive,
// compared over the shorter of the two) and whose rest fits the value
// buffer gives the rest as the value: a lone "/" is a head of every option
// and gives an empty value. A malformed token ends the search.
#pragma once

#include <cstddef>

#include <win32/types.h>

class ClUtyCmdLine {
public:
    // Scans the process command line (GetCommandLineA).
    ClUtyCmdLine();
    // Scans `text` (kept by the caller while the object is used).
    explicit ClUtyCmdLine(const char* text);
    virtual ~ClUtyCmdLine();

    void Reset();
    // The length of the token at `at`; FALSE when it is malformed.
    BOOL GetTokenLength(const char* at, int* length) const;
    BOOL GetNextToken(char* buffer, int size);
    BOOL GetOption(const char* option, char* value, int size);
    // 0 when the first `count` bytes of both are equal (count cut to the
    // shorter text).
    static int CompareHead(const char* a, const char* b, int count);

private:
    const char* position_ = nullptr;
    const char* text_ = nullptr;
    int givenText_ = 0;
};
