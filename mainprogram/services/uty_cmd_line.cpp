// The command-line tokenizer.
#include <services/uty_cmd_line.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include <win32/command_line.h>
#include <win32/sjis.h>

namespace {

constexpr int kTokenBuffer = 1024;

// The first character `wanted` in [at, end) (to the NUL when `end` is
// null), walking characters from `at`, a character start; null when none.
const char* FindCharacter(const char* at, const char* end, char wanted)
{
    const std::string_view text(at);
    const size_t limit = end ? std::min(text.size(), static_cast<size_t>(end - at)) : text.size();
    for (size_t pos = 0; pos < limit; pos += layer::SjisCharLength(text, pos))
        if (text[pos] == wanted) return at + pos;
    return nullptr;
}

// The first blank at or after `at`; null when none.
const char* FindBlank(const char* at)
{
    return FindCharacter(at, nullptr, ' ');
}

// The first double quote in [at, end); null when none.
const char* FindQuote(const char* at, const char* end)
{
    return FindCharacter(at, end, '"');
}

}  // namespace

ClUtyCmdLine::ClUtyCmdLine()
{
    Reset();
}

ClUtyCmdLine::ClUtyCmdLine(const char* text) : text_(text), givenText_(1)
{
    Reset();
}

ClUtyCmdLine::~ClUtyCmdLine() = default;

void ClUtyCmdLine::Reset()
{
    const char* at = givenText_ ? text_ : GetCommandLineA();
    if (!at) at = "";
    if (*at == '"') {
        const char* closing = FindQuote(at + 1, nullptr);
        at = closing ? closing : at + std::strlen(at);
        while (*at == '"') ++at;
    }
    while (*at == ' ') ++at;
    position_ = at;
}

BOOL ClUtyCmdLine::GetTokenLength(const char* at, int* length) const
{
    if (!at || !length) return FALSE;
    const char* blank = FindBlank(at);
    if (!blank) {
        *length = static_cast<int>(std::strlen(at));
        return TRUE;
    }
    const char* quote = FindQuote(at, blank);
    if (!quote) {
        *length = static_cast<int>(blank - at);
        return TRUE;
    }
    const char* closing = FindQuote(quote + 1, nullptr);
    if (!closing || (closing[1] != ' ' && closing[1] != '\0')) return FALSE;
    *length = static_cast<int>(closing + 1 - at);
    return TRUE;
}

BOOL ClUtyCmdLine::GetNextToken(char* buffer, int size)
{
    if (!buffer || size <= 0) return FALSE;
    int length = 0;
    if (!GetTokenLength(position_, &length) || length == 0 || length + 1 > size) return FALSE;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if (position_[0] == '"' && length >= 2)
        std::memcpy(buffer, position_ + 1, static_cast<size_t>(length - 2));
    else
        std::memcpy(buffer, position_, static_cast<size_t>(length));
    position_ += length;
    while (*position_ == ' ') ++position_;
    return TRUE;
}

BOOL ClUtyCmdLine::GetOption(const char* option, char* value, int size)
{
    if (!option || !*option || !value || size <= 0) return FALSE;
    std::memset(value, 0, static_cast<size_t>(size));
    Reset();
    int optionLength = static_cast<int>(std::strlen(option));
    char token[kTokenBuffer];
    // A malformed or too long token ends the search: the scan cannot step
    // over it, and trying again would read it again for ever.
    while (GetNextToken(token, sizeof token)) {
        if (CompareHead(token, option, optionLength) != 0) continue;
        int tokenLength = static_cast<int>(std::strlen(token));
        const char* rest = token + std::min(tokenLength, optionLength);
        if (static_cast<int>(std::strlen(rest)) >= size) continue;
        std::strcpy(value, rest);
        return TRUE;
    }
    return FALSE;
}

int ClUtyCmdLine::CompareHead(const char* a, const char* b, int count)
{
    if (!a || !b) return a == b ? 0 : 1;
    int shorter = static_cast<int>(std::min(std::strlen(a), std::strlen(b)));
    if (count > shorter) count = shorter;
    return std::strncmp(a, b, static_cast<size_t>(count)) == 0 ? 0 : 1;
}
