// INI files of any bytes: the input is a section, NUL, a key, NUL, a value,
// NUL, then the file. Every section and key the file lists reads back within
// its buffer, cut on a character boundary; then one write (a value starting
// with 0x01 deletes the key) is refused without a change to the file, or
// reads back while every other entry keeps its value.
#include <win32/crt.h>
#include <win32/error.h>
#include <win32/mbcs.h>
#include <win32/path_map.h>
#include <win32/profile.h>
#include <win32/sjis.h>
#include <win32/types.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>

using fuzzsupport::Check;

namespace {

constexpr char kFallback[] = "\x01none";
constexpr char kMarker = '\x7E';

// Room for any list or value of the file under test (set for each input):
// no answer is longer than the file, and a small buffer keeps runs fast.
size_t gRoom = 0;

std::string Path()
{
    static const std::string path = [] {
        auto file = fuzzsupport::Scratch().tmp() / "fuzz.ini";
        return layer::ToWindowsPath(file).value();
    }();
    return path;
}

// A list of NUL-ended names ended by one more NUL, as the list calls give it.
std::vector<std::string> List(const char* section)
{
    std::vector<char> buffer(gRoom, kMarker);
    DWORD length = GetPrivateProfileStringA(section, nullptr, kFallback, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), Path().c_str());
    Check(length + 1 < buffer.size(), "a list fits a buffer the size of the file");
    Check(buffer[length] == '\0' && (length == 0 || buffer[length - 1] == '\0'), "a list ends in two NULs");
    std::vector<std::string> names;
    for (size_t at = 0; at < length;) {
        std::string name(buffer.data() + at);
        Check(name.find_first_of("\r\n") == std::string::npos, "a name holds no line end");
        names.push_back(name);
        at += name.size() + 1;
    }
    return names;
}

std::string Get(const std::string& section, const std::string& key)
{
    std::vector<char> buffer(gRoom, kMarker);
    DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kFallback, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), Path().c_str());
    Check(length < buffer.size() && buffer[length] == '\0', "a value is NUL-terminated");
    return std::string(buffer.data(), length);
}

// A read into a buffer of `size` bytes holds the longest whole-character
// prefix of `value` that fits, and writes nothing behind the buffer.
void CheckCut(const std::string& section, const std::string& key, const std::string& value, DWORD size)
{
    std::vector<char> buffer(size + 8, kMarker);
    DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kFallback, buffer.data(), size,
                                            Path().c_str());
    Check(length < size && buffer[length] == '\0', "a cut value is NUL-terminated inside its buffer");
    Check(value.compare(0, length, buffer.data(), length) == 0, "a cut value is a prefix of the value");
    Check(layer::SjisIsCharStart(value, length), "a value is cut on a character boundary");
    size_t next = length + layer::SjisCharLength(value, length);
    Check(length == value.size() || next > size - 1, "a cut value is as long as fits");
    for (size_t at = size; at < buffer.size(); ++at)
        Check(buffer[at] == kMarker, "nothing is written behind");
}

bool SameName(const std::string& a, const std::string& b)
{
    return _mbsicmp(a.c_str(), b.c_str()) == 0;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A lead byte at the end of a name would take the "=" or "]" behind it.
bool EndsInLoneLead(std::string_view text)
{
    size_t last = 0;
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at)) last = at;
    return !text.empty() && last + 1 == text.size() && IsDBCSLeadByte(static_cast<BYTE>(text[last]));
}

bool HoldsChar(std::string_view text, char c)
{
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at))
        if (text[at] == c) return true;
    return false;
}

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

// Every entry a reader can reach: the first section of each name, the first
// key of each name in it (a name is a C string: the bytes up to a NUL).
Entries ReadAll()
{
    Entries entries;
    std::vector<std::string> seen;
    for (const std::string& section : List(nullptr)) {
        bool repeated = false;
        for (const auto& name : seen) repeated = repeated || SameName(name, section);
        if (repeated) continue;
        seen.push_back(section);
        std::vector<std::string> keys;
        for (const std::string& key : List(section.c_str())) {
            bool repeatedKey = false;
            for (const auto& name : keys) repeatedKey = repeatedKey || SameName(name, key);
            if (repeatedKey) continue;
            keys.push_back(key);
            std::string value = Get(section, key);
            // A name that holds a NUL comes in the list as several pieces,
            // which no caller can ask for: those fall back.
            if (value == kFallback) continue;
            Check(value.find_first_of("\r\n") == std::string::npos, "a value holds no line end");
            entries[{section, key}] = value;
        }
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 4);
    const std::string &section = pieces[0], &key = pieces[1], &value = pieces[2], &file = pieces[3];
    auto linuxPath = layer::ToLinuxPath(Path());
    testsupport::WriteFileBytes(*linuxPath, file);
    gRoom = file.size() + section.size() + key.size() + value.size() + 16;

    Entries before = ReadAll();
    DWORD cut = static_cast<DWORD>(1 + (section.size() * 7 + value.size()) % 24);
    for (const auto& [name, text] : before) {
        CheckCut(name.first, name.second, text, cut);
        UINT number = GetPrivateProfileIntA(name.first.c_str(), name.second.c_str(), 12345, Path().c_str());
        std::string digits = text.substr(0, layer::SjisCutLength(text, 63));
        Check(number == (text.empty() ? 12345u : static_cast<UINT>(crt::atol(digits.c_str()))),
              "a number is the value read as the C runtime reads it");
    }

    bool remove = !value.empty() && value[0] == '\x01';
    std::string_view sectionName = Trim(section), keyName = Trim(key);
    bool safe = sectionName.find_first_of("\r\n") == std::string::npos && !HoldsChar(sectionName, ']') &&
                !EndsInLoneLead(sectionName) && keyName.find_first_of("\r\n") == std::string::npos &&
                !HoldsChar(keyName, '=') && !EndsInLoneLead(keyName) && !keyName.empty() &&
                keyName[0] != ';' && keyName[0] != '[' &&
                (remove || value.find_first_of("\r\n") == std::string::npos);
    SetLastError(0);
    BOOL written = WritePrivateProfileStringA(section.c_str(), key.c_str(), remove ? nullptr : value.c_str(),
                                              Path().c_str());
    if (!safe) {
        Check(!written && GetLastError() == ERROR_INVALID_PARAMETER,
              "a name or value that breaks lines is refused");
        Check(testsupport::ReadFileBytes(*linuxPath) == file, "a refused write leaves the file as it was");
        return 0;
    }
    Check(written != FALSE, "a write of safe names succeeds");
    std::string_view stored = Trim(value);
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') &&
        stored.back() == stored.front())
        stored = stored.substr(1, stored.size() - 2);
    std::string readBack = Get(section, key);
    Check(remove ? readBack == kFallback : readBack == stored, "the written value reads back");

    Entries after = ReadAll();
    for (const auto& [name, text] : before) {
        if (SameName(name.first, std::string(sectionName)) && SameName(name.second, std::string(keyName)))
            continue;
        auto found = after.find(name);
        Check(found != after.end() && found->second == text, "every other entry keeps its value");
    }
    return 0;
}
