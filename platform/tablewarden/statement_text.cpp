// The two forms of the SQL-server dialect that callers write into
// their statements, turned into SQLite's: binary literals become BLOB
// parameters and "@@VERSION" the library's version text.
//
// The dialect reads a statement as code page 932 characters, SQLite reads
// bytes. Where the two would part, the text is written so that SQLite reads
// what the dialect meant: a bare name with double-byte characters (whose
// trail byte may be "@", "[", "`" or "|" to SQLite) and a bracketed name that
// holds a "]" or is not closed become double-quoted names. A parameter of
// the statement's own ("?", ":name", "@name", "#name", "$name") is refused:
// the values bound here are numbered by their own "?" and would land on it.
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

// One character: a lead byte takes the next byte only when that is a trail
// byte, so that a quote or "?" behind a stray lead byte stays what it is.
size_t CharLength(std::string_view text, size_t at)
{
    if (layer::SjisCharLength(text, at) == 2 &&
        layer::SjisIsTrailByte(static_cast<unsigned char>(text[at + 1])))
        return 2;
    return 1;
}

// A byte SQLite takes into a parameter's name behind its marker.
bool IsNameByte(std::string_view text, size_t at)
{
    if (at >= text.size()) return false;
    auto b = static_cast<unsigned char>(text[at]);
    return std::isalnum(b) || b == '_' || b == '$' || b >= 0x80;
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
// `close` (a doubled closer stays inside), and whether the closer came. A
// quote of the dialect's is walked by characters, so that a trail byte is
// never taken for its closer; one of SQLite's alone ("`") by bytes, as
// SQLite walks it.
struct QuotedPart {
    size_t end;
    bool closed;
};

QuotedPart QuotedEnd(std::string_view text, size_t at, char close, bool byCharacters)
{
    size_t pos = at + 1;
    while (pos < text.size()) {
        if (text[pos] == close) {
            if (pos + 1 < text.size() && text[pos + 1] == close) {
                pos += 2;
                continue;
            }
            return {pos + 1, true};
        }
        pos += byCharacters ? CharLength(text, pos) : 1;
    }
    return {text.size(), false};
}

// "[name]" (a doubled "]" inside stands for one) as SQLite reads it: as it
// is when no "]" is inside, else as a double-quoted name. An unclosed one
// stays unclosed, as a double-quoted name, so that SQLite refuses it as the
// dialect does rather than end it at a trail byte "]" and read on as code.
std::string BracketedName(std::string_view quoted, bool closed)
{
    std::string_view inside = quoted.substr(1, quoted.size() - (closed ? 2 : 1));
    if (closed && inside.find(']') == std::string_view::npos) return std::string(quoted);
    std::string name = "\"";
    for (size_t at = 0; at < inside.size();) {
        size_t length = CharLength(inside, at);
        if (inside[at] == ']' && length == 1) ++at;  // the first of a doubled "]"
        for (size_t i = 0; i < length && at + i < inside.size(); ++i) {
            if (inside[at + i] == '"') name += '"';
            name += inside[at + i];
        }
        at += length;
    }
    return closed ? name + '"' : name;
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
            end = QuotedEnd(sql, pos, c, true).end;
        } else if (c == '`') {
            // The dialect knows no "`", but SQLite quotes with it: nothing
            // inside is translated, as SQLite would not read it as code.
            end = QuotedEnd(sql, pos, c, false).end;
        } else if (c == '[') {
            QuotedPart part = QuotedEnd(sql, pos, ']', true);
            out.sql += BracketedName(sql.substr(pos, part.end - pos), part.closed);
            pos = part.end;
            continue;
        } else if (c == '?' || ((c == ':' || c == '#') && IsNameByte(sql, pos + 1))) {
            return std::nullopt;
        } else if (c == '-' && sql.substr(pos, 2) == "--") {
            end = sql.find('\n', pos);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && sql.substr(pos, 2) == "/*") {
            end = sql.find("*/", pos + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '@' && StartsWithWord(sql, pos, "@@VERSION")) {
            out.sql += "('SQLite ' || sqlite_version())";
            pos += 9;
            continue;
        } else if (IsWordByte(c)) {
            if (c == '0' && pos + 1 < sql.size() && (sql[pos + 1] == 'x' || sql[pos + 1] == 'X')) {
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
            }
            // A whole word, so that neither "a0x1" nor "0x1a@b" is split.
            end = pos;
            bool doubleByte = false;
            while (end < sql.size() && IsWordByte(sql[end])) {
                // "@@" is no parameter to SQLite, which refuses the statement.
                bool marker = (sql[end] == '@' && (end == pos || sql[end - 1] != '@')) ||
                              (sql[end] == '$' && end == pos);
                if (marker && IsNameByte(sql, end + 1)) return std::nullopt;
                size_t length = CharLength(sql, end);
                doubleByte = doubleByte || static_cast<unsigned char>(sql[end]) >= 0x80;
                end += length;
            }
            if (doubleByte) {
                out.sql += '"';
                out.sql.append(sql.substr(pos, end - pos));
                out.sql += '"';
                pos = end;
                continue;
            }
        } else {
            end = pos + CharLength(sql, pos);
        }
        out.sql.append(sql.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

}  // namespace tablewarden
