// INI files: the reading and rewriting rules of the Windows profile calls.
#include <win32/profile.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <win32/crt.h>
#include <win32/error.h>
#include <win32/path.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

enum class LineKind { Other, Section, Entry };

// One line of the file as it stands, with what it means.
struct Line {
    std::string raw;  // with its line end
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name
    std::string value;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Position of the first single-byte `ch`, walking Shift_JIS; npos when none.
size_t FindChar(std::string_view text, char ch)
{
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at))
        if (text[at] == ch) return at;
    return std::string_view::npos;
}

Line Classify(std::string raw)
{
    Line line;
    line.raw = std::move(raw);
    std::string_view text = line.raw;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    text = Trim(text);
    if (text.empty() || text[0] == ';') return line;
    if (text[0] == '[') {
        std::string_view inside = text.substr(1);
        line.kind = LineKind::Section;
        line.name = Trim(inside.substr(0, FindChar(inside, ']')));
        return line;
    }
    size_t equals = FindChar(text, '=');
    if (equals == std::string_view::npos) return line;
    line.kind = LineKind::Entry;
    line.name = Trim(text.substr(0, equals));
    std::string_view value = Trim(text.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.value = value;
    return line;
}

// Lines end in CR LF, LF or a lone CR, as the programs that write these files
// have ended them.
std::vector<Line> Parse(std::string_view content)
{
    std::vector<Line> lines;
    while (!content.empty()) {
        size_t end = content.find_first_of("\r\n");
        size_t length = end == std::string_view::npos ? content.size() : end + 1;
        if (end != std::string_view::npos && content[end] == '\r' && end + 1 < content.size() &&
            content[end + 1] == '\n')
            ++length;
        lines.push_back(Classify(std::string(content.substr(0, length))));
        content.remove_prefix(length);
    }
    return lines;
}

bool HasLineEnd(const Line& line)
{
    return !line.raw.empty() && (line.raw.back() == '\n' || line.raw.back() == '\r');
}

// The Linux path of a profile path: a bare name lives in the Windows folder.
std::optional<fs::path> ProfilePath(LPCSTR path, layer::PathUse use)
{
    if (path == nullptr || *path == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    std::string text(path);
    if (FindChar(text, '\\') == std::string::npos && FindChar(text, ':') == std::string::npos) {
        char windows[MAX_PATH + 1];
        DWORD length = GetWindowsDirectoryA(windows, sizeof windows);
        if (length == 0 || length > MAX_PATH) return std::nullopt;
        text = std::string(windows, length) + "\\" + text;
    }
    return layer::ToLinuxPath(text, use);
}

// The bytes of a profile file; empty when the file is missing or unreadable.
std::string LoadBytes(LPCSTR path)
{
    auto linuxPath = ProfilePath(path, layer::PathUse::Open);
    if (!linuxPath) return {};
    auto content = layer::detail::ReadWholeFile(*linuxPath);
    if (!content) {
        layer::detail::SetErrorFromErrno(errno, *linuxPath);
        return {};
    }
    return std::move(*content);
}

// The lines of a profile file; empty when the file is missing or unreadable.
std::vector<Line> Load(LPCSTR path)
{
    return Parse(LoadBytes(path));
}

// [first, last) lines of the first section named `section`; nullopt if none.
std::optional<std::pair<size_t, size_t>> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !layer::detail::SjisEqualNoCase(lines[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

const Line* FindEntry(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    auto range = FindSection(lines, section);
    if (!range) return nullptr;
    for (size_t i = range->first; i < range->second; ++i)
        if (lines[i].kind == LineKind::Entry && layer::detail::SjisEqualNoCase(lines[i].name, key))
            return &lines[i];
    return nullptr;
}

// Copies a list of NUL-ended names, ended by one more NUL, cut as Windows
// cuts it.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
    std::string list;
    for (const auto& name : names) list += name + '\0';
    if (list.size() + 1 <= size) {
        if (!list.empty()) std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool BreaksLines(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// True when the text ends in a lead byte without its trail: written before
// the "]" behind a name, that byte would take it for its trail, and a reader
// that pairs a lead byte with whatever follows would take the "=" too.
bool EndsInLoneLead(std::string_view text)
{
    size_t last = 0;
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at)) last = at;
    return !text.empty() && last + 1 == text.size() && IsDBCSLeadByte(static_cast<BYTE>(text[last]));
}

// A section name (trimmed) that reads back as the same name.
bool IsSafeSection(std::string_view section)
{
    return !BreaksLines(section) && FindChar(section, ']') == std::string_view::npos &&
           !EndsInLoneLead(section);
}

// A key (trimmed) that reads back as the same key: not empty, no "=", and not
// taken for a comment or a section.
bool IsSafeKey(std::string_view key)
{
    return !key.empty() && key[0] != ';' && key[0] != '[' && !BreaksLines(key) &&
           FindChar(key, '=') == std::string_view::npos && !EndsInLoneLead(key);
}

bool IsBlankLine(const Line& line)
{
    return line.kind == LineKind::Other && line.raw.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Join(const std::vector<Line>& lines)
{
    std::string content;
    for (const auto& line : lines) content += line.raw;
    return content;
}

Line EntryLine(std::string_view key, std::string_view value)
{
    return Classify(std::string(key) + "=" + std::string(value) + "\r\n");
}

// Applies one write to the lines; false when there was nothing to change.
bool Apply(std::vector<Line>& lines, std::string_view section, LPCSTR key, LPCSTR value)
{
    if (key == nullptr) {
        bool removed = false;
        while (auto range = FindSection(lines, section)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->first - 1),
                        lines.begin() + static_cast<std::ptrdiff_t>(range->second));
            removed = true;
        }
        return removed;
    }
    auto range = FindSection(lines, section);
    if (value == nullptr) {
        if (!range) return false;
        size_t before = lines.size();
        for (size_t i = range->second; i-- > range->first;)
            if (lines[i].kind == LineKind::Entry && layer::detail::SjisEqualNoCase(lines[i].name, key))
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        return lines.size() != before;
    }
    if (!range) {
        if (!lines.empty() && !HasLineEnd(lines.back())) lines.back().raw += "\r\n";
        std::string header = "[";
        header.append(section);
        header += "]\r\n";
        lines.push_back(Classify(header));
        lines.push_back(EntryLine(key, value));
        return true;
    }
    size_t insertAt = range->first;
    for (size_t i = range->first; i < range->second; ++i) {
        if (lines[i].kind == LineKind::Entry && layer::detail::SjisEqualNoCase(lines[i].name, key)) {
            lines[i] = EntryLine(lines[i].name, value);
            return true;
        }
        if (!IsBlankLine(lines[i])) insertAt = i + 1;
    }
    if (insertAt > 0 && !HasLineEnd(lines[insertAt - 1])) lines[insertAt - 1].raw += "\r\n";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), EntryLine(key, value));
    return true;
}

// GetPrivateProfileStringA's answer from the lines of the file.
DWORD StringFrom(const std::vector<Line>& lines, LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                 DWORD size)
{
    if (section == nullptr || key == nullptr) {
        std::vector<std::string> names;
        if (section == nullptr) {
            for (const auto& line : lines)
                if (line.kind == LineKind::Section) names.push_back(line.name);
        } else if (auto range = FindSection(lines, Trim(section))) {
            for (size_t i = range->first; i < range->second; ++i)
                if (lines[i].kind == LineKind::Entry) names.push_back(lines[i].name);
        }
        return CopyList(names, buffer, size);
    }
    std::string_view answer;
    if (const Line* entry = FindEntry(lines, Trim(section), Trim(key))) {
        answer = entry->value;
    } else {
        answer = fallback ? fallback : "";
        while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
    }
    return static_cast<DWORD>(layer::detail::CopyOutCut(answer, buffer, size));
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR path)
{
    if (buffer == nullptr || size == 0) return 0;
    return StringFrom(Load(path), section, key, fallback, buffer, size);
}

namespace layer {

ProfileSnapshot::ProfileSnapshot(LPCSTR path) : lines_(std::make_shared<const std::vector<Line>>(Load(path)))
{
}

DWORD ProfileSnapshot::GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) const
{
    if (buffer == nullptr || size == 0) return 0;
    return StringFrom(*static_cast<const std::vector<Line>*>(lines_.get()), section, key, fallback, buffer,
                      size);
}

}  // namespace layer

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR path)
{
    if (section == nullptr || key == nullptr) return static_cast<UINT>(fallback);
    char text[64];
    if (GetPrivateProfileStringA(section, key, "", text, sizeof text, path) == 0)
        return static_cast<UINT>(fallback);
    return static_cast<UINT>(crt::atol(text));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path)
{
    // Names are written as the reader sees them: without blanks around.
    std::string sectionName(section ? Trim(section) : std::string_view());
    std::string keyName(key ? Trim(key) : std::string_view());
    if (section == nullptr || !IsSafeSection(sectionName) || (key && !IsSafeKey(keyName)) ||
        (value && BreaksLines(value))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto linuxPath = ProfilePath(path, layer::PathUse::Create);
    if (!linuxPath) return FALSE;
    // Several programs may write one file at once: each change is made on
    // the file as the previous writer left it.
    int error = layer::detail::RewriteLocked(
        *linuxPath,
        [&](std::string_view content) -> std::optional<std::string> {
            std::vector<Line> lines = Parse(content);
            if (!Apply(lines, sectionName, key ? keyName.c_str() : nullptr, value)) return std::nullopt;
            return Join(lines);
        },
        0644);
    if (error != 0) {
        layer::detail::SetErrorFromErrno(error, *linuxPath);
        return FALSE;
    }
    return TRUE;
}
