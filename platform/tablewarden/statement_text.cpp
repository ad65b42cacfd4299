// The two forms of the original server's dialect that callers write into
// their statements, turned into SQLite's: binary literals become BLOB
// parameters and "@@VERSION" the library's version text.
#include "tablewarden_private.h"

#include <cctype>

#include <win32/sjis.h>

namespace tablewarden {

namespace {

bool IsWordByte(char c)
{
    auto b = static_cast<unsigned char>(c);
    return std::isalnum(b) || c == '_' || c == '$' || c == '@' || b >= 0x80;
}

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c)
{
    return c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

bool StartsWithWord(std::string_view text, size_t at, std::string_view word)
{
    if (text.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return at + word.size() == text.size() || !IsWordByte(text[at + word.size()]);
}

// The end of a quoted part that starts at `at` with `open`, closed by
// `close` (a doubled closer stays inside); walks characters so that a trail
// byte is never taken for a quote.
size_t QuotedEnd(std::string_view text, size_t at, char close)
{
    size_t pos = at + 1;
    while (pos < text.size()) {
        if (text[pos] == close) {
            if (pos + 1 < text.size() && text[pos + 1] == close) {
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        pos += layer::SjisCharLength(text, pos);
    }
    return text.size();
}

}  // namespace

std::optional<TranslatedStatement> TranslateStatement(std::string_view sql)
{
    TranslatedStatement out;
    size_t pos = 0;
    while (pos < sql.size()) {
        char c = sql[pos];
        size_t end = pos;
        if (c == '\'' || c == '"') {
            end = QuotedEnd(sql, pos, c);
        } else if (c == '[') {
            end = QuotedEnd(sql, pos, ']');
        } else if (c == '-' && sql.substr(pos, 2) == "--") {
            end = sql.find('\n', pos);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && sql.substr(pos, 2) == "/*") {
            end = sql.find("*/", pos + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '0' && pos + 1 < sql.size() && (sql[pos + 1] == 'x' || sql[pos + 1] == 'X') &&
                   (pos == 0 || !IsWordByte(sql[pos - 1]))) {
            size_t digits = pos + 2;
            while (digits < sql.size() && IsHexDigit(sql[digits])) ++digits;
            if (digits == sql.size() || !IsWordByte(sql[digits])) {
                if ((digits - pos - 2) % 2 != 0) return std::nullopt;
                std::string blob;
                for (size_t i = pos + 2; i < digits; i += 2)
                    blob += static_cast<char>(HexValue(sql[i]) * 16 + HexValue(sql[i + 1]));
                out.blobs.push_back(std::move(blob));
                out.sql += '?';
                pos = digits;
                continue;
            }
            end = digits;
        } else if (c == '@' && StartsWithWord(sql, pos, "@@VERSION")) {
            out.sql += "('SQLite ' || sqlite_version())";
            pos += 9;
            continue;
        } else if (IsWordByte(c)) {
            // A whole word, so that "a0x1" is never split.
            end = pos;
            while (end < sql.size() && IsWordByte(sql[end])) end += layer::SjisCharLength(sql, end);
        } else {
            end = pos + layer::SjisCharLength(sql, pos);
        }
        out.sql.append(sql.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

}  // namespace tablewarden
