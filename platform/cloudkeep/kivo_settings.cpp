// The cloud data-bank component's settings file: the account id, the option
// flags and the per-task records, as an INI file of its own. The password
// is never written.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <win32/path_map.h>
#include <win32/profile.h>
#include <win32/sjis.h>

#include "cloudkeep_private.h"

namespace cloudkeep {
namespace {

constexpr const char* kAccount = "KivoDataBank";
constexpr const char* kTasks = "Tasks";

std::string Read(const char* section, const char* key, const std::string& path)
{
    std::vector<char> buffer(4096, '\0');
    GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                             path.c_str());
    return buffer.data();
}

bool ReadFlag(const char* key, bool fallback, const std::string& path)
{
    std::string text = Read(kAccount, key, path);
    if (text == "1") return true;
    if (text == "0") return false;
    return fallback;
}

// "value1,value2", both decimal; none when the text is not that.
std::optional<std::pair<int64_t, int64_t>> ReadValues(const std::string& text)
{
    size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::string first = text.substr(0, comma), second = text.substr(comma + 1);
    char* end = nullptr;
    long long value1 = std::strtoll(first.c_str(), &end, 10);
    if (first.empty() || *end != '\0') return std::nullopt;
    long long value2 = std::strtoll(second.c_str(), &end, 10);
    if (second.empty() || *end != '\0') return std::nullopt;
    return std::pair<int64_t, int64_t>{value1, value2};
}

// A value as its line holds it so that the INI reader gives it back: in
// quotes when the reader would take blanks off its ends or a pair of quotes
// around it; none when no line can hold it (a line break or a NUL).
std::optional<std::string> LineValue(const std::string& value)
{
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return std::nullopt;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (quoted || (!value.empty() && (blank(value.front()) || blank(value.back())))) return '"' + value + '"';
    return value;
}

// True when the text's last byte is a lead byte without its trail.
bool EndsInLoneLead(std::string_view text)
{
    size_t at = 0;
    while (at + 1 < text.size()) at += layer::SjisCharLength(text, at);
    return at + 1 == text.size() && IsDBCSLeadByte(static_cast<BYTE>(text[at]));
}

}  // namespace

std::optional<KivoSettings> ReadKivoSettings(const std::string& windowsPath)
{
    std::optional<std::filesystem::path> linux = layer::ToLinuxPath(windowsPath);
    if (!linux) return std::nullopt;
    KivoSettings settings;
    std::error_code error;
    if (!std::filesystem::exists(*linux, error)) return error ? std::nullopt : std::optional(settings);
    if (std::FILE* probe = std::fopen(linux->c_str(), "rb"))
        std::fclose(probe);
    else
        return std::nullopt;
    settings.accountId = Read(kAccount, "AccountId", windowsPath);
    settings.firstOption = ReadFlag("FirstOption", settings.firstOption, windowsPath);
    settings.secondOption = ReadFlag("SecondOption", settings.secondOption, windowsPath);
    settings.confirmed = ReadFlag("Confirmed", settings.confirmed, windowsPath);
    settings.loginRequest = std::atoi(Read(kAccount, "LoginRequest", windowsPath).c_str());
    std::vector<char> keys(65536, '\0');
    GetPrivateProfileStringA(kTasks, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()),
                             windowsPath.c_str());
    // A name with blanks at its ends (pieces of a line with a NUL give such
    // names) would read another line's values, and would not read back. Nor
    // would a name that ends in a lead byte whose trail was a blank the
    // reader took off: saved, that byte would take the "=" for its trail.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
        if (blank(key[0]) || blank(key[std::strlen(key) - 1]) || EndsInLoneLead(key)) continue;
        if (auto values = ReadValues(Read(kTasks, key, windowsPath))) settings.tasks[key] = *values;
    }
    return settings;
}

bool WriteKivoSettings(const std::string& windowsPath, const KivoSettings& settings)
{
    std::optional<std::filesystem::path> linux = layer::ToLinuxPath(windowsPath, layer::PathUse::Create);
    std::optional<std::string> accountId = LineValue(settings.accountId);
    if (!linux || !accountId) return false;
    std::string text = "[KivoDataBank]\r\n";
    text += "AccountId=" + *accountId + "\r\n";
    text += std::string("FirstOption=") + (settings.firstOption ? "1" : "0") + "\r\n";
    text += std::string("SecondOption=") + (settings.secondOption ? "1" : "0") + "\r\n";
    text += std::string("Confirmed=") + (settings.confirmed ? "1" : "0") + "\r\n";
    text += "LoginRequest=" + std::to_string(settings.loginRequest) + "\r\n";
    text += "[Tasks]\r\n";
    for (const auto& [code, values] : settings.tasks)
        text += code + "=" + std::to_string(values.first) + "," + std::to_string(values.second) + "\r\n";

    std::error_code error;
    std::filesystem::create_directories(linux->parent_path(), error);
    std::filesystem::path temporary = *linux;
    temporary += ".tmp";
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return false;
    bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = ::fsync(file) == 0 && written;
    written = ::close(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), linux->c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace cloudkeep
